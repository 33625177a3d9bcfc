/*
 * Checks how export choices are read from and written to an XML file that pairs slot numbers with
 * preset paths. The fixture gives each of its tests a fresh temporary folder. Reading tests pass
 * rows to readCombos, which adds the root element and hands the text to readText; that overwrites
 * the fixture's file and reads it back. Writing tests fill a SlotPaths, call write and then read
 * the file again or compare its bytes. shownPaths reduces a result to one entry per slot, so that
 * most comparisons look at the final effect and not at the rows.
 */
#include "editor/export/ExportSettingsFile.h"

#include "library/BoundedFileRead.h"
#include "library/FactoryArchive.h"
#include "params/ParameterIds.h"
#include "platform/TestUserFolders.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace
{
// Ends in a single LF, while the writer puts CR LF and an empty row here, so the reading tests do
// not lean on the writer's layout.
const char* const declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

// What a window shows after applying the choices in order: the later one for a slot decides.
std::map<int32_t, juce::String> shownPaths (const ExportSettingsFile::Contents& contents)
{
    std::map<int32_t, juce::String> shown;
    // Assigning through operator[] overwrites, so rows for slot 4 with User/First and then
    // User/Second leave only "User|Second". The bar keeps folder and name apart even where the
    // name holds a slash, as in "Studio|Bass/Chorus".
    for (const auto& choice : contents.choices)
        shown[choice.slot] = choice.folder + "|" + choice.name;
    return shown;
}
} // namespace

class ExportSettings : public ::testing::Test
{
protected:
    void TearDown() override { folder.deleteRecursively(); }

    // Replaces the whole file on each call, so one test can try many texts in turn. The check is
    // an EXPECT because an ASSERT returns without a value and cannot stand in a function that
    // returns one.
    std::optional<ExportSettingsFile::Contents> readText (const juce::String& text) const
    {
        EXPECT_TRUE (file.replaceWithText (text));
        return ExportSettingsFile::read (file);
    }

    std::optional<ExportSettingsFile::Contents> readCombos (const juce::String& combos) const
    {
        return readText (declaration + juce::String ("<Vetra3ExportSettings>") + combos + "</Vetra3ExportSettings>");
    }

    // Must stay declared before file, whose initializer uses it: members are initialized in the
    // order of declaration.
    const juce::File folder { TestPlatform::createUniqueTemporaryFolder ("vetra-export-settings") };
    const juce::File file { ExportSettingsFile::location (folder.getFullPathName()) };
};

TEST (ExportSettingsIndex, ReadsLikeAtoiWithoutOverflow)
{
    struct Case
    {
        const char* text;
        int32_t expected;
    };
    // Leading white space is skipped, one sign may follow directly, and digits count up to the
    // first other character, so "3.9" gives 3 and "- 7" gives 0. Values out of range stop at the
    // nearest limit and do not wrap. The lowest value is spelled as a subtraction because
    // 2147483648 does not fit an int literal.
    const Case cases[] = {
        { "7", 7 },          { " 7", 7 },          { "\t\n7", 7 },      { "7abc", 7 },
        { "abc", 0 },        { "", 0 },            { "-1", -1 },        { "+12", 12 },
        { "33", 33 },        { "007", 7 },         { "7 8", 7 },        { "- 7", 0 },
        { "0x10", 0 },       { "3.9", 3 },         { "99999999999", 2147483647 },
        { "-99999999999", -2147483647 - 1 },       { "2147483648", 2147483647 },
        { "-2147483648", -2147483647 - 1 },        { "\xef\xbc\x97", 0 }, // a full-width seven
    };
    // fromUTF8 is needed for the last case, whose bytes are not ASCII.
    for (const auto& c : cases)
        EXPECT_EQ (ExportSettingsFile::readIndex (juce::String::fromUTF8 (c.text)), c.expected) << '"' << c.text << '"';
}

TEST (ExportSettingsPath, SplitsAtTheFirstSlash)
{
    struct Case
    {
        const char* path;
        const char* folder;
        const char* name;
    };
    // Only the first slash divides, so "A/B/C" keeps "B/C" as the name. Without a slash the whole
    // text serves as both folder and name, which differs from "Folder/", where the name is empty.
    const Case cases[] = {
        { "Factory/00_Solar_Winds", "Factory", "00_Solar_Winds" },
        { "A/B/C", "A", "B/C" },
        { "Lonely", "Lonely", "Lonely" },
        { "/Name", "", "Name" },
        { "Folder/", "Folder", "" },
    };
    for (const auto& c : cases)
    {
        const auto [folder, name] = ExportSettingsFile::splitPresetPath (c.path);
        EXPECT_EQ (folder, c.folder) << c.path;
        EXPECT_EQ (name, c.name) << c.path;
    }
    // Joining is not a plain reversal of splitting: an empty name gives an empty path and not
    // "User/". The reader takes an empty path as the default preset.
    EXPECT_EQ (ExportSettingsFile::presetPath ("User", "Mine"), "User/Mine");
    EXPECT_EQ (ExportSettingsFile::presetPath ("User", ""), "");
}

TEST_F (ExportSettings, TakesOnlySlotsInsideThePedal)
{
    // " 7" and "8abc" still count as 7 and 8, while -1 and 33 lie just outside the range 0 to 32.
    // 4294967296 is two to the power 32: cut down to 32 bits it would become 0 and wrongly fill
    // the first slot, so its absence from the expected map shows that the index is limited first
    // and then dropped.
    const auto contents = readCombos ("<combo index=\" 7\" path=\"User/Seven\"/>"
                                      "<combo index=\"8abc\" path=\"User/Eight\"/>"
                                      "<combo index=\"-1\" path=\"User/Minus\"/>"
                                      "<combo index=\"33\" path=\"User/Beyond\"/>"
                                      "<combo index=\"4294967296\" path=\"User/Wraps\"/>"
                                      "<combo index=\"32\" path=\"User/Last\"/>");
    ASSERT_TRUE (contents.has_value());
    const std::map<int32_t, juce::String> expected { { 7, "User|Seven" }, { 8, "User|Eight" }, { 32, "User|Last" } };
    EXPECT_EQ (shownPaths (*contents), expected);
}

TEST_F (ExportSettings, LettersOrAMissingIndexMeanTheFirstSlot)
{
    // Attribute names are case-sensitive, so "Index" counts as missing and its 5 is ignored. A
    // missing index is taken as 0, the same as letters.
    for (const auto* combo : { "<combo index=\"abc\" path=\"User/X\"/>", "<combo path=\"User/X\"/>",
                               "<combo Index=\"5\" path=\"User/X\"/>" })
    {
        const auto contents = readCombos (combo);
        ASSERT_TRUE (contents.has_value()) << combo;
        const std::map<int32_t, juce::String> expected { { 0, "User|X" } };
        EXPECT_EQ (shownPaths (*contents), expected) << combo;
    }
}

TEST_F (ExportSettings, AMissingOrEmptyPathMeansTheDefaultPreset)
{
    // The third row has a path only under the name "Path", which does not match, so User/X must
    // not appear.
    const auto contents = readCombos ("<combo index=\"1\"/><combo index=\"2\" path=\"\"/><combo index=\"3\" Path=\"User/X\"/>");
    ASSERT_TRUE (contents.has_value());
    const std::map<int32_t, juce::String> expected { { 1, "Factory|Default" }, { 2, "Factory|Default" }, { 3, "Factory|Default" } };
    EXPECT_EQ (shownPaths (*contents), expected);
}

TEST_F (ExportSettings, TheLaterOfTwoChoicesDecides)
{
    // Element names, unlike attribute names, match in any case, so COMBO and PedalLocation
    // override the earlier rows. Elements with other names are skipped without spoiling the rest
    // of the file.
    const auto contents = readCombos ("<combo index=\"4\" path=\"User/First\"/>"
                                      "<pedalLocation path=\"/media/first\"/>"
                                      "<COMBO index=\"4\" path=\"User/Second\"/>"
                                      "<PedalLocation path=\"/media/second\"/>"
                                      "<other index=\"5\" path=\"User/Ignored\"/>");
    ASSERT_TRUE (contents.has_value());
    EXPECT_EQ (shownPaths (*contents).at (4), "User|Second");
    EXPECT_EQ (shownPaths (*contents).count (5), 0u);
    EXPECT_EQ (contents->pedalLocation, juce::String ("/media/second"));
}

// As every reader of the system's files does, of an attribute given twice the first is taken.
TEST_F (ExportSettings, OfAnAttributeGivenTwiceTheFirstDecides)
{
    // XML forbids a repeated attribute, yet the file must still be read. The rule is the reverse
    // of the one for repeated elements, where the last one wins.
    const auto contents = readCombos ("<combo index=\"4\" index=\"5\" path=\"User/First\" path=\"User/Second\"/>"
                                      "<pedalLocation path=\"/media/first\" path=\"/media/second\"/>");
    ASSERT_TRUE (contents.has_value());
    const std::map<int32_t, juce::String> expected { { 4, "User|First" } };
    EXPECT_EQ (shownPaths (*contents), expected);
    EXPECT_EQ (contents->pedalLocation, juce::String ("/media/first"));
}

TEST_F (ExportSettings, ThePedalLocationIsOptional)
{
    // No element and an element without a path are different results: the first gives no value,
    // the second an empty string. The export view tells them apart in its path label.
    EXPECT_FALSE (readCombos ("<combo index=\"4\" path=\"User/First\"/>")->pedalLocation.has_value());
    EXPECT_EQ (readCombos ("<pedalLocation/>")->pedalLocation, juce::String());
}

TEST_F (ExportSettings, TheRootIsMatchedIgnoringCaseOnly)
{
    EXPECT_TRUE (readText ("<vetra3exportsettings><combo index=\"1\" path=\"A/B\"/></vetra3exportsettings>").has_value());
    EXPECT_TRUE (readText ("<VETRA3EXPORTSETTINGS/>").has_value());
    // Well-formed XML with usable rows is still refused when the root has another name; the next
    // check is a single letter short.
    EXPECT_FALSE (readText ("<VetraIdentifier><combo index=\"1\" path=\"A/B\"/></VetraIdentifier>").has_value());
    EXPECT_FALSE (readText ("<Vetra3ExportSetting/>").has_value());
}

TEST_F (ExportSettings, UnreadableFilesGiveNothing)
{
    // Has to come first, since every later readText call creates the file.
    EXPECT_FALSE (ExportSettingsFile::read (file).has_value()) << "missing";
    // A file cut off halfway gives nothing at all, not the rows before the break. A document type
    // with an entity is refused even though the root element after it is right.
    for (const auto* text : { "", "not xml", "<Vetra3ExportSettings><combo index=\"1\"", "\xff\xfe<Vetra3ExportSettings/>",
                              "<!DOCTYPE x [<!ENTITY a \"a\">]><Vetra3ExportSettings/>" })
        EXPECT_FALSE (readText (text).has_value()) << text;

    // The blanks alone are as long as the limit, so the two tags push the file over it. Otherwise
    // the content is valid, which leaves the size as the reason for refusal.
    EXPECT_FALSE (readText ("<Vetra3ExportSettings>" + juce::String::repeatedString (" ", static_cast<int> (BoundedFileRead::largestDataFile)) + "</Vetra3ExportSettings>").has_value())
        << "oversized";

    // The file has to go before a folder can take its name.
    file.deleteFile();
    ASSERT_TRUE (file.createDirectory().wasOk());
    EXPECT_FALSE (ExportSettingsFile::read (file).has_value()) << "a folder";
}

TEST_F (ExportSettings, TheShippedFileRoundTrips)
{
    const auto shipped = ExportSettingsFile::read (juce::File (VETRA_FACTORY_DIR).getChildFile (ParameterIds::exportSettingsFileName));
    ASSERT_TRUE (shipped.has_value());
    // Slots 0 to 32 make 33 rows. The test stops here on another count, because the loop below
    // indexes the choices by slot.
    ASSERT_EQ (shipped->choices.size(), 33u);
    EXPECT_FALSE (shipped->pedalLocation.has_value());

    ExportSettingsFile::SlotPaths paths;
    for (size_t slot = 0; slot < paths.size(); ++slot)
    {
        const auto& choice = shipped->choices[slot];
        EXPECT_EQ (choice.slot, static_cast<int32_t> (slot));
        EXPECT_EQ (choice.folder, ParameterIds::factoryFolderName);
        // Shipped names begin with their slot in two digits, so slot 7 needs "07_" and slot 32
        // needs "32_".
        EXPECT_TRUE (choice.name.startsWith (juce::String (slot).paddedLeft ('0', 2) + "_")) << choice.name;
        paths[slot] = ExportSettingsFile::presetPath (choice.folder, choice.name);
    }

    ASSERT_TRUE (ExportSettingsFile::write (file, paths, {}));
    const auto text = file.loadFileAsString();
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<Vetra3ExportSettings>\r\n"
                                  "  <combo index=\"0\" path=\"Factory/00_Solar_Winds\"/>\r\n"))
        << text;
    // The pedal row is written even when the location is empty. That is why the second read gives
    // an empty string where the shipped file gave no value.
    EXPECT_TRUE (text.endsWith ("  <pedalLocation path=\"\"/>\r\n</Vetra3ExportSettings>\r\n")) << text;

    const auto again = ExportSettingsFile::read (file);
    ASSERT_TRUE (again.has_value());
    EXPECT_EQ (shownPaths (*again), shownPaths (*shipped));
    EXPECT_EQ (again->pedalLocation, juce::String());
}

// The copy the program unpacks and what the writer writes share one form, down to the byte: the
// declaration, an empty row, one row per element indented by two blanks, every row ended by CR LF.
// The shipped copy has no pedal folder and no line end after its closing tag; the repository's
// copy is those very bytes.
TEST_F (ExportSettings, TheShippedFileIsTheWritersFormWithoutThePedalFolder)
{
    // Lands at the path that file names, because the entry's name and the fixture's folder
    // together make up the settings location.
    FactoryArchive::extractEntry (FactoryArchive::embedded(), ParameterIds::exportSettingsFileName, folder);
    juce::MemoryBlock shipped;
    // The bytes have to be taken before the write below, which overwrites this same file.
    ASSERT_TRUE (file.loadFileAsData (shipped));
    const auto choices = ExportSettingsFile::read (file);
    ASSERT_TRUE (choices.has_value());

    ExportSettingsFile::SlotPaths paths;
    for (const auto& choice : choices->choices)
        paths[(size_t) choice.slot] = ExportSettingsFile::presetPath (choice.folder, choice.name);
    ASSERT_TRUE (ExportSettingsFile::write (file, paths, {}));
    auto written = file.loadFileAsString().toStdString();
    const std::string pedalRowAndLastLineEnd = "  <pedalLocation path=\"\"/>\r\n</Vetra3ExportSettings>\r\n";
    // Also guards the replacement below, whose start is found by subtracting this ending's length
    // from the size.
    ASSERT_TRUE (juce::String (written).endsWith (pedalRowAndLastLineEnd));
    written.replace (written.size() - pedalRowAndLastLineEnd.size(), pedalRowAndLastLineEnd.size(), "</Vetra3ExportSettings>");

    EXPECT_EQ (shipped.toString().toStdString(), written);
    juce::MemoryBlock inRepository;
    ASSERT_TRUE (juce::File (VETRA_FACTORY_DIR).getChildFile (ParameterIds::exportSettingsFileName).loadFileAsData (inRepository));
    EXPECT_EQ (inRepository, shipped);
}

TEST_F (ExportSettings, SavedChoicesComeBackWithThePedalFolder)
{
    ExportSettingsFile::SlotPaths paths;
    // The ampersand, angle brackets and quotes have a meaning in XML, so they survive only if the
    // writer escapes them.
    paths[0] = ExportSettingsFile::presetPath ("User", "Comma, & <Quote> \"Name\"");
    // The name itself holds a slash. The path becomes "Studio/Bass/Chorus", and splitting at the
    // first slash gives the same two parts back.
    paths[32] = ExportSettingsFile::presetPath ("Studio", "Bass/Chorus");
    ASSERT_TRUE (ExportSettingsFile::write (file, paths, "/media/pedal card"));

    const auto contents = ExportSettingsFile::read (file);
    ASSERT_TRUE (contents.has_value());
    const auto shown = shownPaths (*contents);
    EXPECT_EQ (shown.at (0), "User|Comma, & <Quote> \"Name\"");
    // Slot 1 was left as an empty path. It is still written as a row, and the reader turns the
    // empty path into the default preset.
    EXPECT_EQ (shown.at (1), "Factory|Default") << "a slot saved without a choice";
    EXPECT_EQ (shown.at (32), "Studio|Bass/Chorus");
    EXPECT_EQ (contents->pedalLocation, juce::String ("/media/pedal card"));
}

TEST_F (ExportSettings, ASaveThatCannotBeWrittenSaysSo)
{
    // Without a data folder the location is an empty File, and writing to it has to report
    // failure.
    EXPECT_EQ (ExportSettingsFile::location ({}), juce::File()) << "no data folder yet";
    EXPECT_FALSE (ExportSettingsFile::write (ExportSettingsFile::location ({}), {}, {}));

    // The parent folder does not exist, and write reports that instead of creating it.
    EXPECT_FALSE (ExportSettingsFile::write (folder.getChildFile ("missing").getChildFile ("file.xml"), {}, {}));

    // Creating a child below the settings path turns that path into a folder. The write must fail
    // and leave what is inside untouched.
    ASSERT_TRUE (file.getChildFile ("inside.txt").create().wasOk());
    EXPECT_FALSE (ExportSettingsFile::write (file, {}, {}));
    EXPECT_TRUE (file.getChildFile ("inside.txt").existsAsFile());
}

// The writer that keeps the earlier file writes the same bytes as the plain one.
TEST_F (ExportSettings, KeepingTheEarlierFileWritesTheSameForm)
{
    ExportSettingsFile::SlotPaths paths;
    paths[3] = ExportSettingsFile::presetPath ("User", "Mine");
    ASSERT_TRUE (ExportSettingsFile::write (file, paths, "/media/pedal"));
    juce::MemoryBlock plain;
    ASSERT_TRUE (file.loadFileAsData (plain));

    const auto other = folder.getChildFile ("other.xml");
    // The size is given because the first byte is zero, which would end a C string at once: two
    // raw bytes and 13 characters make 15. Content that is no text at all shows that the backup
    // copies bytes.
    const juce::MemoryBlock earlier ("\x00\xe9 not settings", 15);
    ASSERT_TRUE (other.replaceWithData (earlier.getData(), earlier.getSize()));
    const auto outcome = ExportSettingsFile::writeKeepingEarlier (other, paths, "/media/pedal");
    EXPECT_TRUE (outcome.written && outcome.backedUp) << outcome.problem;
    // The backup replaces the extension and does not append to it: other.xml becomes other.BAK in
    // the same folder.
    EXPECT_EQ (outcome.backup, folder.getChildFile ("other.BAK"));

    juce::MemoryBlock written, kept;
    ASSERT_TRUE (other.loadFileAsData (written) && outcome.backup.loadFileAsData (kept));
    EXPECT_EQ (written, plain);
    EXPECT_EQ (kept, earlier);
}
