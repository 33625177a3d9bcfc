/*
 * Checks how the algorithm number is read from a preset file on disk. Each text is written to a
 * preset file in a temporary data folder and read back through readPresetAlgorithm, so file access
 * and parsing are tested together. The number comes from the first PARAM directly below the root
 * whose id is algocombo, and whatever can't be read gives 0. A result of 0 therefore doesn't tell
 * a broken file from one that names algorithm 0.
 */
#include "TemporaryHome.h"

#include "library/PresetLibrary.h"
#include "params/ParameterIds.h"

#include <gtest/gtest.h>

namespace
{
class ReadingPresetAlgorithm : public ::testing::Test
{
protected:
    void SetUp() override { library.dataFolder = home.folder.getFullPathName(); }

    // Every call overwrites the same file, so the cases run one after another without clean-up;
    // creating the folder again succeeds when it already exists. The checks are EXPECT because
    // ASSERT can't be used in a function that returns a value.
    int32_t algorithmOf (const juce::String& text)
    {
        const auto file = home.folder.getChildFile ("Folder").getChildFile ("Preset" + ParameterIds::presetExtension);
        EXPECT_TRUE (file.getParentDirectory().createDirectory());
        EXPECT_TRUE (file.replaceWithText (text));
        return library.readPresetAlgorithm ("Preset", "Folder");
    }

    // Declared first so that it outlives the library that reads from it.
    TemporaryHome home;
    PresetLibrary library;
};

TEST_F (ReadingPresetAlgorithm, ReadsTheFirstAlgocomboEntry)
{
    // Used by the first case only; the other texts have no XML declaration and must be read all
    // the same.
    const juce::String head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
    struct Case
    {
        const char* what;
        juce::String text;
        int32_t expected;
    };
    // Letter case is ignored in the tag names of the root and of PARAM, but counts in attribute
    // names and in the id's value. Numbers are read from the front of the text and cut toward
    // zero, so 11.9 gives 11, -3.7 gives -3 and 12abc gives 12; 1e20 exceeds an int32 and gives 0
    // rather than a clamped limit.
    const Case cases[] = {
        { "a value with one decimal", head + "<VetraIdentifier><PARAM id=\"algocombo\" value=\"11.0\"/></VetraIdentifier>", 11 },
        { "a fraction is truncated", "<VetraIdentifier><PARAM id=\"algocombo\" value=\"11.9\"/></VetraIdentifier>", 11 },
        { "a negative fraction is truncated toward zero", "<VetraIdentifier><PARAM id=\"algocombo\" value=\"-3.7\"/></VetraIdentifier>", -3 },
        { "a number followed by text", "<VetraIdentifier><PARAM id=\"algocombo\" value=\"12abc\"/></VetraIdentifier>", 12 },
        { "a value that is no number", "<VetraIdentifier><PARAM id=\"algocombo\" value=\"abc\"/></VetraIdentifier>", 0 },
        { "a value no int32 can hold", "<VetraIdentifier><PARAM id=\"algocombo\" value=\"1e20\"/></VetraIdentifier>", 0 },
        { "a root tag in other letter case", "<vetraidentifier><PARAM id=\"algocombo\" value=\"7\"/></vetraidentifier>", 7 },
        { "a PARAM tag in other letter case", "<VetraIdentifier><param id=\"algocombo\" value=\"6\"/></VetraIdentifier>", 6 },
        { "an id attribute name in other letter case", "<VetraIdentifier><PARAM ID=\"algocombo\" value=\"7\"/></VetraIdentifier>", 0 },
        { "an id value in other letter case", "<VetraIdentifier><PARAM id=\"AlgoCombo\" value=\"7\"/></VetraIdentifier>", 0 },
        { "a value attribute name in other letter case", "<VetraIdentifier><PARAM id=\"algocombo\" VALUE=\"7\"/></VetraIdentifier>", 0 },
        { "no value attribute", "<VetraIdentifier><PARAM id=\"algocombo\"/></VetraIdentifier>", 0 },
        { "no algocombo entry", "<VetraIdentifier><PARAM id=\"mix\" value=\"9\"/></VetraIdentifier>", 0 },
        { "the first match decides",
          "<VetraIdentifier><PARAM id=\"algocombo\" value=\"4\"/><PARAM id=\"algocombo\" value=\"5\"/></VetraIdentifier>", 4 },
        { "of a value given twice the first decides",
          "<VetraIdentifier><PARAM id=\"algocombo\" value=\"4\" value=\"5\"/></VetraIdentifier>", 4 },
        { "a value with an exponent of many digits",
          "<VetraIdentifier><PARAM id=\"algocombo\" value=\"3e9999999999\"/></VetraIdentifier>", 0 },
        { "other elements with that id are passed over",
          "<VetraIdentifier><clock id=\"algocombo\" value=\"9\"/><PARAM id=\"algocombo\" value=\"2\"/></VetraIdentifier>", 2 },
        { "only direct children count",
          "<VetraIdentifier><group><PARAM id=\"algocombo\" value=\"9\"/></group></VetraIdentifier>", 0 },
        { "a root of another name", "<Vetra3ExportSettings><PARAM id=\"algocombo\" value=\"3\"/></Vetra3ExportSettings>", 0 },
        { "text that is no XML", "algocombo 3", 0 },
        { "an empty file", "", 0 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (algorithmOf (c.text), c.expected) << c.what;
}

TEST_F (ReadingPresetAlgorithm, AMissingFileOrAFolderGivesZero)
{
    // Nothing has been written yet, so the folder is missing as well as the file.
    EXPECT_EQ (library.readPresetAlgorithm ("Missing", "Folder"), 0);

    // A directory that bears a preset file's full name: it exists, yet has no content to read, and
    // must give 0 too.
    ASSERT_TRUE (home.folder.getChildFile ("Folder").getChildFile ("Dir" + ParameterIds::presetExtension).createDirectory());
    EXPECT_EQ (library.readPresetAlgorithm ("Dir", "Folder"), 0);
}
} // namespace
