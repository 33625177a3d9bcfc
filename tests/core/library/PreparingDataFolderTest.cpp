/*
 * Checks what the library unpacks into its data folder at first use, what it puts back later, and
 * what it leaves as the user has it. SetUp does the first preparation in a temporary home; the
 * later tests prepare again or call extractAll, mostly after changing files. The expected content
 * is read from the embedded archive itself. A missing essential file comes back alone, a missing
 * factory folder brings back everything that is absent, and only extractAll overwrites.
 */
#include "TemporaryHome.h"

#include "library/FactoryArchive.h"
#include "library/PresetLibrary.h"
#include "params/ParameterIds.h"

#include <gtest/gtest.h>

namespace
{
class PreparingDataFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        library.prepareUserDataFolder();
        // Stops each test before its body if the data folder is not in the temporary home, as the
        // tests delete and overwrite files there.
        ASSERT_TRUE (dataFolder().isAChildOf (home.folder)) << dataFolder().getFullPathName();
    }

    // Formed anew on each call from the paths in the library, so the helpers follow a later
    // preparation.
    juce::File dataFolder() const { return juce::File (library.dataFolder); }
    juce::File setupFile() const { return dataFolder().getChildFile (ParameterIds::setupFileName); }
    juce::File exportSettings() const { return dataFolder().getChildFile (ParameterIds::exportSettingsFileName); }

    juce::File factoryPreset (const juce::String& name) const
    {
        return juce::File (library.factoryFolder).getChildFile (name + ParameterIds::presetExtension);
    }

    juce::File defaultPreset() const { return factoryPreset (ParameterIds::defaultPresetName); }

    // Every file entry of the embedded archive with its unpacked content.
    static juce::StringPairArray archivedFiles()
    {
        const auto bytes = FactoryArchive::embedded();
        juce::MemoryInputStream stream (bytes.data, bytes.size, false);
        juce::ZipFile zip (stream);

        juce::StringPairArray files;
        for (int i = 0; i < zip.getNumEntries(); ++i)
        {
            const auto name = zip.getEntry (i)->filename;
            // Leaves out the entries for folders, which have no content to compare.
            if (name.endsWith ("/"))
                continue;
            std::unique_ptr<juce::InputStream> entry (zip.createStreamForEntry (i));
            // The array ignores case in its keys by default, so two entries that differ only in
            // case would be counted as one.
            files.set (name, entry->readEntireStreamAsString());
        }
        return files;
    }

    void expectUnpackedAsArchived (const juce::String& entryName) const
    {
        const auto file = dataFolder().getChildFile (entryName);
        EXPECT_TRUE (file.existsAsFile()) << entryName;
        // Reads the archive again on each call. A name that is not in it gives an empty text, so a
        // misspelt name fails for any file with content.
        EXPECT_EQ (file.loadFileAsString(), archivedFiles()[entryName]) << entryName;
    }

    // Must stand before library, so that the home is there first and goes last.
    TemporaryHome home;
    PresetLibrary library;
};

TEST_F (PreparingDataFolder, FirstUseUnpacksTheWholeArchive)
{
    EXPECT_EQ (dataFolder().getFileName(), "Vetra");
    EXPECT_EQ (library.userFolder, library.dataFolder + ParameterIds::pathSeparator + ParameterIds::userFolderName);
    EXPECT_EQ (library.factoryFolder, library.dataFolder + ParameterIds::pathSeparator + ParameterIds::factoryFolderName);

    EXPECT_TRUE (juce::File (library.userFolder).isDirectory());
    // The user folder is created, but nothing is put into it.
    EXPECT_EQ (juce::File (library.userFolder).getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);

    const auto files = archivedFiles();
    // The 94 entries of the archive less its three folders: 34 factory presets, 5 and 50 in the
    // other two folders, and the two settings files.
    EXPECT_EQ (files.size(), 91);
    for (const auto& name : files.getAllKeys())
        expectUnpackedAsArchived (name);

    EXPECT_TRUE (setupFile().existsAsFile());
    EXPECT_TRUE (exportSettings().existsAsFile());
    EXPECT_TRUE (defaultPreset().existsAsFile());
    EXPECT_EQ (juce::File (library.factoryFolder).getNumberOfChildFiles (juce::File::findFiles, "*" + ParameterIds::presetExtension), 34);
}

TEST_F (PreparingDataFolder, PathsAreSetAgainOnEveryPreparation)
{
    const auto first = library.dataFolder;
    // A second library must arrive at the same place, and preparing the first one again must set
    // its paths rather than extend them.
    PresetLibrary another;
    another.prepareUserDataFolder();
    library.prepareUserDataFolder();

    EXPECT_EQ (another.dataFolder, first);
    EXPECT_EQ (library.dataFolder, first);
}

TEST_F (PreparingDataFolder, DeletedEssentialsComeBackAloneAndOtherDeletionsStay)
{
    // If nothing matches, the array gives an empty File and the next line stops the test.
    const auto firstNumbered = juce::File (library.factoryFolder).findChildFiles (juce::File::findFiles, false, "05_*")[0];
    ASSERT_TRUE (firstNumbered.existsAsFile());

    ASSERT_TRUE (defaultPreset().deleteFile());
    ASSERT_TRUE (setupFile().deleteFile());
    ASSERT_TRUE (exportSettings().deleteFile());
    ASSERT_TRUE (firstNumbered.deleteFile());
    ASSERT_TRUE (juce::File (library.userFolder).deleteRecursively());

    // The factory folder is still there, so only the default preset, the setup file and the user
    // folder are restored. The export settings and the numbered preset stay deleted.
    library.prepareUserDataFolder();

    expectUnpackedAsArchived (ParameterIds::factoryFolderName + "/" + ParameterIds::defaultPresetName + ParameterIds::presetExtension);
    expectUnpackedAsArchived (ParameterIds::setupFileName);
    EXPECT_TRUE (juce::File (library.userFolder).isDirectory());
    EXPECT_FALSE (exportSettings().exists());
    EXPECT_FALSE (firstNumbered.exists());
}

TEST_F (PreparingDataFolder, EditedFilesStay)
{
    // The line ends are written out as CR LF, which replaceWithText uses by default, so the text
    // reads back unchanged.
    ASSERT_TRUE (setupFile().replaceWithText ("#PATCH 0\r\n#NAME Mine\r\n"));
    ASSERT_TRUE (defaultPreset().replaceWithText ("<VetraIdentifier/>"));

    // The files exist, and that is enough: their content is not compared with the archive, however
    // much it differs.
    library.prepareUserDataFolder();

    EXPECT_EQ (setupFile().loadFileAsString(), "#PATCH 0\r\n#NAME Mine\r\n");
    EXPECT_EQ (defaultPreset().loadFileAsString(), "<VetraIdentifier/>");
}

TEST_F (PreparingDataFolder, AFolderInPlaceOfAnEssentialFileIsLeftAlone)
{
    ASSERT_TRUE (setupFile().deleteFile());
    // A folder now has the name of the setup file. It must be neither removed nor replaced, and
    // the preparation has to return all the same.
    ASSERT_TRUE (setupFile().createDirectory());

    library.prepareUserDataFolder();

    EXPECT_TRUE (setupFile().isDirectory());
}

TEST_F (PreparingDataFolder, AMissingFactoryFolderIsUnpackedAgainWithoutReplacingEditedFiles)
{
    ASSERT_TRUE (juce::File (library.factoryFolder).deleteRecursively());
    ASSERT_TRUE (setupFile().replaceWithText ("edited setup"));
    // Deleted to show the difference from the test above, where this file stayed away: with the
    // factory folder gone the whole archive is unpacked, so it comes back.
    ASSERT_TRUE (exportSettings().deleteFile());

    library.prepareUserDataFolder();

    EXPECT_EQ (juce::File (library.factoryFolder).getNumberOfChildFiles (juce::File::findFiles, "*" + ParameterIds::presetExtension), 34);
    expectUnpackedAsArchived (ParameterIds::exportSettingsFileName);
    // That unpacking keeps existing files, so the edited text survives.
    EXPECT_EQ (setupFile().loadFileAsString(), "edited setup");
}

TEST_F (PreparingDataFolder, FactoryResetReplacesArchivedFilesAndKeepsOthers)
{
    // These two files have no entry in the archive, one in the user folder and one among the
    // factory presets.
    const auto userPreset = juce::File (library.userFolder).getChildFile ("Mine" + ParameterIds::presetExtension);
    const auto extraFactoryPreset = factoryPreset ("Extra");
    ASSERT_TRUE (userPreset.replaceWithText ("mine"));
    ASSERT_TRUE (extraFactoryPreset.replaceWithText ("extra"));
    ASSERT_TRUE (setupFile().replaceWithText ("edited setup"));
    ASSERT_TRUE (exportSettings().replaceWithText ("edited settings"));
    ASSERT_TRUE (defaultPreset().replaceWithText ("edited default"));

    // Replaces every archived file, edited or not. It does not empty the folders first, so files
    // of other names survive.
    library.extractAll();

    expectUnpackedAsArchived (ParameterIds::setupFileName);
    expectUnpackedAsArchived (ParameterIds::exportSettingsFileName);
    expectUnpackedAsArchived (ParameterIds::factoryFolderName + "/" + ParameterIds::defaultPresetName + ParameterIds::presetExtension);
    EXPECT_EQ (userPreset.loadFileAsString(), "mine");
    EXPECT_EQ (extraFactoryPreset.loadFileAsString(), "extra");
}
} // namespace
