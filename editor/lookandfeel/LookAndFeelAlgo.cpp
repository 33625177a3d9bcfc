/*
 * Styles one group of controls by passing its pictures and separator width to the shared base
 * class and its selector work to LookAndFeelDrawing. The arrow, the text's place and the text's
 * font all shrink with the box. positionComboBoxText sets the label's border, bounds and font,
 * which getLabelFont then reads to fit the text.
 */
#include "LookAndFeelAlgo.h"

#include "LookAndFeelDrawing.h"
#include "VetraResources.h"

// separatorWidth is a static constant, so it can be passed here before the object itself exists.
LookAndFeelAlgo::LookAndFeelAlgo()
    : SwitchMenuLookAndFeel (juce::ImageCache::getFromMemory (VetraResources::Detune_OFF, VetraResources::Detune_OFFSize),
                             juce::ImageCache::getFromMemory (VetraResources::Detune_ON, VetraResources::Detune_ONSize),
                             separatorWidth)
{
    setColour (juce::TextButton::buttonColourId, juce::Colour (LookAndFeelDrawing::menuHighlight));
}

LookAndFeelAlgo::~LookAndFeelAlgo() = default;

void LookAndFeelAlgo::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int,
                                    juce::ComboBox& box)
{
    LookAndFeelDrawing::drawScaledSelectorArrow (g, box, width, height, 25, 3.0f);
}

void LookAndFeelAlgo::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    LookAndFeelDrawing::positionScaledSelectorText (box, label, getComboBoxFont (box));
}

juce::Font LookAndFeelAlgo::getLabelFont (juce::Label& label)
{
    return LookAndFeelDrawing::fittedSelectorFont (label);
}
