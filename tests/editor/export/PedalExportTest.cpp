/*
 * Runs the export into a pedal folder on disk and compares the files and the returned result with
 * what is expected. A test writes presets, fills the two slot maps, builds a request and runs it,
 * then reads SETUP/V3.SET and KNOBS.SET back as text. The setup file is written first and the knob
 * file second, each with its own outcome in the result, so one can fail while the other is
 * written. The later tests put obstacles in the way and check that earlier files, backups and the
 * user's own data survive.
 */
#include "ExportTestSupport.h"

#include "editor/export/PedalExportWriter.h"
#include "platform/Platform.h"

#include <algorithm>

namespace
{
// Thu Dec 17 14:47:50 2026 in UTC; the header shows it in local time.
constexpr std::time_t exportTime = 1797518870;
} // namespace

// Adds the request, the paths of the four possible files and the two slot maps to the common
// fixture. VT and FX slots 0 to 21 go into exportSlots, UD slots from 22 on into userSlots.
class PedalExportToFolder : public ExportFixture
{
protected:
    // Gives a new request on each call, so a test can change the path, time, tempo or callback of
    // its own copy without touching another run. The algorithm table is only pointed to and stays
    // owned by the fixture.
    PedalExportRequest request() const
    {
        PedalExportRequest r;
        r.pedalPath = pedal.getFullPathName();
        r.dataFolder = dataFolder.getFullPathName();
        r.algorithmTable = table.get();
        r.time = exportTime;
        return r;
    }

    // The slot maps are handed over as the fixture's own members, and a run can add entries to
    // them. A test that runs twice starts the second run with what the first left there.
    PedalExportResult run (const PedalExportRequest& r) { return PedalExport::exportToPedal (r, exportSlots, userSlots); }
    PedalExportResult run() { return run (request()); }

    juce::File setupFile() const { return pedal.getChildFile (ParameterIds::setupFolderName).getChildFile (ParameterIds::setupFileName); }
    juce::File knobFile() const { return pedal.getChildFile (ParameterIds::knobsFileName); }
    juce::File setupBackup() const { return pedal.getChildFile (ParameterIds::setupFolderName).getChildFile ("V3.BAK"); }
    juce::File knobBackup() const { return pedal.getChildFile ("KNOBS.BAK"); }

    // Slots 0-21 with the 22 algorithms in order, as the shipped choices have them.
    void chooseOneSlotPerAlgorithm()
    {
        for (int32_t slot = 0; slot < ExportSlots::firstUserSlot; ++slot)
        {
            const auto name = "Algo" + juce::String (slot);
            writePreset ("Factory", name, { { "algocombo", juce::String (slot) }, { "mix", "50" } });
            // The algorithm number is given twice, in the preset file above and in the slot entry
            // here, and both have to agree for an ordinary export.
            exportSlots[slot] = entry (slot, "Factory", name, slot);
        }
    }

    // Returns the text from one #PATCH line up to the next, or an empty string when the patch is
    // missing. For the last patch no further #PATCH is found, and the cut then runs to the end of
    // the file.
    std::string patchText (const std::string& setup, int32_t patch) const
    {
        // The line break belongs to the search text: without it, patch 2 would also match the
        // start of #PATCH 20.
        const auto start = setup.find ("#PATCH " + std::to_string (patch) + "\n");
        const auto end = setup.find ("#PATCH ", start + 1);
        return start == std::string::npos ? std::string() : setup.substr (start, end - start);
    }

    ExportSlotMap exportSlots;
    ExportSlotMap userSlots;
};

// Three lines come before the first patch, which leaves 3014 lines for 22 records, or 137 a record
// on average.
TEST_F (PedalExportToFolder, TheSetupFileHas3017LinesAndReadsBackIntoTheSame22Records)
{
    chooseOneSlotPerAlgorithm();
    const auto result = run();
    ASSERT_TRUE (result.succeeded()) << result.describe();

    const auto setup = contentsOf (setupFile());
    EXPECT_EQ (std::count (setup.begin(), setup.end(), '\n'), 3017);
    EXPECT_EQ (setup.find ('\r'), std::string::npos);
    const auto lines = linesOf (setup);
    ASSERT_EQ (lines.size(), 3017u);
    // The time text brings its own line break, so one is added to the line read back before
    // comparing.
    EXPECT_EQ (lines[0] + "\n", "// Vetra III plugin export  " + Platform::localTimeText (exportTime));
    EXPECT_EQ (lines[1], "");
    EXPECT_EQ (lines[2], "#VCA_BP_VOLUME - 0.00975; BYPASS VOLUME DON'T TOUCH THIS!");
    EXPECT_EQ (lines[3], "#PATCH 0");

    AlgorithmTable readBack;
    readBack.setupFolder = setupFile().getParentDirectory().getFullPathName();
    // Defaults are set before loading, so that the values read from the file are laid over a known
    // state.
    for (auto& record : readBack.records)
        record.setDefaults();
    readBack.loadSetupFile();
    for (int32_t i = 0; i < AlgorithmTable::recordCount; ++i)
        EXPECT_EQ (readBack.writeSetupRecord (i, i), table->writeSetupRecord (i, i)) << "record " << i;
}

TEST_F (PedalExportToFolder, BothFilesCarryTheSameHeaderAndTheKnobFileOneBlockPerUsableSlot)
{
    chooseOneSlotPerAlgorithm();
    writePreset ("User", "Mine", { { "algocombo", "3" }, { "clockcombo", "2" } });
    userSlots[30] = entry (30, "User", "Mine", 3);
    // No preset file of this name is written, so slot 31 must be left out of the knob file
    // although the map has an entry for it.
    userSlots[31] = entry (31, "User", "Deleted", 3);

    auto r = request();
    r.hostTempo = 120.0;
    ASSERT_TRUE (run (r).succeeded());

    const auto knobs = contentsOf (knobFile());
    const auto header = PedalExport::headerLines (exportTime);
    EXPECT_EQ (knobs.substr (0, header.size()), header);
    EXPECT_EQ (contentsOf (setupFile()).substr (0, header.size()), header);
    EXPECT_EQ (std::count (header.begin(), header.end(), '\n'), 2);

    const auto blocks = linesOf (knobs);
    // The line occurs once in each block, so counting it counts the blocks: 22 + 1 = 23.
    EXPECT_EQ (std::count (blocks.begin(), blocks.end(), "#PotCtrl4\t0"), 23) << "22 VT and FX blocks and UD 9";
    // Slot 30 plays Sync, which is written as tap mode 1 with the host's beat: 120 / 60 = 2 beats
    // a second, and 48000 / 2 = 24000 samples.
    EXPECT_NE (knobs.find ("#Slot \t\t30\n#Algorithm \t3\n#TapMode\t1\n#TapTempo\t24000\n"), std::string::npos);
    EXPECT_EQ (knobs.find ("#Slot \t\t31\n"), std::string::npos);
}

// In the knob file #Algorithm is the number of the VT or FX slot that carries the algorithm, not
// the algorithm's own number. Algorithm 5 lies in slots 0 and 3, so the blocks of slots 0, 3 and
// 22 all say 3.
TEST_F (PedalExportToFolder, TwoVtSlotsWithOneAlgorithmBothCarryItAndPointAtTheLaterSlot)
{
    writePreset ("User", "A", { { "algocombo", "5" } });
    writePreset ("User", "B", { { "algocombo", "5" } });
    writePreset ("User", "U", { { "algocombo", "5" } });
    writePreset ("User", "Unused", { { "algocombo", "9" } });
    exportSlots[0] = entry (0, "User", "A", 5);
    exportSlots[3] = entry (3, "User", "B", 5);
    userSlots[22] = entry (22, "User", "U", 5);
    userSlots[23] = entry (23, "User", "Unused", 9);
    ASSERT_TRUE (run().succeeded());

    const auto setup = contentsOf (setupFile());
    // The first argument picks the algorithm's record and the second is the number written after
    // #PATCH.
    const auto recordFive = table->writeSetupRecord (5, 0);
    EXPECT_EQ (patchText (setup, 0), recordFive);
    EXPECT_EQ (patchText (setup, 3), table->writeSetupRecord (5, 3));
    // A slot without a preset carries the first algorithm under its own number.
    EXPECT_EQ (patchText (setup, 1), table->writeSetupRecord (0, 1));

    const auto knobs = contentsOf (knobFile());
    for (const auto* slot : { "0", "3", "22" })
        EXPECT_NE (knobs.find (std::string ("#Slot \t\t") + slot + "\n#Algorithm \t3\n"), std::string::npos) << slot;
    // Algorithm 9 is used by a UD slot only, so no patch carries it and the block falls back to 0.
    EXPECT_NE (knobs.find ("#Slot \t\t23\n#Algorithm \t0\n"), std::string::npos);
    // An empty slot still gets a patch in the setup file, but no block in the knob file.
    EXPECT_EQ (knobs.find ("#Slot \t\t1\n"), std::string::npos);

    // The lookups leave entries behind: the empty VT and FX slots now count as using algorithm 0.
    EXPECT_EQ (exportSlots.size(), 22u);
    EXPECT_EQ (exportSlots.at (7).algorithm, 0);
}

TEST_F (PedalExportToFolder, ACommaInAnAlgorithmNameIsWrittenAsAPoint)
{
    table->records[2].name = "Slow,Wide,Dark";
    writePreset ("User", "Slow, Wide", { { "algocombo", "2" } });
    exportSlots[4] = entry (4, "User", "Slow, Wide", 2);
    ASSERT_TRUE (run().succeeded());

    // The whole file is searched, so neither the header nor any other record may contain a comma.
    const auto setup = contentsOf (setupFile());
    EXPECT_EQ (setup.find (','), std::string::npos);
    EXPECT_NE (patchText (setup, 4).find (" Slow.Wide.Dark\n"), std::string::npos);
    // The preset's file name keeps its comma in the knob file; only the algorithm name in the
    // setup file is changed.
    EXPECT_NE (contentsOf (knobFile()).find ("Slow, Wide.VetraPreset\n"), std::string::npos);
}

// Covers a number above the range in a VT slot and a negative one in a UD slot. Neither makes the
// export fail; the result only lists the slots.
TEST_F (PedalExportToFolder, ASlotOutsideThePedalsAlgorithmsTakesTheFirstAndIsReported)
{
    writePreset ("User", "Edited", { { "algocombo", "40" } });
    exportSlots[2] = entry (2, "User", "Edited", 40);
    userSlots[24] = entry (24, "User", "Edited", -1);
    const auto result = run();
    ASSERT_TRUE (result.succeeded());

    EXPECT_EQ (patchText (contentsOf (setupFile()), 2), table->writeSetupRecord (0, 2));
    EXPECT_EQ (result.slotsWithUnknownAlgorithm, (std::vector<int32_t> { 2, 24 }));
    // The result holds slot numbers counted from 0, while the message counts from 1 within each
    // bank: slot 2 is VT 3, and slot 24 is UD 24 - 22 + 1 = 3.
    EXPECT_TRUE (result.describe().contains ("VT 3, UD 3")) << result.describe();
}

TEST_F (PedalExportToFolder, ExportingAgainKeepsThePreviousFilesAsBackups)
{
    chooseOneSlotPerAlgorithm();
    ASSERT_TRUE (run().succeeded());
    const auto firstSetup = contentsOf (setupFile());
    const auto firstKnobs = contentsOf (knobFile());
    // The first export finds nothing to replace, so it must not make any backup.
    EXPECT_FALSE (setupBackup().exists());
    EXPECT_FALSE (knobBackup().exists());

    // Two passes are needed: the first creates the backups, and the second has to replace backups
    // that already exist.
    for (int pass = 0; pass < 2; ++pass)
    {
        const auto previousSetup = contentsOf (setupFile());
        const auto previousKnobs = contentsOf (knobFile());
        exportSlots[0] = entry (0, "Factory", "Algo7", 7 + pass);
        auto r = request();
        // The time stands in the header of both files, so moving it by an hour makes both differ
        // from the previous export.
        r.time = exportTime + 3600 * (pass + 1);
        const auto result = run (r);
        ASSERT_TRUE (result.succeeded()) << result.describe();
        EXPECT_TRUE (result.setupFile.backedUp);
        EXPECT_TRUE (result.knobFile.backedUp);

        EXPECT_EQ (contentsOf (setupBackup()), previousSetup) << "pass " << pass;
        EXPECT_EQ (contentsOf (knobBackup()), previousKnobs) << "pass " << pass;
        EXPECT_NE (contentsOf (setupFile()), previousSetup);
        EXPECT_NE (contentsOf (knobFile()), previousKnobs);
    }
    // Only one generation is kept. After the second pass the backups hold the export of the first
    // pass, and the very first files are gone.
    EXPECT_NE (contentsOf (setupBackup()), firstSetup);
    EXPECT_NE (contentsOf (knobBackup()), firstKnobs);

    // No temporary file is left beside the written ones.
    EXPECT_EQ (pedal.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 3);
    // The pedal folder holds SETUP, KNOBS.SET and KNOBS.BAK, and SETUP holds V3.SET and V3.BAK.
    EXPECT_EQ (setupFile().getParentDirectory().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 2);
}

TEST_F (PedalExportToFolder, NothingIsWrittenWithoutAPedalFolder)
{
    chooseOneSlotPerAlgorithm();
    const auto missing = root.getChildFile ("unplugged");
    struct Case
    {
        const char* what;
        juce::String pedalPath;
        const char* said;
    };
    const Case cases[] = {
        { "no folder chosen", "", "no pedal folder is set" },
        { "a folder that is not there", missing.getFullPathName(), "cannot be found" },
        { "a folder below one that is not there", missing.getChildFile ("card").getFullPathName(), "cannot be found" },
        { "a relative path", "pedal", "cannot be found" },
    };

    // The relative path "pedal" would be taken from the working directory, so its entries are
    // counted before and after to show that nothing was created there.
    const auto before = juce::File::getCurrentWorkingDirectory().getNumberOfChildFiles (juce::File::findFilesAndDirectories);
    for (const auto& c : cases)
    {
        auto r = request();
        r.pedalPath = c.pedalPath;
        const auto result = run (r);
        EXPECT_FALSE (result.succeeded()) << c.what;
        EXPECT_TRUE (result.describe().contains (c.said)) << c.what << ": " << result.describe();
    }
    // The export must not create the pedal folder itself, or files for an unplugged pedal would
    // end up on the computer's own disk.
    EXPECT_FALSE (missing.exists());
    EXPECT_EQ (root.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 2);
    EXPECT_EQ (pedal.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
    EXPECT_EQ (juce::File::getCurrentWorkingDirectory().getNumberOfChildFiles (juce::File::findFilesAndDirectories), before);
}

TEST_F (PedalExportToFolder, ASetupFileNamedLikeTheFolderStopsOnlyTheSetupFile)
{
    chooseOneSlotPerAlgorithm();
    const auto blocker = pedal.getChildFile (ParameterIds::setupFolderName);
    // A plain file now has the name of the folder that V3.SET needs, so that folder cannot be
    // made. KNOBS.SET lies directly in the pedal folder and is not affected.
    ASSERT_TRUE (blocker.replaceWithText ("the user's own file"));

    const auto result = run();
    EXPECT_FALSE (result.succeeded());
    EXPECT_FALSE (result.setupFile.written);
    EXPECT_TRUE (result.knobFile.written);
    EXPECT_EQ (blocker.loadFileAsString(), "the user's own file");
    EXPECT_TRUE (knobFile().existsAsFile());
    const auto said = result.describe();
    EXPECT_TRUE (said.contains ("Export failed.")) << said;
    EXPECT_TRUE (said.contains ("Not written: " + setupFile().getFullPathName())) << said;
    EXPECT_TRUE (said.contains ("a file SETUP stands where its folder goes")) << said;
    EXPECT_TRUE (said.contains ("Written: " + knobFile().getFullPathName())) << said;
}

TEST_F (PedalExportToFolder, AFailedBackupKeepsTheEarlierFileAndItsBackup)
{
    chooseOneSlotPerAlgorithm();
    ASSERT_TRUE (knobFile().replaceWithText ("earlier knobs"));
    // A folder with the user's files in it stands where the backup goes.
    ASSERT_TRUE (knobBackup().getChildFile ("keep.txt").create().wasOk());

    const auto result = run();
    EXPECT_TRUE (result.setupFile.written);
    EXPECT_FALSE (result.knobFile.written);
    EXPECT_FALSE (result.knobFile.backedUp);
    // The earlier file may only be replaced once its backup is in place, so a failed backup has to
    // leave it untouched.
    EXPECT_EQ (knobFile().loadFileAsString(), "earlier knobs");
    EXPECT_TRUE (knobBackup().getChildFile ("keep.txt").existsAsFile());
    EXPECT_TRUE (result.describe().contains ("KNOBS.BAK stands where its backup goes")) << result.describe();
    // The three entries are SETUP, KNOBS.SET and the KNOBS.BAK folder; a fourth would be a
    // leftover from the failed attempt.
    EXPECT_EQ (pedal.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 3) << "no temporary file left";
}

TEST_F (PedalExportToFolder, AnEmptyFolderInTheBackupsPlaceGivesWay)
{
    chooseOneSlotPerAlgorithm();
    ASSERT_TRUE (knobFile().replaceWithText ("earlier knobs"));
    ASSERT_TRUE (knobBackup().createDirectory().wasOk());

    ASSERT_TRUE (run().succeeded());
    // The file's content is read through the backup's path, which shows that a file has taken the
    // place of the folder.
    EXPECT_EQ (knobBackup().loadFileAsString(), "earlier knobs");
}

TEST_F (PedalExportToFolder, AFolderInTheFilesPlaceIsLeftAndReported)
{
    chooseOneSlotPerAlgorithm();
    // This time the folder stands where the knob file itself belongs, and its content has to
    // survive the attempt.
    ASSERT_TRUE (knobFile().getChildFile ("inside.txt").create().wasOk());

    const auto result = run();
    EXPECT_FALSE (result.knobFile.written);
    EXPECT_TRUE (knobFile().getChildFile ("inside.txt").existsAsFile());
    EXPECT_TRUE (result.describe().contains ("could not take its place")) << result.describe();
    // SETUP and the KNOBS.SET folder are the only two entries, so the folder was not moved aside
    // as a backup either.
    EXPECT_EQ (pedal.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 2) << "no temporary file left";
}

TEST_F (PedalExportToFolder, APedalTakenAwayMidwayIsReportedAndNotMadeAgain)
{
    chooseOneSlotPerAlgorithm();
    auto r = request();
    // The callback runs between the two files, which makes it possible to remove the pedal at
    // exactly that point. It tests the name so that it acts after the setup file only.
    r.afterFileWritten = [this] (const juce::File& written)
    {
        if (written.getFileName() == ParameterIds::setupFileName)
            pedal.deleteRecursively();
    };

    const auto result = run (r);
    // The flag records that the write succeeded at the time, so it stays true although the file
    // has since gone with the folder.
    EXPECT_TRUE (result.setupFile.written);
    EXPECT_FALSE (result.knobFile.written);
    EXPECT_FALSE (result.succeeded());
    EXPECT_FALSE (pedal.exists());
    EXPECT_TRUE (result.describe().contains ("Not written: " + knobFile().getFullPathName())) << result.describe();
}

TEST_F (PedalExportToFolder, AReadOnlyPedalKeepsItsFiles)
{
    chooseOneSlotPerAlgorithm();
    ASSERT_TRUE (run().succeeded());
    const auto setup = contentsOf (setupFile());
    const auto knobs = contentsOf (knobFile());

    // Released whatever happens, or the folder could not be removed afterwards.
    struct Unwritable
    {
        explicit Unwritable (std::vector<juce::File> f) : folders (std::move (f))
        {
            // The call stands before made in the condition, so each folder is still tried after an
            // earlier one has failed.
            for (const auto& folder : folders)
                made = TestPlatform::setFolderWritable (folder, false) && made;
        }
        ~Unwritable()
        {
            for (const auto& folder : folders)
                TestPlatform::setFolderWritable (folder, true);
        }
        std::vector<juce::File> folders;
        bool made = true;
    };
    const Unwritable unwritable ({ setupFile().getParentDirectory(), pedal });
    // Some systems and accounts allow new files in spite of the setting, so creating a probe file
    // shows whether the folder really refuses them.
    if (const auto probe = pedal.getChildFile ("probe"); ! unwritable.made || probe.create().wasOk())
    {
        probe.deleteFile();
        GTEST_SKIP() << "this system cannot make a folder refuse new files";
    }

    // With another algorithm in slot 0 a successful export would change the files, so finding them
    // equal below shows that nothing was written.
    exportSlots[0] = entry (0, "Factory", "Algo7", 7);
    const auto result = run();
    EXPECT_FALSE (result.setupFile.written);
    EXPECT_FALSE (result.knobFile.written);
    EXPECT_EQ (contentsOf (setupFile()), setup);
    EXPECT_EQ (contentsOf (knobFile()), knobs);
    // The first run had nothing to back up, so a backup found here could only come from the
    // refused run.
    EXPECT_FALSE (setupBackup().exists());
    EXPECT_FALSE (knobBackup().exists());
    EXPECT_TRUE (result.describe().contains ("could not be created")) << result.describe();
}
