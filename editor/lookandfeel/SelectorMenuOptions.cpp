/*
 * Decides whether a selector's menu keeps its must-be-visible item, by looking for that item's ID
 * among the root menu's own entries.
 */
#include "SelectorMenuOptions.h"

juce::PopupMenu::Options SelectorMenuOptions::withWholeSubMenus (juce::PopupMenu::Options frameworks,
                                                                 const juce::ComboBox& selector)
{
    const auto visibleId = frameworks.getItemThatMustBeVisible();
    // The false keeps the search out of sub-menus.
    for (juce::PopupMenu::MenuItemIterator items (*selector.getRootMenu(), false); items.next();)
        if (items.getItem().itemID == visibleId)
            return frameworks;
    // An ID of 0 means that no item has to be visible.
    return frameworks.withItemThatMustBeVisible (0);
}
