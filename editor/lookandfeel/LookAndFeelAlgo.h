#pragma once

#include "SwitchMenuLookAndFeel.h"

// The algorithm selector and the detune switch: a bare-arrow selector with a menu of fixed width,
// and the DETUNE button pictures.
class LookAndFeelAlgo : public SwitchMenuLookAndFeel
{
public:
    LookAndFeelAlgo();
    ~LookAndFeelAlgo() override;

    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                       int buttonW, int buttonH, juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;
    juce::Font getLabelFont (juce::Label&) override;

    static constexpr int separatorWidth = 71;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LookAndFeelAlgo)
};
