#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The plug-in window's own look, the default of every control without a class of its own: the
// bypass switch as a picture pair, boxed selectors, dark menus of one fixed width.
class AfxLookAndFeel : public juce::LookAndFeel_V4
{
public:
    AfxLookAndFeel();
    ~AfxLookAndFeel() override;

    void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool shouldDrawButtonAsHighlighted,
                           bool shouldDrawButtonAsDown) override;

    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    void getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                    int& idealWidth, int& idealHeight) override;

    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                       int buttonW, int buttonH, juce::ComboBox&) override;

    juce::Image imageOff;
    juce::Image imageOn;

    static constexpr int separatorWidth = 50;
    static constexpr int itemWidth = 121;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AfxLookAndFeel)
};
