/*
 * Checks how the preset menu turns folders on disk into combo items, and how selection, rescanning
 * and stepping work on those items. A rebuild reads the folders, sorts the names and hands out
 * ids: user presets count from 100, and the folder at index n of the records counts from n times
 * 1000000. Lookups and steps then rely on those ids, so each test prepares its files first and
 * rebuilds before it looks anything up. The processor's preset name, folder and changed state
 * decide what is selected after a synchronisation.
 */
#include "PresetMenuFixture.h"

namespace
{
// The comparable part of a menu item, so that a whole menu can be checked against a literal list
// with one ==.
struct Entry
{
    enum Kind { header, item, separator, subMenu } kind;
    juce::String text;
    int id;

    bool operator== (const Entry& other) const { return kind == other.kind && text == other.text && id == other.id; }
};

// Lets a failed comparison print entries readably; the first number is the position of the kind in
// the enum.
std::ostream& operator<< (std::ostream& out, const Entry& e)
{
    return out << static_cast<int> (e.kind) << " \"" << e.text << "\" " << e.id;
}

// Lists the top level alone: the false keeps the iterator out of the sub menus, which appear as
// one entry each.
std::vector<Entry> rootEntries (juce::ComboBox& combo)
{
    std::vector<Entry> entries;
    for (juce::PopupMenu::MenuItemIterator items (*combo.getRootMenu(), false); items.next();)
    {
        const auto& item = items.getItem();
        // A plain item is what remains when the other three tests fail, so those have to come
        // first.
        const auto kind = item.isSectionHeader ? Entry::header
                          : item.isSeparator  ? Entry::separator
                          : item.subMenu != nullptr ? Entry::subMenu : Entry::item;
        entries.push_back ({ kind, item.text, item.itemID });
    }
    return entries;
}

using PresetMenuModel = PresetMenuFixture;

TEST_F (PresetMenuModel, TheFactoryContentGivesTheSectionsAndAnEmptyUserSection)
{
    menu.rebuildPresetMenu();

    ASSERT_EQ (folders.size(), 4u);
    // Only the two actions carry an id at this level; headers, separators and sub menus have 0,
    // which a combo reads as nothing selected. The last header is followed directly by a separator
    // because the user folder is empty.
    const std::vector<Entry> expected {
        { Entry::header, "Actions:", 0 },
        { Entry::item, "Save As...", 1 },
        { Entry::item, "Rescan Presets", 2 },
        { Entry::separator, {}, 0 },
        { Entry::header, "Predefined presets", 0 },
        { Entry::subMenu, folders[1].folderName, 0 },
        { Entry::subMenu, folders[2].folderName, 0 },
        { Entry::subMenu, folders[3].folderName, 0 },
        { Entry::separator, {}, 0 },
        { Entry::header, "User presets:", 0 },
        { Entry::separator, {}, 0 },
    };
    EXPECT_EQ (rootEntries (combo), expected);

    // Factory leads the predefined folders, and the two after it are in alphabetical order without
    // regard to case. The user folder keeps record 0 even when it holds nothing, so the other
    // folders' ids do not depend on it.
    EXPECT_EQ (folders[1].folderName, "Factory");
    EXPECT_LT (folders[2].folderName.compareIgnoreCase (folders[3].folderName), 0);
    EXPECT_TRUE (folders[0].presetNames.isEmpty());
    EXPECT_EQ (folders[0].subMenu.getNumItems(), 0);

    const auto& factory = folders[1];
    ASSERT_EQ (factory.presetNames.size(), 34);
    ASSERT_EQ (factory.subMenu.getNumItems(), 34);
    int index = 0;
    for (juce::PopupMenu::MenuItemIterator items (factory.subMenu); items.next(); ++index)
    {
        // Ids follow the sorted order without gaps, so the third factory preset has 1000002 and
        // its name is at index 2 of the record.
        EXPECT_EQ (items.getItem().itemID, 1000000 + index);
        EXPECT_EQ (items.getItem().text, factory.presetNames[index]);
    }
    for (int i = 1; i < factory.presetNames.size(); ++i)
        EXPECT_LE (factory.presetNames[i - 1].compareIgnoreCase (factory.presetNames[i]), 0) << i;
}

TEST_F (PresetMenuModel, NamesComeFromFileNamesWithoutTheLastExtension)
{
    // The last literal is in two pieces because a hex escape takes every hex digit that follows:
    // written as one, the b and e of "ber" would become part of the escape.
    for (auto* name : { "b", "A", "My.Patch", "", "Two  spaces", "\xc3\x9c" "ber" })
        addPreset ("Names", juce::String::fromUTF8 (name) + ParameterIds::presetExtension);
    // Neither a file with another extension nor a directory with the right one may show up as a
    // preset.
    addPreset ("Names", "Other.txt");
    ASSERT_TRUE (folder ("Names").getChildFile ("Folder" + ParameterIds::presetExtension).createDirectory());

    menu.rebuildPresetMenu();

    const auto record = std::find_if (folders.begin(), folders.end(), [] (const auto& f) { return f.folderName == "Names"; });
    ASSERT_NE (record, folders.end());
    // Sorting ignores case, so A comes before b. "My.Patch" loses only what follows its last dot,
    // and the file that is nothing but an extension keeps its full name instead of becoming an
    // empty item.
    EXPECT_EQ (record->presetNames,
               juce::StringArray (juce::Array<juce::String> { ".VetraPreset", "A", "b", "My.Patch", "Two  spaces",
                                                           juce::String::fromUTF8 ("\xc3\x9c" "ber") }));
}

TEST_F (PresetMenuModel, TheSameNameInTwoFoldersIsFoundInTheFolderAsked)
{
    addPreset ("User", "00_Solar_Winds" + ParameterIds::presetExtension);
    addPreset ("User", "Aaa" + ParameterIds::presetExtension);
    menu.rebuildPresetMenu();

    struct Case
    {
        const char* what;
        const char* name;
        const char* folder;
        int expected;
    };
    // Both the name and the folder must match exactly, including letter case, and -1 means not
    // found. The user files sort as 00_Solar_Winds, Aaa and so get 100 and 101, while the factory
    // preset of the same name keeps the first id of its own folder.
    const Case cases[] = {
        { "the user item", "00_Solar_Winds", "User", 100 },
        { "the user item after it", "Aaa", "User", 101 },
        { "the factory item", "00_Solar_Winds", "Factory", 1000000 },
        { "a folder that differs in letter case", "00_Solar_Winds", "factory", -1 },
        { "a name that differs in letter case", "00_solar_winds", "Factory", -1 },
        { "a folder not in the menu", "00_Solar_Winds", "Elsewhere", -1 },
        { "an action's text", "Save As...", "User", -1 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (idOf (c.name, c.folder), c.expected) << c.what;
}

TEST_F (PresetMenuModel, SynchronisingSelectsThePresetOrShowsTheChangedMark)
{
    addPreset ("User", "00_Solar_Winds" + ParameterIds::presetExtension);
    menu.rebuildPresetMenu();

    struct Case
    {
        const char* what;
        const char* name;
        const char* folder;
        int changedBefore;
        int selected;
        int changedAfter;
        const char* placeholder;
    };
    // With changed at 0 a preset that is found gets selected, and one that is not found sets
    // changed to 1. With changed at 2 nothing is selected: a name that exists becomes the
    // placeholder and the 2 stays, a name that does not exist turns it into 1. The rows share one
    // combo, so the third also shows that the selection left by the second is cleared.
    const Case cases[] = {
        { "a user preset", "00_Solar_Winds", "User", 0, 100, 0, "Select Preset" },
        { "the factory preset of the same name", "00_Solar_Winds", "Factory", 0, 1000000, 0, "Select Preset" },
        { "another letter case of the folder", "00_Solar_Winds", "factory", 0, 0, 1, "Select Preset" },
        { "a restored state's name as placeholder", "00_Solar_Winds", "Factory", 2, 0, 2, "00_Solar_Winds" },
        { "a restored name that is in no folder", "Lost", "Factory", 2, 0, 1, "Select Preset" },
    };
    for (const auto& c : cases)
    {
        // Reset for each row, since a synchronisation can replace the placeholder and the next row
        // would inherit it.
        combo.setTextWhenNothingSelected ("Select Preset");
        processor.presetName = c.name;
        processor.presetFolder = c.folder;
        processor.presetChanged = c.changedBefore;
        // Any value but 0 would do: it must survive unless the changed mark is set, which puts it
        // back to 0.
        processor.presetChangedShown = 5;

        menu.syncPresetCombo();

        EXPECT_EQ (combo.getSelectedId(), c.selected) << c.what;
        EXPECT_EQ (processor.presetChanged.load(), c.changedAfter) << c.what;
        EXPECT_EQ (processor.presetChangedShown.load(), c.changedAfter == 1 ? 0 : 5) << c.what;
        EXPECT_EQ (combo.getTextWhenNothingSelected(), juce::String (c.placeholder)) << c.what;
        EXPECT_EQ (lastPresetName, juce::String (c.name)) << c.what;
    }
}

TEST_F (PresetMenuModel, RescanningPutsANewFileInItsSortedPlace)
{
    addPreset ("User", "Bass" + ParameterIds::presetExtension);
    addPreset ("User", "Pad" + ParameterIds::presetExtension);
    menu.rebuildPresetMenu();
    EXPECT_EQ (idOf ("Pad", "User"), 101);

    addPreset ("User", "Lead" + ParameterIds::presetExtension);
    // The files were written directly and nothing was loaded, so the processor is told by hand
    // which preset is current; the rescan finds its selection from these fields.
    processor.presetName = "Pad";
    processor.presetFolder = "User";
    processor.presetChanged = 0;
    const auto before = parameterValues();
    choose (PresetMenuIds::rescanPresets);

    // Bass, Pad had 100 and 101; Bass, Lead, Pad have 100, 101 and 102. An id is therefore valid
    // only until the next rebuild, and the selection has to be found again by name and folder.
    EXPECT_EQ (idOf ("Lead", "User"), 101);
    EXPECT_EQ (idOf ("Pad", "User"), 102);
    EXPECT_EQ (combo.getSelectedId(), 102) << "the current preset is selected again";
    EXPECT_EQ (parameterValues(), before) << "rescanning loads nothing";
}

TEST_F (PresetMenuModel, StepsWrapPastTheEndsAndSkipTheActions)
{
    menu.rebuildPresetMenu();
    // The combo counts items inside sub menus too, so indexes run through all the presets. Indexes
    // 0 and 1 are the two actions, which makes 2 the first preset.
    const auto count = combo.getNumItems();
    const auto lastId = combo.getItemId (count - 1);

    struct Case
    {
        const char* what;
        int selectedIndex;
        bool next;
        int expectedIndex;
    };
    const Case cases[] = {
        { "previous from the first preset goes to the last", 2, false, count - 1 },
        { "next from the last goes to the first", count - 1, true, 2 },
        { "previous with nothing selected selects the last", -1, false, count - 1 },
        { "next with nothing selected selects the first", -1, true, 2 },
        { "next steps one on", 5, true, 6 },
        { "previous steps one back", 5, false, 4 },
    };
    for (const auto& c : cases)
    {
        combo.setSelectedItemIndex (c.selectedIndex, juce::dontSendNotification);
        if (c.selectedIndex < 0)
            combo.setSelectedId (0, juce::dontSendNotification);
        c.next ? menu.selectNextPreset() : menu.selectPreviousPreset();
        EXPECT_EQ (combo.getSelectedItemIndex(), c.expectedIndex) << c.what;
    }
    // The last folder is record 3, whose ids start at 3000000.
    EXPECT_GE (lastId, 3000000) << "with an empty user folder the last item is the last folder's";

    // User presets come after the predefined folders, so a single one takes over the last place
    // and stepping back from the first preset now reaches id 100.
    addPreset ("User", "Zed" + ParameterIds::presetExtension);
    menu.rebuildPresetMenu();
    combo.setSelectedItemIndex (2, juce::dontSendNotification);
    menu.selectPreviousPreset();
    EXPECT_EQ (combo.getSelectedId(), 100) << "the last user preset";
}

TEST_F (PresetMenuModel, WithoutAnyPresetTheStepsDoNothing)
{
    // Points the library at an empty folder inside the temporary home, so the rebuild finds no
    // presets and only the two actions remain.
    library().dataFolder = home.folder.getChildFile ("empty").getFullPathName();
    ASSERT_TRUE (juce::File (library().dataFolder).createDirectory());
    menu.rebuildPresetMenu();
    ASSERT_EQ (combo.getNumItems(), 2);

    const auto before = parameterValues();
    // Starts once from no selection and once from an action. With no preset to go to, a step must
    // neither move the selection nor land on an action and run it.
    for (const auto selected : { 0, PresetMenuIds::rescanPresets })
    {
        combo.setSelectedId (selected, juce::dontSendNotification);
        menu.selectPreviousPreset();
        EXPECT_EQ (combo.getSelectedId(), selected);
        menu.selectNextPreset();
        EXPECT_EQ (combo.getSelectedId(), selected);
    }
    EXPECT_EQ (saveChooser, nullptr) << "no save dialog";
    EXPECT_EQ (parameterValues(), before);
}
} // namespace
