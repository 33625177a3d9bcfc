#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The options of a selector's menu for the look-and-feel classes whose selectors hold sub-menus.
namespace SelectorMenuOptions
{
    // The framework hands a selector's menu options on to every sub-menu it opens, and a sub-menu
    // that holds the item that must be visible scrolls until that item sits beside the sub-menu's
    // row in the menu above, hiding the items before it even where the whole sub-menu fits on the
    // screen. The item is kept only where the root menu holds it itself: there it keeps the
    // selection in view in a root menu taller than the screen, and no sub-menu holds it.
    // Everything else stays as the framework gives it.
    juce::PopupMenu::Options withWholeSubMenus (juce::PopupMenu::Options frameworks, const juce::ComboBox& selector);
}
