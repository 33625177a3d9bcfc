/*
 * Gives selectors grey menus with entries of one fixed width and an arrow of constant size. The
 * constructor stores the menu colours under the framework's colour IDs, and
 * drawPopupMenuBackground looks the background up again when it paints. Sizes and drawing come
 * from LookAndFeelDrawing, while SelectorMenuOptions adjusts how a menu opens.
 */
#include "LookAndFeelExport.h"

#include "LookAndFeelDrawing.h"
#include "SelectorMenuOptions.h"

LookAndFeelExport::LookAndFeelExport()
{
    setColour (juce::PopupMenu::backgroundColourId, juce::Colour (LookAndFeelDrawing::exportMenuBackground));
    setColour (juce::PopupMenu::highlightedBackgroundColourId, juce::Colour (LookAndFeelDrawing::exportMenuHighlight));
    setColour (juce::TextButton::buttonColourId, juce::Colour (LookAndFeelDrawing::menuHighlight));
}

LookAndFeelExport::~LookAndFeelExport() = default;

void LookAndFeelExport::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    // The background follows a later setColour on this object, but the edge is a fixed constant.
    LookAndFeelDrawing::drawMenuBackground (g, width, height, findColour (juce::PopupMenu::backgroundColourId),
                                            juce::Colour (LookAndFeelDrawing::exportMenuEdge));
}

void LookAndFeelExport::getIdealPopupMenuItemSize (const juce::String&, bool isSeparator, int standardMenuItemHeight,
                                                   int& idealWidth, int& idealHeight)
{
    LookAndFeelDrawing::getFixedPopupMenuItemSize (isSeparator, standardMenuItemHeight, separatorWidth, itemWidth,
                                                   getPopupMenuFont().getHeight(), idealWidth, idealHeight);
}

void LookAndFeelExport::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int,
                                      juce::ComboBox& box)
{
    // The arrow does not scale with the box. In a box 200 wide its zone starts at 175, and its
    // ends lie at 178 and 192.
    LookAndFeelDrawing::drawSelectorArrow (g, box, width - 25, height, 3.0f);
}

juce::PopupMenu::Options LookAndFeelExport::getOptionsForComboBoxPopupMenu (juce::ComboBox& box, juce::Label& label)
{
    return SelectorMenuOptions::withWholeSubMenus (LookAndFeel_V4::getOptionsForComboBoxPopupMenu (box, label), box);
}
