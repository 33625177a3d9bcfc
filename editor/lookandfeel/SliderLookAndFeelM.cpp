#include "SliderLookAndFeelM.h"

#include "LookAndFeelDrawing.h"
#include "VetraResources.h"

SliderLookAndFeelM::SliderLookAndFeelM()
{
    setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0x00000000));

    knobStrip = juce::ImageCache::getFromMemory (VetraResources::Knob_wht_120, VetraResources::Knob_wht_120Size);
}

SliderLookAndFeelM::~SliderLookAndFeelM() = default;

void SliderLookAndFeelM::drawLabel (juce::Graphics& g, juce::Label& label)
{
    LookAndFeelDrawing::drawValueBox (g, label, getLabelBorderSize (label));
}

void SliderLookAndFeelM::drawRotarySlider (juce::Graphics& g, int, int, int width, int height, float position,
                                         float, float, juce::Slider&)
{
    LookAndFeelDrawing::drawKnobFrame (g, knobStrip, width, height, position, frameSize);
}

juce::Label* SliderLookAndFeelM::createSliderTextBox (juce::Slider& slider)
{
    return LookAndFeelDrawing::withValueBoxColours (juce::LookAndFeel_V4::createSliderTextBox (slider));
}
