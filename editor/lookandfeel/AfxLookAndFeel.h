#pragma once

#include "SwitchMenuLookAndFeel.h"

// The plug-in window's own look, the default of every control without a class of its own: the
// bypass switch as a picture pair, boxed selectors, dark menus of one fixed width.
class AfxLookAndFeel : public SwitchMenuLookAndFeel
{
public:
    AfxLookAndFeel();
    ~AfxLookAndFeel() override;

    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                       int buttonW, int buttonH, juce::ComboBox&) override;

    static constexpr int separatorWidth = 50;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AfxLookAndFeel)
};
