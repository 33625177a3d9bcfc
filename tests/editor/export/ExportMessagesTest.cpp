/*
 * Checks what the export window tells the user: which label carries a message, its wording, when
 * it goes away, and whether it can be read whole. The tests open a view on the fixture's data
 * folder, call its button handlers and choice functions directly, and read the labels straight
 * afterwards. Those about saving also compare the settings file and its backup on disk, because
 * the wording promises what happened to them. Views opened in one test share these files, so the
 * order of deleting, writing, opening and saving decides what each view finds.
 */
#include "ExportViewTestSupport.h"

#include "library/BoundedFileRead.h"
#include "platform/TestUserFolders.h"

#include <map>
#include <optional>
#include <string>

namespace
{
// Counts user slots from 0, while the messages count from 1: userSlot (4) is reported as "UD 5".
// In the settings file the same slots go on from the others, so combo index 32 is userSlot (10),
// or "UD 11".
int32_t userSlot (int n) { return ExportSlots::firstUserSlot + n; }

// Compared as whole strings, so a change of wording in the window has to be made here too.
const juce::String unreadableNotice { "Saved settings unreadable. A save keeps the file as vetraExportSettings.BAK." };
const juce::String savedKeepingTheUnreadable { "Export settings saved. The unreadable file is kept as vetraExportSettings.BAK." };

// The length is passed along so that zero bytes survive. An unreadable file and an empty one both
// give an empty string, which fails a comparison with the non-empty contents expected in these
// tests.
std::string bytesOf (const juce::File& file)
{
    juce::MemoryBlock data;
    if (! BoundedFileRead::readDataFile (file, data))
        return {};
    return { static_cast<const char*> (data.getData()), data.getSize() };
}

// Whether a label shows all of its text as the framework lays it out: no line cut short, and no
// word broken across two lines.
bool showsWholeText (const juce::Label& label)
{
    // Repeats the label's own layout with its border, font, justification and smallest horizontal
    // scale. The number of lines is what fits the height, for example 2 for a height of 30 and a
    // font of 14, and at least 1 when the font is taller than the area.
    const auto area = label.getBorderSize().subtractedFrom (label.getLocalBounds()).toFloat();
    const auto font = label.getFont();
    juce::GlyphArrangement glyphs;
    glyphs.addFittedText (font, label.getText(), area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                          label.getJustificationType(), std::max (1, static_cast<int> (area.getHeight() / font.getHeight())),
                          label.getMinimumHorizontalScale());
    // Glyphs with the same baseline form a line, and the map's ordering puts the lines from top to
    // bottom.
    std::map<float, juce::String> lines;
    for (int i = 0; i < glyphs.getNumGlyphs(); ++i)
        lines[glyphs.getGlyph (i).getBaselineY()] += juce::String::charToString (glyphs.getGlyph (i).getCharacter());
    juce::StringArray shown;
    for (const auto& [baseline, line] : lines)
        shown.add (line.trim());
    // Lines are joined by one space, so text that was cut differs from the label's, and so does a
    // broken word: "set" above "tings" would read "set tings".
    return shown.joinIntoString (" ") == label.getText();
}

// A message read whole beside its control at the window's smallest size as at its largest.
void expectWholeAtEverySize (ComponentForExportAlgorythms& view, const juce::Label& message)
{
    // The view is left at its design size, whatever size it had before.
    for (const auto size : { juce::Point<int> (ComponentForExportAlgorythms::minimumWidth, ComponentForExportAlgorythms::minimumHeight),
                             juce::Point<int> (ComponentForExportAlgorythms::designWidth, ComponentForExportAlgorythms::designHeight) })
    {
        view.setSize (size.x, size.y);
        EXPECT_TRUE (showsWholeText (message)) << message.getText() << " at " << size.toString();
    }
}

// The gap between a message and the control it reports on, and whether it lies in that control's
// column: directly below it, or beside it on its row.
bool liesNextTo (const juce::Component& message, const juce::Component& control)
{
    // A negative gap means the two overlap in that direction and is refused. With the control's
    // bottom at 100, a message starting at 112 passes and one at 113 does not; beside the control
    // the limit is 30. Columns and rows must truly overlap, as touching edges do not count.
    const auto below = message.getY() - control.getBottom();
    const bool sameColumn = message.getX() < control.getRight() && control.getX() < message.getRight();
    const auto beside = message.getX() - control.getRight();
    const bool sameRow = message.getY() < control.getBottom() && control.getY() < message.getBottom();
    return (sameColumn && below >= 0 && below <= 12) || (sameRow && beside >= 0 && beside <= 30);
}
} // namespace

TEST_F (ExportView, EachMessageStandsNextToTheControlWhoseActionItReports)
{
    removeSettingsFile();
    const auto view = open();
    for (const auto size : { juce::Point<int> (880, 960), juce::Point<int> (586, 640) })
    {
        view->setSize (size.x, size.y);
        struct Case
        {
            const char* what;
            // References to the view's own components, so the bounds are those laid out by the
            // setSize call just above.
            const juce::Component& message;
            const juce::Component& control;
        };
        const Case cases[] = {
            { "the path's problem under the path", view->pathMessage, view->pathLabel },
            { "the export's result under its button", view->exportMessage, view->exportButton },
            { "the save's result under its button", view->saveMessage, view->saveSettingsButton },
            { "the user bank's clearings under its last row", view->userBankMessage, view->slotCombos[32] },
        };
        for (const auto& c : cases)
            EXPECT_TRUE (liesNextTo (c.message, c.control))
                << c.what << " at " << size.toString() << ": " << c.message.getBounds().toString() << " vs " << c.control.getBounds().toString();
    }

    // Calling the handler runs the save at once, without a mouse event, so the label can be read
    // on the next line.
    view->saveSettingsButton.onClick();
    EXPECT_EQ (view->saveMessage.getText(), "Export settings saved.");
    EXPECT_EQ (view->exportMessage.getText(), "") << "not under the Export button";
}

TEST_F (ExportView, APathMessageGoesWhenAFolderIsChosenAndAnExportThereSaysWhatItDid)
{
    const auto view = open();
    view->exportButton.onClick();
    EXPECT_EQ (view->pathMessage.getText(), "Nothing exported: no pedal folder is set.");
    EXPECT_EQ (view->exportMessage.getText(), "");

    // This only forms a path; the folder does not exist yet. Choosing it clears the message all
    // the same, and its absence is noticed at the export.
    const auto unplugged = home.folder.getChildFile ("unplugged");
    view->pedalPathChosen (juce::Array<juce::File> { unplugged });
    EXPECT_EQ (view->pathMessage.getText(), "") << "a folder is set now";
    view->exportToPedal();
    EXPECT_TRUE (view->pathMessage.getText().contains ("cannot be found")) << view->pathMessage.getText();

    // A cancelled choice changes nothing, so the message stays.
    view->pedalPathChosen (juce::Array<juce::File> {});
    EXPECT_TRUE (view->pathMessage.getText().contains ("cannot be found"));

    ASSERT_TRUE (unplugged.createDirectory().wasOk());
    view->exportToPedal();
    EXPECT_EQ (view->pathMessage.getText(), "") << "the folder is there now";
    EXPECT_TRUE (view->exportMessage.getText().startsWith ("Export done.")) << view->exportMessage.getText();

    // The pedal goes: the result of the earlier export gives way to the path's problem.
    ASSERT_TRUE (unplugged.deleteRecursively());
    view->exportToPedal();
    EXPECT_TRUE (view->pathMessage.getText().contains ("cannot be found"));
    EXPECT_EQ (view->exportMessage.getText(), "");
}

TEST_F (ExportView, ResultsGoWhenTheChoicesTheyDescribeChange)
{
    const auto pedal = home.folder.getChildFile ("pedal");
    ASSERT_TRUE (pedal.createDirectory().wasOk());
    const auto view = open();
    const auto flanger = idOf ("Factory", "12_Flanger");

    struct Case
    {
        const char* what;
        // The changes capture the view by reference, which is fine as they run within this test.
        std::function<void()> change;
    };
    // The pedal folder case hands in the folder that is already set, so the act of choosing must
    // clear the results even when the path stays the same.
    const Case cases[] = {
        { "a slot's choice", [&] { choose (*view, 4, flanger); } },
        { "a user-bank slot's choice", [&] { choose (*view, userSlot (2), flanger); } },
        { "another pedal folder", [&] { view->pedalPathChosen (juce::Array<juce::File> { pedal }); } },
        { "the factory choices", [&] { view->factoryDefaultsButton.onClick(); } },
    };
    for (const auto& c : cases)
    {
        // Sets the folder again and produces both results for each case, whatever the case before
        // changed. The assertions below make sure there is something to clear; otherwise an empty
        // label afterwards would prove nothing.
        view->pedalPathChosen (juce::Array<juce::File> { pedal });
        view->exportButton.onClick();
        view->saveSettingsButton.onClick();
        ASSERT_TRUE (view->exportMessage.getText().startsWith ("Export done.")) << c.what;
        ASSERT_EQ (view->saveMessage.getText(), "Export settings saved.") << c.what;

        c.change();
        EXPECT_EQ (view->exportMessage.getText(), "") << c.what;
        EXPECT_EQ (view->saveMessage.getText(), "") << c.what;
    }

    // A failed save is replaced by the next one's outcome.
    const auto settings = owner.dataFile (ParameterIds::exportSettingsFileName);
    // A folder in the file's place makes the save fail. It appears after the window opened, and
    // the message expected here differs from the one for a window that met the folder at its
    // opening.
    ASSERT_TRUE (settings.deleteFile() && settings.createDirectory().wasOk());
    view->saveSettingsButton.onClick();
    EXPECT_TRUE (view->saveMessage.getText().startsWith ("The export settings could not be saved")) << view->saveMessage.getText();
    ASSERT_TRUE (settings.deleteRecursively());
    view->saveSettingsButton.onClick();
    EXPECT_EQ (view->saveMessage.getText(), "Export settings saved.");
}

TEST_F (ExportView, AUserSlotClearedByTheBankRuleIsNamedWithTheReasonUntilItIsChosenAgain)
{
    const auto view = openWithoutSettingsAndAUserChorus();
    const auto chorus = idOf ("Factory", "11_Chorus");
    const auto flanger = idOf ("Factory", "12_Flanger");
    // The messages give the algorithm's name from the table, not the name of the chosen entry, so
    // the expected text is built from it.
    const auto chorusName = owner.table.getAlgorithmNames()[chorusAlgorithm];

    // Slot 3 has to come first: the user slots below may hold something that uses the chorus
    // algorithm only while a VT or FX slot uses it too.
    choose (*view, 3, chorus);
    choose (*view, userSlot (4), idOf ("User", "Chorus Too"));
    choose (*view, userSlot (7), chorus);
    EXPECT_EQ (view->userBankMessage.getText(), "");

    // Takes the algorithm's last use outside the user bank away, which clears both user slots. The
    // user's own entry goes by the same rule as the factory one, and the sentences follow slot
    // order.
    choose (*view, 3, flanger);
    const auto said = view->userBankMessage.getText();
    EXPECT_EQ (said, "UD 5 cleared: Chorus Too uses " + chorusName + ", which no VT or FX slot uses now. "
                     "UD 8 cleared: 11_Chorus uses " + chorusName + ", which no VT or FX slot uses now.");

    // Choosing again in one of them leaves only the other.
    choose (*view, userSlot (4), flanger);
    EXPECT_EQ (view->userBankMessage.getText(), "UD 8 cleared: 11_Chorus uses " + chorusName + ", which no VT or FX slot uses now.");
    choose (*view, userSlot (7), flanger);
    EXPECT_EQ (view->userBankMessage.getText(), "");
}

TEST_F (ExportView, ASavedUserChoiceTheBankRuleClearsAtOpeningIsNamed)
{
    // Slot 0 uses the flanger, so the flanger in index 22, the first user slot, stays. Nothing
    // outside the user bank uses the chorus, so index 32 is cleared.
    writeSettingsFile ("<Vetra3ExportSettings>"
                       "<combo index=\"0\" path=\"Factory/12_Flanger\"/>"
                       "<combo index=\"22\" path=\"Factory/12_Flanger\"/>"
                       "<combo index=\"32\" path=\"Factory/11_Chorus\"/>"
                       "</Vetra3ExportSettings>");
    const auto view = open();
    EXPECT_EQ (view->userSlots.count (userSlot (0)), 1u);
    EXPECT_EQ (view->userSlots.count (userSlot (10)), 0u);
    EXPECT_EQ (view->userBankMessage.getText(),
               "UD 11 cleared: 11_Chorus uses " + owner.table.getAlgorithmNames()[chorusAlgorithm] + ", which no VT or FX slot uses now.");

    // Reading the settings again starts afresh.
    view->factoryDefaultsButton.onClick();
    EXPECT_EQ (view->userBankMessage.getText(), "");
}

// Whatever stands in the settings' place and cannot be read is the user's: the window starts as
// for a first opening, says so beside the save, and the next save keeps it as the backup.
TEST_F (ExportView, UnreadableSettingsAreNamedAndKeptByTheNextSave)
{
    const auto settings = owner.dataFile (ParameterIds::exportSettingsFileName);
    const auto backup = owner.dataFile ("vetraExportSettings.BAK");
    auto latin1 = bytesOf (settings);
    const std::string accented = "03_Fifth_Choir";
    // Without this check a missing name would go unnoticed: npos plus the name's 14 characters
    // wraps round to 13, and the byte would be inserted there.
    ASSERT_NE (latin1.find (accented), std::string::npos);
    latin1.insert (latin1.find (accented) + accented.size(), "\xe9");
    std::string garbage;
    // As 37 is odd, the 256 steps give each byte value exactly once, zero included, starting 11,
    // 48, 85. The content is the same on each run.
    for (int i = 0; i < 256; ++i)
        garbage += static_cast<char> ((i * 37 + 11) % 256);

    struct Case
    {
        const char* what;
        std::string bytes;
        // A pipe, whose place holds no bytes to compare.
        bool pipe = false;
    };
    // The third case shows that parsing is not enough: the root element must be the expected one
    // as well. The pipe stands last because skipping it ends the whole test, and the other cases
    // have run by then.
    const Case cases[] = {
        { "the shipped file with a Latin-1 byte in a path", latin1 },
        { "binary garbage", garbage },
        { "well-formed XML of another root", "<VetraIdentifier><combo index=\"1\" path=\"Factory/12_Flanger\"/></VetraIdentifier>" },
        { "a pipe", {}, true },
    };
    const auto flanger = idOf ("Factory", "12_Flanger");
    const auto chorus = idOf ("Factory", "11_Chorus");
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // The case before left a saved file and a backup. Both must go, or this opening would find
        // readable settings and the backup checks would see old bytes.
        ASSERT_TRUE (settings.deleteFile() && backup.deleteFile());
        if (c.pipe && ! TestPlatform::makeNotAFile (TestPlatform::NotAFile::pipe, settings))
            GTEST_SKIP() << "this system cannot make a pipe";
        if (! c.pipe)
        {
            ASSERT_TRUE (settings.replaceWithData (c.bytes.data(), c.bytes.size()));
        }

        const auto view = open();
        // Id 0 means nothing is selected in a combo box.
        for (const auto& combo : view->slotCombos)
            EXPECT_EQ (combo.getSelectedId(), 0);
        EXPECT_EQ (view->pathLabel.getText(), "Path Not Set");
        EXPECT_EQ (view->saveMessage.getText(), unreadableNotice);
        expectWholeAtEverySize (*view, view->saveMessage);

        // The notice is about the next save, so it stays while the choices change.
        choose (*view, 0, flanger);
        EXPECT_EQ (view->saveMessage.getText(), unreadableNotice);
        EXPECT_FALSE (backup.exists()) << "opening and choosing leave the file alone";
        if (! c.pipe)
        {
            EXPECT_EQ (bytesOf (settings), c.bytes);
        }

        view->saveSettingsButton.onClick();
        EXPECT_EQ (view->saveMessage.getText(), savedKeepingTheUnreadable);
        expectWholeAtEverySize (*view, view->saveMessage);
        juce::MemoryBlock unread;
        if (c.pipe)
        {
            // The backup exists yet cannot be read as data, which shows that the pipe was moved
            // there and not replaced by a file.
            EXPECT_TRUE (backup.exists() && ! BoundedFileRead::readDataFile (backup, unread)) << "the pipe itself";
        }
        else
        {
            EXPECT_EQ (bytesOf (backup), c.bytes);
        }

        // The file is readable now: a later save replaces it as any other and leaves the backup.
        choose (*view, 1, chorus);
        view->saveSettingsButton.onClick();
        EXPECT_EQ (view->saveMessage.getText(), "Export settings saved.");
        if (! c.pipe)
        {
            EXPECT_EQ (bytesOf (backup), c.bytes);
        }

        // Slot 0 was chosen before the first save and slot 1 before the second, so finding both
        // shows that the later save wrote the full set of choices.
        const auto reopened = open();
        EXPECT_EQ (reopened->saveMessage.getText(), "");
        EXPECT_EQ (reopened->slotCombos[0].getSelectedId(), flanger);
        EXPECT_EQ (reopened->slotCombos[1].getSelectedId(), chorus);
    }
}

// A folder where the file goes is never replaced: the window names it at the opening and at a save.
TEST_F (ExportView, AFolderInTheSettingsPlaceIsNamedAndLeftAlone)
{
    const auto settings = owner.dataFile (ParameterIds::exportSettingsFileName);
    ASSERT_TRUE (settings.deleteFile() && settings.createDirectory().wasOk());
    // A file inside shows afterwards that the folder was neither emptied nor replaced.
    ASSERT_TRUE (settings.getChildFile ("mine.txt").replaceWithText ("the user's own"));

    const auto view = open();
    EXPECT_EQ (view->slotCombos[0].getSelectedId(), 0);
    // The opening and the save word the problem differently, so the text below also shows that the
    // save replaced the first message.
    EXPECT_EQ (view->saveMessage.getText(), "Cannot read or save settings: a folder vetraExportSettings.xml is in the way.");
    expectWholeAtEverySize (*view, view->saveMessage);

    view->saveSettingsButton.onClick();
    EXPECT_EQ (view->saveMessage.getText(), "Not saved: a folder named vetraExportSettings.xml is in the way.");
    expectWholeAtEverySize (*view, view->saveMessage);
    EXPECT_EQ (settings.getChildFile ("mine.txt").loadFileAsString(), "the user's own");
    EXPECT_FALSE (owner.dataFile ("vetraExportSettings.BAK").exists());
}

// Without its backup the unreadable file would be lost, so then nothing is written.
TEST_F (ExportView, AnUnreadableFileThatCannotBeKeptIsNotReplaced)
{
    const auto settings = owner.dataFile (ParameterIds::exportSettingsFileName);
    const auto backup = owner.dataFile ("vetraExportSettings.BAK");
    // The length is given because the first byte is zero, where a plain string constructor would
    // stop. It counts 4 bytes and the 12 characters of "not settings".
    const std::string garbage ("\x00\x01\xfe\xffnot settings", 16);
    ASSERT_TRUE (settings.replaceWithData (garbage.data(), garbage.size()));
    // A folder with something in it occupies the backup's name, so the unreadable file cannot be
    // moved there.
    ASSERT_TRUE (backup.createDirectory().wasOk() && backup.getChildFile ("keep.txt").replaceWithText ("kept"));

    const auto view = open();
    view->saveSettingsButton.onClick();
    EXPECT_EQ (view->saveMessage.getText(), "Not saved: the unreadable file cannot be moved to vetraExportSettings.BAK.");
    expectWholeAtEverySize (*view, view->saveMessage);
    EXPECT_EQ (bytesOf (settings), garbage);
    EXPECT_EQ (backup.getChildFile ("keep.txt").loadFileAsString(), "kept");

    // With the way clear, the next save keeps it after all.
    ASSERT_TRUE (backup.deleteRecursively());
    // The same view saves again: after the refused save it still knows that the file is unreadable
    // and tries the move once more.
    view->saveSettingsButton.onClick();
    EXPECT_EQ (view->saveMessage.getText(), savedKeepingTheUnreadable);
    EXPECT_EQ (bytesOf (backup), garbage);
}

// A missing file is a first opening and a readable one is replaced as ever: nothing said, no backup.
// "Factory Defaults" writes the shipped file, after which the same holds.
TEST_F (ExportView, ReadableOrMissingSettingsAreSavedWithoutNoticeOrBackup)
{
    const auto settings = owner.dataFile (ParameterIds::exportSettingsFileName);
    const auto backup = owner.dataFile ("vetraExportSettings.BAK");
    struct Case
    {
        const char* what;
        // The file's text before the opening; no file when there is none.
        std::optional<juce::String> text;
        // Presses "Factory Defaults" between the opening and the save.
        bool factoryDefaults = false;
    };
    // The shipped text is read while this table is built, before the loop deletes the file for its
    // first case.
    const Case cases[] = {
        { "no file", std::nullopt },
        { "the shipped file", settings.loadFileAsString() },
        { "factory defaults after an unreadable file", juce::String ("not xml"), true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Only the settings are deleted. The backup needs no clearing, as each case expects that
        // none was made.
        ASSERT_TRUE (settings.deleteFile());
        if (c.text.has_value())
        {
            ASSERT_TRUE (settings.replaceWithText (*c.text));
        }

        const auto view = open();
        if (c.factoryDefaults)
        {
            // Makes sure the file did count as unreadable, so that the empty message below is the
            // button's doing.
            ASSERT_EQ (view->saveMessage.getText(), unreadableNotice);
            view->factoryDefaultsButton.onClick();
        }
        EXPECT_EQ (view->saveMessage.getText(), "");
        view->saveSettingsButton.onClick();
        EXPECT_EQ (view->saveMessage.getText(), "Export settings saved.");
        EXPECT_FALSE (backup.exists());
    }
}
