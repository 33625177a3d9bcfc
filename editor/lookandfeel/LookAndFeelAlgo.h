#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The algorithm selector and the detune switch: a bare-arrow selector with a menu of fixed width,
// and the DETUNE button pictures.
class LookAndFeelAlgo : public juce::LookAndFeel_V4
{
public:
    LookAndFeelAlgo();
    ~LookAndFeelAlgo() override;

    void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool shouldDrawButtonAsHighlighted,
                           bool shouldDrawButtonAsDown) override;

    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    void getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                    int& idealWidth, int& idealHeight) override;

    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                       int buttonW, int buttonH, juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;

    juce::Image imageOff;
    juce::Image imageOn;

    static constexpr int separatorWidth = 71;
    static constexpr int itemWidth = 121;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LookAndFeelAlgo)
};
