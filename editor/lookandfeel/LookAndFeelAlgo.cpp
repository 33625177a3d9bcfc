#include "LookAndFeelAlgo.h"

#include "LookAndFeelDrawing.h"
#include "VetraResources.h"

LookAndFeelAlgo::LookAndFeelAlgo()
{
    setColour (juce::PopupMenu::backgroundColourId, juce::Colour (LookAndFeelDrawing::menuBackground));
    setColour (juce::PopupMenu::highlightedBackgroundColourId, juce::Colour (LookAndFeelDrawing::menuHighlight));
    setColour (juce::TextButton::buttonColourId, juce::Colour (LookAndFeelDrawing::menuHighlight));

    imageOff = juce::ImageCache::getFromMemory (VetraResources::Detune_OFF, VetraResources::Detune_OFFSize);
    imageOn = juce::ImageCache::getFromMemory (VetraResources::Detune_ON, VetraResources::Detune_ONSize);
}

LookAndFeelAlgo::~LookAndFeelAlgo() = default;

void LookAndFeelAlgo::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool, bool)
{
    LookAndFeelDrawing::drawSwitchPicture (g, button, imageOff, imageOn, 64, 32);
}

void LookAndFeelAlgo::drawPopupMenuBackground (juce::Graphics& g, int, int)
{
    g.fillAll (findColour (juce::PopupMenu::backgroundColourId));
}

void LookAndFeelAlgo::getIdealPopupMenuItemSize (const juce::String&, bool isSeparator, int standardMenuItemHeight,
                                                 int& idealWidth, int& idealHeight)
{
    LookAndFeelDrawing::getFixedPopupMenuItemSize (isSeparator, standardMenuItemHeight, separatorWidth, itemWidth,
                                                   getPopupMenuFont().getHeight(), idealWidth, idealHeight);
}

void LookAndFeelAlgo::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int,
                                    juce::ComboBox& box)
{
    LookAndFeelDrawing::drawScaledSelectorArrow (g, box, width, height, 25, 3.0f);
}

void LookAndFeelAlgo::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    LookAndFeelDrawing::positionScaledSelectorText (box, label, 25, getComboBoxFont (box));
}
