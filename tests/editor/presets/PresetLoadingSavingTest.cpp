/*
 * Runs the preset menu through loading and saving and checks what each action leaves behind:
 * parameter values, preset name and folder, the changed flag, the combo box's selection and the
 * messages in told. Loading tests put files in the preset folders, rebuild the menu, then choose
 * an entry by its id. Saving tests call savePresetToFile with the file a dialog would have
 * returned, and answer a replace question through the stored callback. Values are moved away from
 * the expected result before an action, so that an action without effect is noticed.
 */
#include "PresetMenuFixture.h"

#include "core/MessageLoop.h"
#include "core/state/StateTestSupport.h"

#include "editor/presets/PresetText.h"
#include "platform/TestFileFaults.h"
#include "state/StateNames.h"

#include <filesystem>
#include <map>
#include <thread>

namespace
{
using PresetLoadingAndSaving = PresetMenuFixture;

juce::String textOf (const juce::File& file) { return file.loadFileAsString(); }

// With X-MIX at 37 and a file that says 60, lock on must give 37 and lock off 60. The lock itself
// keeps its live value even where the file holds the opposite one, while freq follows the file in
// each case.
TEST_F (PresetLoadingAndSaving, MixLockKeepsXMixAndTheSwitchWhateverTheFileSays)
{
    struct Case
    {
        const char* what;
        float lock;
        float mixBefore;
        const char* fileLine;
        float expectedMix;
    };
    const Case cases[] = {
        { "locked: X-MIX stays", 1.0f, 37.0f, "", 37.0f },
        { "unlocked: X-MIX takes the file's value", 0.0f, 37.0f, "", 60.0f },
        { "locked, and the file holds mix lock off", 1.0f, 37.0f, "<PARAM id=\"mixlock\" value=\"0\"/>\n", 37.0f },
        { "unlocked, and the file holds mix lock on", 0.0f, 37.0f, "<PARAM id=\"mixlock\" value=\"1\"/>\n", 60.0f },
    };
    for (const auto& c : cases)
    {
        // Lines ended by a line feed alone, as an editor elsewhere may leave them.
        addPreset ("User", "Locked" + ParameterIds::presetExtension,
                   "<VetraIdentifier>\n" + juce::String (c.fileLine) + "<PARAM id=\"mix\" value=\"60.0\"/>\n"
                       + "<PARAM id=\"freq\" value=\"41.0\"/>\n</VetraIdentifier>\n");
        // Here the extra line comes after all the text of minimalPreset, whereas the file above
        // has it ahead of the mix line. Both files are held to the same expected X-MIX.
        addPreset ("User", "Crlf" + ParameterIds::presetExtension, minimalPreset (42.0f) + c.fileLine);
        menu.rebuildPresetMenu();

        // The two files carry different freq values, 41 and 42, so the value found after loading
        // also shows which file was read.
        for (const auto& [name, freq] : { std::pair<const char*, float> { "Locked", 41.0f }, { "Crlf", 42.0f } })
        {
            setPlainValue (processor, ParameterIds::mixlock, c.lock);
            setPlainValue (processor, ParameterIds::mix, c.mixBefore);
            // Neither 10 nor a raised changed flag can be the result of a successful load, so both
            // checks below would catch a load that did nothing.
            setPlainValue (processor, ParameterIds::freq, 10.0f);
            processor.presetChanged = 1;

            choose (idOf (name, "User"));

            EXPECT_EQ (plain (ParameterIds::mix), c.expectedMix) << c.what << " " << name;
            EXPECT_EQ (plain (ParameterIds::mixlock), c.lock) << c.what << " " << name;
            EXPECT_EQ (plain (ParameterIds::freq), freq) << c.what << " " << name;
            EXPECT_EQ (processor.presetName, name);
            EXPECT_EQ (processor.presetFolder, "User");
            EXPECT_EQ (processor.presetChanged.load(), 0);
            EXPECT_EQ (combo.getSelectedId(), idOf (name, "User"));
        }
    }
    // told is not cleared in between, so this covers all eight loads.
    EXPECT_TRUE (told.isEmpty());
}

// A preset sets what it holds and leaves the rest: the triggers' values in it are no presses.
// RANDOMIZE would move the knobs named before it, RESET LFO and (in Tap mode) TAP would restart the
// oscillators, and TAP would measure the user's next tap from the load.
TEST_F (PresetLoadingAndSaving, ThePresetsTriggerValuesAreNoPresses)
{
    const juce::StringArray triggers { ParameterIds::ramdomBtn, ParameterIds::resetlfo, ParameterIds::tap };
    for (const float live : { 0.0f, 1.0f })
    {
        // The file holds the opposite of the live value, so loading flips each trigger: from 0 to
        // 1 in the first round and from 1 to 0 in the second. Equal values would be no change and
        // would prove nothing.
        const float inFile = 1.0f - live;
        juce::String text = "<VetraIdentifier>\n<PARAM id=\"freq\" value=\"41.0\"/>\n";
        for (const auto& trigger : triggers)
            text << "<PARAM id=\"" << trigger << "\" value=\"" << juce::String ((int) inFile) << "\"/>\n";
        addPreset ("User", "Trigger" + ParameterIds::presetExtension, text + "</VetraIdentifier>\n");
        menu.rebuildPresetMenu();
        setPlainValue (processor, ParameterIds::clockcombo, (float) clockTap);
        for (const auto& trigger : triggers)
            setPlainValue (processor, trigger, live);
        setPlainValue (processor, ParameterIds::freq, 10.0f);
        // Setting the triggers above can itself ask for a randomize and a restart. Both are served
        // here, before the snapshot, so that a request found pending after the load can only come
        // from the load.
        processor.manager.serveRandomizeRequest();
        playAMomentOfSilence (processor); // serves the restart that setting the live values asked for
        ASSERT_FALSE (processor.manager.dspCore.controlStage.restartPending());
        // Read after the setup has written the TAP parameter, so a tap measured there does not
        // count against the load.
        const auto lastTap = processor.manager.lastTap.load();
        std::map<juce::String, float> before;
        for (auto* each : processor.getParameters())
        {
            // The parameter ID is reached through RangedAudioParameter; a parameter of another
            // kind would make this cast throw and fail the test.
            const auto id = dynamic_cast<juce::RangedAudioParameter&> (*each).getParameterID();
            before[id] = plain (id);
        }

        choose (idOf ("Trigger", "User"));

        for (const auto& [id, value] : before)
        {
            // Triggers take the file's value, freq takes 41, and every other parameter keeps what
            // it had, because the file names only these four.
            const float expected = triggers.contains (id) ? inFile : id == ParameterIds::freq ? 41.0f : value;
            EXPECT_EQ (plain (id), expected) << id << ", triggers " << live << " before";
        }
        EXPECT_FALSE (processor.manager.randomizePending());
        EXPECT_FALSE (processor.manager.dspCore.controlStage.restartPending());
        EXPECT_EQ (processor.manager.lastTap.load(), lastTap);
    }
    EXPECT_TRUE (told.isEmpty());
}

// A press of RANDOMIZE from a host's thread that the message thread has not served yet gives way
// to a preset chosen after it: the preset's values stay.
TEST_F (PresetLoadingAndSaving, APresetLoadSupersedesAPressNotYetServed)
{
    addPreset ("User", "Chosen" + ParameterIds::presetExtension);
    menu.rebuildPresetMenu();
    setPlainValue (processor, ParameterIds::mixlock, 0.0f);
    // A change in either direction counts as a press: each round has to find a request pending,
    // first for the change to 1, then for the one to 0.
    for (const float pressed : { 1.0f, 0.0f })
    {
        // The press must not come from the message thread. Joining at once makes the order
        // certain: the request is in place before the preset is chosen, and no message has been
        // pumped to serve it.
        std::thread ([&] { setPlainValue (processor, ParameterIds::ramdomBtn, pressed); }).join();
        ASSERT_TRUE (processor.manager.randomizePending());
        choose (idOf ("Chosen", "User"));
        const auto loaded = parameterValues();
        EXPECT_EQ (plain (ParameterIds::freq), 40.0f);

        // Gives a request that survived the load its chance to run. Without pumping, the
        // comparison would pass even if randomizing were still to come.
        MessageLoop::pumpMessages (200);
        EXPECT_EQ (parameterValues(), loaded) << "pressed to " << pressed;
        EXPECT_EQ (processor.presetChanged.load(), 0);
    }
}

// Each case starts from a menu that lists a valid Bad preset, with Good loaded, and only then
// spoils the file. The menu therefore still offers an entry whose file has changed behind it.
TEST_F (PresetLoadingAndSaving, APresetThatCannotBeLoadedChangesNothingAndSaysWhich)
{
    addPreset ("User", "Good" + ParameterIds::presetExtension);
    const auto bad = folder ("User").getChildFile ("Bad" + ParameterIds::presetExtension);

    struct Case
    {
        const char* what;
        // Runs after the menu is built, and replaces or removes the file that the menu already
        // lists.
        std::function<void()> make;
        const char* message;
    };
    const Case cases[] = {
        { "empty", [&] { bad.replaceWithText ({}); }, "could not be loaded" },
        { "binary", [&] { const char bytes[] = { 0, 1, '\xff', '\xfe', 0, '<', 2 }; bad.replaceWithData (bytes, sizeof (bytes)); },
          "could not be loaded" },
        { "another root", [&] { bad.replaceWithText ("<OtherRoot><PARAM id=\"freq\" value=\"1\"/></OtherRoot>"); },
          "could not be loaded" },
        { "no XML", [&] { bad.replaceWithText ("freq = 1"); }, "could not be loaded" },
        { "cut off", [&] { bad.replaceWithText ("<VetraIdentifier><PARAM id=\"freq\" value=\"1\"/>"); }, "could not be loaded" },
        { "100 MB",
          [&]
          {
              // The file starts as a valid preset, so what makes it unloadable is only what the
              // growth adds.
              bad.replaceWithText (minimalPreset());
              // resize_file fills the added part with zeros. The path goes through u8path because
              // toStdString gives UTF-8, which a plain path constructor need not assume.
              std::filesystem::resize_file (std::filesystem::u8path (bad.getFullPathName().toStdString()), 100 * 1024 * 1024);
          },
          "could not be loaded" },
        { "a mix line too long to rewrite under mix lock",
          [&] { bad.replaceWithText ("<VetraIdentifier>\r\n<PARAM id=\"mix\" value=\"1\" x=\"" + juce::String::repeatedString ("x", 1000)
                                     + "\"/>\r\n</VetraIdentifier>\r\n"); },
          "could not be loaded" },
        { "deleted after the menu was built", [&] { bad.deleteFile(); }, "is gone" },
        { "a folder in its place", [&] { bad.deleteFile(); bad.createDirectory(); }, "is gone" },
    };

    for (const auto& c : cases)
    {
        // Removes a file or a folder alike, so the cases can stand in any order.
        bad.deleteRecursively();
        bad.replaceWithText (minimalPreset());
        menu.rebuildPresetMenu();
        // The case with the overlong mix line depends on the lock being on; the others run under
        // it too.
        setPlainValue (processor, ParameterIds::mixlock, 1.0f);
        choose (idOf ("Good", "User"));
        // Moves freq off Good's value and lowers the flag by hand. A failed load that fell back to
        // reloading Good would then show up as a changed freq.
        setPlainValue (processor, ParameterIds::freq, 10.0f);
        processor.presetChanged = 0;
        const auto before = parameterValues();
        // Cleared last, so that the single message expected below belongs to the failed load.
        told.clear();

        c.make();
        choose (idOf ("Bad", "User"));

        EXPECT_EQ (parameterValues(), before) << c.what;
        EXPECT_EQ (processor.presetName, "Good") << c.what;
        EXPECT_EQ (processor.presetFolder, "User") << c.what;
        EXPECT_EQ (processor.presetChanged.load(), 0) << c.what;
        // Choosing Bad moved the selection, so the menu has to put it back on the preset that is
        // still in effect.
        EXPECT_EQ (combo.getSelectedId(), idOf ("Good", "User")) << c.what;
        ASSERT_EQ (told.size(), 1) << c.what;
        EXPECT_TRUE (told[0].contains ("Bad" + ParameterIds::presetExtension)) << c.what;
        EXPECT_TRUE (told[0].contains (c.message)) << c.what << ": " << told[0];
    }
    // The last case leaves a folder under the preset's name.
    bad.deleteRecursively();
}

TEST_F (PresetLoadingAndSaving, EveryFactoryPresetLoadsAndPlaysFiniteBoundedSound)
{
    menu.rebuildPresetMenu();
    // The block size matches the buffer that is passed to processBlock below.
    processor.prepareToPlay (48000.0, 512);
    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;

    int loaded = 0;
    for (const auto& record : folders)
    {
        for (int i = 0; i < record.presetNames.size(); ++i)
        {
            // An entry's id is its folder's base id plus its position, so the third preset of a
            // folder is baseId + 2.
            const auto id = (record.baseId == PresetMenuIds::userBase ? PresetMenuIds::userBase : record.baseId) + i;
            processor.presetChanged = 1;
            choose (id);
            // Stops here if another preset was loaded, since the sound below would then be
            // credited to the wrong name.
            ASSERT_EQ (processor.presetName, record.presetNames[i]);
            ASSERT_EQ (processor.presetChanged.load(), 0) << record.presetNames[i];
            ++loaded;

            // Long enough for the algorithm switch to fade out, prepare and fade in again.
            float peak = 0.0f;
            // 20 blocks of 512 samples are 10240 samples, about 213 ms at 48 kHz.
            for (int block = 0; block < 20; ++block)
            {
                // processBlock leaves its output in the buffer, so the input is written anew for
                // each block. It is a sine of about 440 Hz at half scale; block * 512 + s carries
                // its phase across block borders without a click.
                for (int ch = 0; ch < 2; ++ch)
                    for (int s = 0; s < buffer.getNumSamples(); ++s)
                        buffer.setSample (ch, s, 0.5f * std::sin (0.0576f * static_cast<float> (block * 512 + s)));
                processor.processBlock (buffer, midi);
                for (int ch = 0; ch < 2; ++ch)
                    for (int s = 0; s < buffer.getNumSamples(); ++s)
                    {
                        const auto x = buffer.getSample (ch, s);
                        // Has to come before the peak: std::max (peak, x) keeps peak when x is not
                        // a number, so the bound below would not notice one.
                        ASSERT_TRUE (std::isfinite (x)) << record.folderName << "/" << record.presetNames[i];
                        peak = std::max (peak, std::abs (x));
                    }
            }
            // The limit is eight times the input's amplitude: room for a loud preset, but not for
            // feedback that runs away.
            EXPECT_LT (peak, 4.0f) << record.folderName << "/" << record.presetNames[i];
        }
    }
    // Without this count the test would pass on empty folders, as the loops would have nothing to
    // check.
    EXPECT_EQ (loaded, 34 + 5 + 50);
    EXPECT_TRUE (told.isEmpty());
}

TEST_F (PresetLoadingAndSaving, ASavedPresetHoldsTheSoundButNotTheSession)
{
    // The tail of this name, "pass the width", is among the texts that must be absent. If the
    // element is wrapped over several lines and only its first line is removed, the rest is found.
    processor.presetName = "A preset name long enough that its element's attributes pass the width of a line";
    processor.presetFolder = "User";
    juce::MemoryBlock state;
    processor.getStateInformation (state);
    // A child that is no part of the sound; it must not reach the preset text.
    processor.parameters.state.appendChild (juce::ValueTree ("settings").setProperty ("a", 1, nullptr), nullptr);
    // The tapped rate is not a parameter but belongs to the sound, so it is expected in the text
    // as the clock element's tap value.
    processor.manager.engineInputs.tapRate = 3.5f;

    const auto text = PresetText::createPresetText (processor);
    ASSERT_TRUE (text.has_value());
    for (auto* absent : { "mixlock", "<editor", "<preset", "<settings", "subdir", "pass the width" })
        EXPECT_FALSE (text->contains (absent)) << absent;
    EXPECT_TRUE (text->contains ("<clock tap=\"3.5\"/>"));
    EXPECT_TRUE (text->contains ("<monoIn"));
    EXPECT_TRUE (text->startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<VetraIdentifier>\r\n"));
    EXPECT_TRUE (text->endsWith ("</VetraIdentifier>\r\n"));

    // Parsing shows that the text is still well-formed after the session's parts are left out.
    const auto xml = juce::parseXML (*text);
    ASSERT_NE (xml, nullptr);
    int parameters = 0;
    for (auto* child : xml->getChildWithTagNameIterator ("PARAM"))
        parameters += child->getStringAttribute ("id") != ParameterIds::mixlock ? 1 : 0;
    // One less than the processor has, because mix lock is the one parameter a preset does not
    // carry.
    EXPECT_EQ (parameters, processor.getParameters().size() - 1);
}

TEST_F (PresetLoadingAndSaving, SavingWritesWhereTheUserPointedWithTheExtension)
{
    const auto user = folder ("User");
    const auto outside = home.folder.getChildFile ("Elsewhere");
    ASSERT_TRUE (outside.createDirectory());
    menu.rebuildPresetMenu();

    struct Case
    {
        const char* what;
        juce::File chosen;
        juce::File written;
        const char* name;
        const char* folder;
        // Whether the saved file lies in a folder the menu shows; this decides the expected
        // selection and changed flag.
        bool listed;
    };
    // The dot in "v1.2 Lead" must not be taken for the start of an extension: the file becomes
    // "v1.2 Lead.VetraPreset", not "v1.VetraPreset".
    const Case cases[] = {
        { "a name without the extension", user.getChildFile ("Pad"), user.getChildFile ("Pad.VetraPreset"), "Pad", "User", true },
        { "a name with the extension", user.getChildFile ("Lead.VetraPreset"), user.getChildFile ("Lead.VetraPreset"), "Lead", "User", true },
        { "dots in the name", user.getChildFile ("v1.2 Lead"), user.getChildFile ("v1.2 Lead.VetraPreset"), "v1.2 Lead", "User", true },
        { "spaces and letters beyond ASCII", user.getChildFile (juce::String::fromUTF8 ("Gro\xc3\x9f Raum")),
          user.getChildFile (juce::String::fromUTF8 ("Gro\xc3\x9f Raum.VetraPreset")), "Gro\xc3\x9f Raum", "User", true },
        { "a folder outside the data folder", outside.getChildFile ("Far"), outside.getChildFile ("Far.VetraPreset"), "Far",
          "Elsewhere", false },
    };
    for (const auto& c : cases)
    {
        processor.presetChanged = 1;
        told.clear();
        menu.savePresetToFile (c.chosen);

        EXPECT_TRUE (c.written.existsAsFile()) << c.what;
        // The names hold UTF-8 bytes, where c3 9f is a single letter, so they are converted
        // explicitly; juce::String's plain constructor expects ASCII.
        EXPECT_EQ (processor.presetName, juce::String::fromUTF8 (c.name)) << c.what;
        EXPECT_EQ (processor.presetFolder, c.folder) << c.what;
        EXPECT_TRUE (told.isEmpty()) << c.what;
        if (c.listed)
        {
            // The test does not rebuild the menu after saving, so the new entry must already be
            // listed by the save itself.
            EXPECT_EQ (combo.getSelectedId(), idOf (juce::String::fromUTF8 (c.name), "User")) << c.what;
            // The comparison above would also hold if both sides were 0, that is, if nothing was
            // found and nothing selected.
            EXPECT_GE (combo.getSelectedId(), 100) << c.what;
            EXPECT_EQ (processor.presetChanged.load(), 0) << c.what;
        }
        else
        {
            // 0 is the combo box's id for no selection.
            EXPECT_EQ (combo.getSelectedId(), 0) << c.what;
            EXPECT_EQ (processor.presetChanged.load(), 1) << c.what << ": shown as changed, being in no menu folder";
        }
        // Nothing but the preset is left beside it.
        EXPECT_EQ (c.written.getParentDirectory().findChildFiles (juce::File::findFiles, false, ".*").size(), 0) << c.what;
    }

    // The saved file loads back.
    setPlainValue (processor, ParameterIds::freq, 55.0f);
    menu.savePresetToFile (user.getChildFile ("Back"));
    // Moves the live value away from the saved 55, so that only the file can bring it back.
    setPlainValue (processor, ParameterIds::freq, 10.0f);
    choose (idOf ("Back", "User"));
    EXPECT_EQ (plain (ParameterIds::freq), 55.0f);
}

TEST_F (PresetLoadingAndSaving, CancellingOrFailingToSaveKeepsEverythingAndTellsOfTheFailure)
{
    addPreset ("User", "Kept" + ParameterIds::presetExtension, "old content");
    menu.rebuildPresetMenu();
    processor.presetName = "00_Solar_Winds";
    processor.presetFolder = "Factory";
    processor.presetChanged = 0;
    menu.syncPresetCombo();
    // The entry that each failed or cancelled save has to return to.
    const auto current = combo.getSelectedId();
    const auto user = folder ("User");
    ASSERT_TRUE (user.getChildFile ("Folder" + ParameterIds::presetExtension).createDirectory());

    struct Case
    {
        const char* what;
        juce::File chosen;
        bool toldOfIt;
    };
    // An empty File stands for a cancelled dialog, which is no failure and brings no message. The
    // 300 letters exceed the 255 that common file systems allow in a name.
    const Case cases[] = {
        { "cancelled", juce::File(), false },
        { "a folder where the file is expected", user.getChildFile ("Folder" + ParameterIds::presetExtension), true },
        { "a name longer than the file system takes", user.getChildFile (juce::String::repeatedString ("n", 300)), true },
    };
    for (const auto& c : cases)
    {
        told.clear();
        const auto filesBefore = user.findChildFiles (juce::File::findFilesAndDirectories, false).size();
        // Puts the combo box where the user's click on the save entry leaves it. No notification
        // is sent, so the menu does not react to the selection itself and the test calls the save
        // directly.
        combo.setSelectedId (PresetMenuIds::saveAs, juce::dontSendNotification);

        menu.savePresetToFile (c.chosen);

        EXPECT_EQ (processor.presetName, "00_Solar_Winds") << c.what;
        EXPECT_EQ (processor.presetFolder, "Factory") << c.what;
        EXPECT_EQ (combo.getSelectedId(), current) << c.what;
        EXPECT_EQ (told.size(), c.toldOfIt ? 1 : 0) << c.what;
        EXPECT_EQ (user.findChildFiles (juce::File::findFilesAndDirectories, false).size(), filesBefore) << c.what;
    }

    // A write that fails half way over an existing preset leaves the old one whole.
    const TestPlatform::ScopedFileSizeLimit limit (8);
    // The limit begins after the loop, so it does not affect the cases above, and lasts to the end
    // of the test. Where it cannot be set, the rest is skipped.
    if (! limit.isActive())
        GTEST_SKIP() << "this system cannot make a write fail";
    told.clear();
    // The name already carries the extension, so no replace question comes between this call and
    // the write.
    menu.savePresetToFile (user.getChildFile ("Kept.VetraPreset"));
    EXPECT_EQ (textOf (user.getChildFile ("Kept.VetraPreset")), "old content");
    EXPECT_EQ (told.size(), 1);
    // The pattern finds names that begin with a dot.
    EXPECT_EQ (user.findChildFiles (juce::File::findFiles, false, ".*").size(), 0) << "no temporary file is left";
    EXPECT_EQ (processor.presetName, "00_Solar_Winds");
}

// The user typed "Pad", which does not exist, so a file dialog has no reason to ask. Adding the
// extension leads to Pad.VetraPreset, which does exist, and the menu has to ask about that file
// itself.
TEST_F (PresetLoadingAndSaving, AddingTheExtensionDoesNotReplaceAnotherPresetWithoutAsking)
{
    const auto existing = addPreset ("User", "Pad" + ParameterIds::presetExtension, "old content");
    const auto typed = folder ("User").getChildFile ("Pad");

    // Refusing comes first because it leaves the old content in place for the second round; after
    // a replacement the check for "old content" would fail.
    for (const auto replace : { false, true })
    {
        menu.rebuildPresetMenu();
        processor.presetName = "00_Solar_Winds";
        processor.presetFolder = "Factory";
        processor.presetChanged = 0;
        menu.syncPresetCombo();
        // Emptied in each round, so that a callback found after the save was stored by that save.
        answer = nullptr;

        menu.savePresetToFile (typed);

        // The question waits for its answer; until then nothing is written.
        ASSERT_NE (answer, nullptr) << replace;
        EXPECT_EQ (askedAbout, existing) << replace;
        EXPECT_EQ (textOf (existing), "old content") << replace;

        // Calling the stored function plays the user's reply: true writes the preset, false leaves
        // file, name and selection as they were.
        answer (replace);
        EXPECT_EQ (textOf (existing).contains ("<VetraIdentifier>"), replace) << replace;
        EXPECT_EQ (processor.presetName, replace ? "Pad" : "00_Solar_Winds") << replace;
        // 100 is the entry of Pad in User, 1000000 that of 00_Solar_Winds in Factory.
        EXPECT_EQ (combo.getSelectedId(), replace ? 100 : 1000000) << replace;
    }

    // The name as typed with the extension asks nothing more: the dialog has asked already.
    answer = nullptr;
    menu.savePresetToFile (existing);
    EXPECT_EQ (answer, nullptr);
}

TEST_F (PresetLoadingAndSaving, TheSaveDialogOpensInUserWithTheCurrentName)
{
    struct Case
    {
        const char* what;
        const char* presetName;
        const char* proposed;
    };
    // The path separators are dropped and the dots stay, so "../../elsewhere/x" becomes the single
    // file name "....elsewherex" and the proposal remains inside User.
    const Case cases[] = {
        { "a factory preset", "00_Solar_Winds", "00_Solar_Winds" },
        { "a restored name that holds a path", "../../elsewhere/x", "....elsewherex" },
    };
    for (const auto& c : cases)
    {
        processor.presetName = c.presetName;
        processor.presetFolder = "Factory";
        menu.rebuildPresetMenu();
        menu.syncPresetCombo();
        // Deleted after the menu is built, so the folder can only be back if prepareSaveDialog
        // creates it.
        ASSERT_TRUE (folder ("User").deleteRecursively());

        const auto proposed = menu.prepareSaveDialog();

        EXPECT_TRUE (folder ("User").isDirectory()) << c.what << ": the data folder is prepared first";
        EXPECT_EQ (proposed.getParentDirectory(), folder ("User")) << c.what;
        EXPECT_EQ (proposed.getFileName(), c.proposed) << c.what;
    }
}
} // namespace

// A preset whose value is no finite number, given twice: the knob keeps its value, the sound stays
// finite, and the next preset sets every parameter exactly as it does on a fresh instance.
TEST_F (PresetLoadingAndSaving, AValueThatIsNoFiniteNumberKeepsTheKnobAndTheNextPresetSetsAll)
{
    // The attributes given twice cover a reader that stops at the first value as well as one that
    // goes on. For mix, the usable 20 after "-nan" must not be taken either: the knob stays at 73.
    addPreset ("User", "NotANumber" + ParameterIds::presetExtension,
               "<VetraIdentifier><PARAM id=\"vol\" value=\"nan\" value=\"nan\"/>"
               "<PARAM id=\"freq\" value=\"inf\"/><PARAM id=\"mix\" value=\"-nan\" value=\"20\"/></VetraIdentifier>");
    addPreset ("User", "Whole" + ParameterIds::presetExtension,
               juce::File (VETRA_TEST_DATA_DIR).getChildFile ("state/saved-state.xml").loadFileAsString());
    menu.rebuildPresetMenu();

    choose (idOf ("Whole", "User"));
    // The reference is taken before the faulty preset has been loaded, so it shows what Whole
    // gives on an instance that has not met such values.
    const auto whole = parameterValues();

    setParametersToDefaults (processor);
    // These three are the values the knobs must still hold after the load; they are set after the
    // reset to defaults, which would otherwise overwrite them.
    setPlainValue (processor, ParameterIds::vol, 1.5f);
    setPlainValue (processor, ParameterIds::freq, 30.0f);
    setPlainValue (processor, ParameterIds::mix, 73.0f);
    choose (idOf ("NotANumber", "User"));
    EXPECT_EQ (processor.presetName, "NotANumber");
    EXPECT_EQ (plain (ParameterIds::vol), 1.5f);
    EXPECT_EQ (plain (ParameterIds::freq), 30.0f);
    EXPECT_EQ (plain (ParameterIds::mix), 73.0f);
    EXPECT_TRUE (StateTest::playsFinite (processor));

    choose (idOf ("Whole", "User"));
    // Compares all parameters, not just the three named by the faulty preset, so anything it left
    // behind elsewhere shows too.
    EXPECT_EQ (parameterValues(), whole);
    EXPECT_TRUE (StateTest::playsFinite (processor));
}
