/*
 * Draws a picture switch and selectors that shrink with their box, along with their menus. The
 * constructor loads the pictures and sets the menu colours that drawPopupMenuBackground later
 * looks up. For a selector, positionComboBoxText prepares the label, and getLabelFont then fits
 * the font to the area that leaves.
 */
#include "PresetLookAndFeel.h"

#include "LookAndFeelDrawing.h"
#include "SelectorMenuOptions.h"
#include "VetraResources.h"

PresetLookAndFeel::PresetLookAndFeel()
{
    setColour (juce::PopupMenu::backgroundColourId, juce::Colour (LookAndFeelDrawing::menuBackground));
    setColour (juce::PopupMenu::highlightedBackgroundColourId, juce::Colour (LookAndFeelDrawing::menuHighlight));

    imageOff = juce::ImageCache::getFromMemory (VetraResources::Lock_OFF, VetraResources::Lock_OFFSize);
    imageOn = juce::ImageCache::getFromMemory (VetraResources::Lock_ON, VetraResources::Lock_ONSize);
}

PresetLookAndFeel::~PresetLookAndFeel() = default;

void PresetLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool, bool)
{
    LookAndFeelDrawing::drawSwitchPicture (g, button, imageOff, imageOn, 16, 16);
}

void PresetLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    LookAndFeelDrawing::drawMenuBackground (g, width, height, findColour (juce::PopupMenu::backgroundColourId),
                                            juce::Colour (LookAndFeelDrawing::menuEdge));
}

void PresetLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int,
                                      juce::ComboBox& box)
{
    // The zone of 30 equals the room that positionScaledSelectorText keeps free. In a box 100 x 24
    // the label ends at x = 71 and the arrow's line starts at 73.
    LookAndFeelDrawing::drawScaledSelectorArrow (g, box, width, height, 30, 3.0f);
}

juce::PopupMenu::Options PresetLookAndFeel::getOptionsForComboBoxPopupMenu (juce::ComboBox& box, juce::Label& label)
{
    return SelectorMenuOptions::withWholeSubMenus (LookAndFeel_V4::getOptionsForComboBoxPopupMenu (box, label), box);
}

void PresetLookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    LookAndFeelDrawing::positionScaledSelectorText (box, label, getComboBoxFont (box));
}

juce::Font PresetLookAndFeel::getLabelFont (juce::Label& label)
{
    // This is asked for every label using this look; those outside a combo box keep their own
    // font.
    return LookAndFeelDrawing::fittedSelectorFont (label);
}
