#include "SliderLookAndFeelS.h"

#include "LookAndFeelDrawing.h"
#include "VetraResources.h"

SliderLookAndFeelS::SliderLookAndFeelS()
{
    setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0x00000000));

    knobStrip = juce::ImageCache::getFromMemory (VetraResources::Knob_S_grn_100, VetraResources::Knob_S_grn_100Size);
}

SliderLookAndFeelS::~SliderLookAndFeelS() = default;

void SliderLookAndFeelS::drawLabel (juce::Graphics& g, juce::Label& label)
{
    LookAndFeelDrawing::drawValueBox (g, label, getLabelBorderSize (label));
}

void SliderLookAndFeelS::drawRotarySlider (juce::Graphics& g, int, int, int width, int height, float position,
                                         float, float, juce::Slider&)
{
    LookAndFeelDrawing::drawKnobFrame (g, knobStrip, width, height, position, frameSize);
}

juce::Label* SliderLookAndFeelS::createSliderTextBox (juce::Slider& slider)
{
    return LookAndFeelDrawing::withValueBoxColours (juce::LookAndFeel_V4::createSliderTextBox (slider));
}
