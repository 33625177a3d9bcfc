/*
 * Holds the switch pictures and menu separator width that a derived class hands to the protected
 * constructor, and uses them whenever a switch or menu is drawn or measured. The menu colours are
 * set here first, so a derived constructor can still replace them.
 */
#include "SwitchMenuLookAndFeel.h"

#include "LookAndFeelDrawing.h"

#include <utility>

SwitchMenuLookAndFeel::SwitchMenuLookAndFeel (juce::Image switchOff, juce::Image switchOn, int separatorWidth)
    : imageOff (std::move (switchOff)), imageOn (std::move (switchOn)), menuSeparatorWidth (separatorWidth)
{
    setColour (juce::PopupMenu::backgroundColourId, juce::Colour (LookAndFeelDrawing::menuBackground));
    setColour (juce::PopupMenu::highlightedBackgroundColourId, juce::Colour (LookAndFeelDrawing::menuHighlight));
}

SwitchMenuLookAndFeel::~SwitchMenuLookAndFeel() = default;

void SwitchMenuLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool, bool)
{
    // The 64 x 32 is the design size from which the scale is taken, so a button 32 wide shows a
    // picture of 32 x 16.
    LookAndFeelDrawing::drawSwitchPicture (g, button, imageOff, imageOn, 64, 32);
}

void SwitchMenuLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    LookAndFeelDrawing::drawMenuBackground (g, width, height, findColour (juce::PopupMenu::backgroundColourId),
                                            juce::Colour (LookAndFeelDrawing::menuEdge));
}

void SwitchMenuLookAndFeel::getIdealPopupMenuItemSize (const juce::String&, bool isSeparator, int standardMenuItemHeight,
                                                       int& idealWidth, int& idealHeight)
{
    // Separators take the width given by the derived class, and other items take the constant 121.
    LookAndFeelDrawing::getFixedPopupMenuItemSize (isSeparator, standardMenuItemHeight, menuSeparatorWidth, itemWidth,
                                                   getPopupMenuFont().getHeight(), idealWidth, idealHeight);
}
