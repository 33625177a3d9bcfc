/*
 * Checks both directions of the numbering that ties preset menu items to folders. A scan turns the
 * folders below the data folder into records with User first, and folderForMenuId takes an item's
 * identifier back to a folder name. User's items start at 100 in block 0, while the folder at
 * index n starts at n times 1000000, so the order of the records decides the result. The scanning
 * tests share a fixture with its own data folder and a list that already holds a record, which a
 * scan must replace.
 */
#include "TemporaryHome.h"

#include "library/PresetLibrary.h"
#include "params/ParameterIds.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
TEST (FolderForMenuId, MapsEachIdentifierToTheFolderOfItsBlock)
{
    // A record's index is also its block number: 2000005 divided by 1000000 is 2, which picks
    // folders[2], Delta. Reordering the records without renumbering them would break the lookup.
    const std::vector<PresetFolderRecord> folders { { 100, "User", {} },
                                                  { 1000000, "bravo", {} },
                                                  { 2000000, "Delta", {} } };
    struct Case
    {
        const char* what;
        int32_t id;
        const char* expected;
    };
    // The cases sit on both sides of each block edge. 999999 is still block 0 and so User, while
    // 3000000 is block 3, one past the last of the three records, and gives an empty name.
    const Case cases[] = {
        { "first user item", 100, "User" },
        { "last identifier of block 0", 999999, "User" },
        { "Save As...", 1, "" },
        { "Rescan Presets", 2, "" },
        { "below the user items", 99, "" },
        { "zero", 0, "" },
        { "first item of the first other folder", 1000000, "bravo" },
        { "second item of the first other folder", 1000001, "bravo" },
        { "last identifier of the first other block", 1999999, "bravo" },
        { "second other folder", 2000005, "Delta" },
        { "block past the last folder", 3000000, "" },
        { "largest identifier", std::numeric_limits<int32_t>::max(), "" },
        { "negative identifier", -1000001, "" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (PresetLibrary::folderForMenuId (folders, c.id), juce::String (c.expected)) << c.what;
}

TEST (FolderForMenuId, UserItemsNeedNoRecordButOtherFoldersDo)
{
    // 150 lies in block 0 and is answered without looking at the records; 1000000 needs a record
    // at index 1, which an empty list doesn't have.
    EXPECT_EQ (PresetLibrary::folderForMenuId (std::vector<PresetFolderRecord> {}, 150), "User");
    EXPECT_EQ (PresetLibrary::folderForMenuId (std::vector<PresetFolderRecord> {}, 1000000), "");
}

class ScanningPresetFolders : public ::testing::Test
{
protected:
    void SetUp() override
    {
        library.dataFolder = home.folder.getChildFile ("data").getFullPathName();
        ASSERT_TRUE (juce::File (library.dataFolder).createDirectory());
    }

    // A failed ASSERT leaves only this helper, so the calling test goes on and fails at its own
    // checks.
    void addFolder (const juce::String& name) const
    {
        ASSERT_TRUE (juce::File (library.dataFolder).getChildFile (name).createDirectory());
    }

    // Declared before the library, so the temporary folder exists when the library is built and is
    // removed after the library is gone.
    TemporaryHome home;
    PresetLibrary library;
    std::vector<PresetFolderRecord> folders { { 7, "stale record", { "stale" } } };
};

TEST_F (ScanningPresetFolders, PutsUserFirstAndOrdersTheOthersIgnoringCase)
{
    for (auto* name : { "Delta", "User", "bravo", ".hidden", "alpha" })
        addFolder (name);
    // A plain file whose name would sort right after the hidden folder; it must not become a
    // record.
    ASSERT_TRUE (juce::File (library.dataFolder).getChildFile ("Aardvark.txt").replaceWithText ("a file"));

    library.scanPresetFolders (folders);

    struct Expected
    {
        int32_t baseId;
        const char* folderName;
    };
    // Ignoring case puts bravo before Delta; a comparison by character code would put Delta ahead
    // of alpha. The hidden folder is listed like the others.
    const Expected expected[] = { { 100, "User" },        { 1000000, ".hidden" }, { 2000000, "alpha" },
                                  { 3000000, "bravo" },   { 4000000, "Delta" } };

    ASSERT_EQ (folders.size(), std::size (expected));
    for (size_t i = 0; i < folders.size(); ++i)
    {
        EXPECT_EQ (folders[i].baseId, expected[i].baseId) << i;
        EXPECT_EQ (folders[i].folderName, juce::String (expected[i].folderName)) << i;
        // The scan fills in folders only and leaves the preset names empty.
        EXPECT_TRUE (folders[i].presetNames.isEmpty()) << i;
    }
}

TEST_F (ScanningPresetFolders, ListsUserEvenWhenItIsMissingAndSkipsOnlyTheExactName)
{
    // Differs from User in case alone, so it stays an ordinary folder and takes a block of its
    // own.
    addFolder ("user");
    addFolder ("Factory");

    library.scanPresetFolders (folders);

    ASSERT_EQ (folders.size(), 3u);
    EXPECT_EQ (folders[0].folderName, "User");
    EXPECT_EQ (folders[0].baseId, 100);
    EXPECT_EQ (folders[1].folderName, "Factory");
    EXPECT_EQ (folders[1].baseId, 1000000);
    EXPECT_EQ (folders[2].folderName, "user");
    EXPECT_EQ (folders[2].baseId, 2000000);
}

TEST_F (ScanningPresetFolders, WithoutADataFolderOnlyUserIsListed)
{
    library.dataFolder = {};
    library.scanPresetFolders (folders);

    ASSERT_EQ (folders.size(), 1u);
    EXPECT_EQ (folders[0].folderName, "User");
}

TEST_F (ScanningPresetFolders, TheFactoryContentGivesThreeFoldersAfterUser)
{
    // SetUp's data folder is empty, so the three folders after User come from this call, which has
    // to precede the scan.
    library.prepareUserDataFolder();
    library.scanPresetFolders (folders);

    ASSERT_EQ (folders.size(), 4u);
    EXPECT_EQ (folders[0].folderName, ParameterIds::userFolderName);
    EXPECT_EQ (folders[1].folderName, ParameterIds::factoryFolderName);
    EXPECT_EQ (PresetLibrary::folderForMenuId (folders, 1000033), ParameterIds::factoryFolderName);
    EXPECT_EQ (PresetLibrary::folderForMenuId (folders, 3000049), folders[3].folderName);
}
} // namespace
