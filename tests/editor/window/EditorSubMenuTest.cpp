#include "EditorTestSupport.h"

#include "editor/export/ComponentForExportAlgorythms.h"
#include "editor/export/EditorExport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace
{
// The framework's menu windows on the desktop, each its own window named "menu", whose children
// are its items in menu order.
std::vector<juce::Component*> menuWindows()
{
    std::vector<juce::Component*> windows;
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* window = desktop.getComponent (i); window->getName() == "menu" && window->isVisible())
            windows.push_back (window);
    return windows;
}

// How many times the down key moves through a menu to reach the sub-menu titled `title`: it stops
// at every item that can be chosen and every sub-menu that holds items.
int downKeysToSubMenu (const juce::PopupMenu& menu, const juce::String& title)
{
    int presses = 0;
    for (juce::PopupMenu::MenuItemIterator items (menu, false); items.next();)
    {
        const auto& item = items.getItem();
        const bool holdsItems = item.subMenu != nullptr && item.subMenu->getNumItems() > 0;
        if (item.isEnabled && (holdsItems || (item.itemID != 0 && ! item.isSectionHeader)))
            ++presses;
        if (holdsItems && item.text == title)
            return presses;
    }
    ADD_FAILURE() << "no sub-menu " << title;
    return 0;
}

// Closes the menus a test opened, whatever it found, before its windows go.
struct ClosesMenus
{
    ~ClosesMenus()
    {
        juce::PopupMenu::dismissAllActiveMenus();
        EXPECT_TRUE (EditorTest::pumpMessagesUntil ([] { return menuWindows().empty(); }));
    }
};

// An item's text and tick as the menu window shows them.
juce::String itemTitle (juce::Component& item)
{
    auto* handler = item.getAccessibilityHandler();
    return handler != nullptr ? handler->getTitle() : juce::String();
}

bool isTicked (juce::Component& item)
{
    auto* handler = item.getAccessibilityHandler();
    return handler != nullptr && handler->getCurrentState().isChecked();
}
} // namespace

// Both the window's preset selector and the export window's slot selectors show the preset
// folders as sub-menus. The framework hands a selector's menu options on to its sub-menus; with
// the folder's last preset ticked, a sub-menu used to scroll to line that preset up with the
// folder's row, hiding the presets above it though the whole folder fits on the screen.
TEST (EditorSubMenus, AFolderThatFitsOnTheScreenOpensWholeWithItsLastPresetTicked)
{
    struct Case
    {
        const char* what;
        std::function<juce::ComboBox& (GenericEditor&)> selector;
    };
    const Case cases[] = {
        { "the preset selector", [] (GenericEditor& editor) -> juce::ComboBox& { return editor.presetCombo; } },
        { "the export window's first slot",
          [] (GenericEditor& editor) -> juce::ComboBox&
          {
              editor.configButton.onClick();
              return static_cast<EditorExport&> (*editor.exportWindow).getView().slotCombos[0];
          } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        EditorTest::OpenEditor open (true);
        ASSERT_NE (open.editor, nullptr);
        auto& editor = *open.editor;
        const auto display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;
        // At the top of the screen the folder's row lies far above where its last preset would sit.
        editor.setTopLeftPosition (display.getPosition());

        const auto& folders = editor.presetMenuFolders;
        const auto factory = std::find_if (folders.begin(), folders.end(),
                                           [] (const auto& f) { return f.folderName == ParameterIds::factoryFolderName; });
        ASSERT_NE (factory, folders.end());
        ASSERT_GE (factory->presetNames.size(), 2);
        ASSERT_EQ (factory->presetNames[factory->presetNames.size() - 1], ParameterIds::defaultPresetName)
            << "the shipped Default sorts last in its folder";

        auto& selector = c.selector (editor);
        const auto defaultId = editor.findPresetItemId (selector, ParameterIds::defaultPresetName,
                                                        ParameterIds::factoryFolderName);
        ASSERT_GT (defaultId, 0);
        selector.setSelectedId (defaultId, juce::dontSendNotification);

        // Opened, then walked by keyboard as the user does: down to the folder, right into it. The
        // steps run without the message loop, so the pointer, wherever it lies, highlights nothing.
        ASSERT_TRUE (menuWindows().empty());
        const ClosesMenus closesMenus;
        selector.showPopup();
        auto windows = menuWindows();
        ASSERT_EQ (windows.size(), 1u);
        auto* root = windows.front();
        const auto presses = downKeysToSubMenu (*selector.getRootMenu(), ParameterIds::factoryFolderName);
        for (int i = 0; i < presses; ++i)
            root->keyPressed (juce::KeyPress (juce::KeyPress::downKey));
        root->keyPressed (juce::KeyPress (juce::KeyPress::rightKey));

        windows = menuWindows();
        ASSERT_EQ (windows.size(), 2u);
        auto* subMenu = windows[0] == root ? windows[1] : windows[0];
        ASSERT_EQ (subMenu->getNumChildComponents(), factory->presetNames.size());
        ASSERT_LT (subMenu->getHeight(), display.getHeight()) << "the folder fits on this display";

        auto& first = *subMenu->getChildComponent (0);
        auto& last = *subMenu->getChildComponent (subMenu->getNumChildComponents() - 1);
        EXPECT_EQ (itemTitle (first), factory->presetNames[0]);
        EXPECT_EQ (itemTitle (last), ParameterIds::defaultPresetName);
        EXPECT_TRUE (isTicked (last));
        EXPECT_TRUE (display.contains (subMenu->getScreenBounds())) << subMenu->getScreenBounds().toString();
        EXPECT_TRUE (display.contains (first.getScreenBounds())) << first.getScreenBounds().toString();
        EXPECT_TRUE (subMenu->getLocalBounds().contains (first.getBounds())) << "the first preset is not scrolled away";
        EXPECT_TRUE (subMenu->getLocalBounds().contains (last.getBounds()));
    }
}
