/*
 * Routes a slider's painting to the shared drawing helpers, adding the strip and frame size given
 * at construction.
 */
#include "KnobStripLookAndFeel.h"

#include "LookAndFeelDrawing.h"

#include <utility>

KnobStripLookAndFeel::KnobStripLookAndFeel (juce::Image strip, float frameSize)
    : knobStrip (std::move (strip)), stripFrameSize (frameSize)
{
    setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0x00000000));
}

KnobStripLookAndFeel::~KnobStripLookAndFeel() = default;

void KnobStripLookAndFeel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    // Called for each label using this look, not just a slider's value box.
    LookAndFeelDrawing::drawValueBox (g, label, getLabelBorderSize (label));
}

void KnobStripLookAndFeel::drawRotarySlider (juce::Graphics& g, int, int, int width, int height, float position,
                                             float, float, juce::Slider&)
{
    // The rotary angles are ignored: the turning is in the pictures, so only the proportional
    // position is passed.
    LookAndFeelDrawing::drawKnobFrame (g, knobStrip, width, height, position, stripFrameSize);
}

juce::Label* KnobStripLookAndFeel::createSliderTextBox (juce::Slider& slider)
{
    return LookAndFeelDrawing::withValueBoxColours (juce::LookAndFeel_V4::createSliderTextBox (slider));
}
