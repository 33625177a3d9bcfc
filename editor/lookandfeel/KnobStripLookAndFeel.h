#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A knob turning over the 101 frames of a picture strip, with its value box below. The value box
// sets its font from its own width, so it follows the window's size. The large and the small knobs
// differ only in their strip and its frame size.
class KnobStripLookAndFeel : public juce::LookAndFeel_V4
{
public:
    ~KnobStripLookAndFeel() override;

    void drawLabel (juce::Graphics&, juce::Label&) override;

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;
    juce::Label* createSliderTextBox (juce::Slider&) override;

    juce::Image knobStrip;

protected:
    KnobStripLookAndFeel (juce::Image strip, float stripFrameSize);

private:
    const float stripFrameSize;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KnobStripLookAndFeel)
};
