#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The five large knobs: a white knob turning over 101 frames of 120 x 120.
// The value box below a knob sets its font from its own width, so it follows the window's size.
class SliderLookAndFeelM : public juce::LookAndFeel_V4
{
public:
    SliderLookAndFeelM();
    ~SliderLookAndFeelM() override;

    void drawLabel (juce::Graphics&, juce::Label&) override;

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;
    juce::Label* createSliderTextBox (juce::Slider&) override;

    juce::Image knobStrip;

    static constexpr float frameSize = 120.0f;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SliderLookAndFeelM)
};
