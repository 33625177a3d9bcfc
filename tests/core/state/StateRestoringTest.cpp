/*
 * Restores well-formed states and checks the parameters and the fields that travel with them. A
 * missing element keeps the live value, whereas an element present without its attribute gives a
 * default, and the tests set live values away from those defaults to tell the two apart. Most
 * build the state with stateWith or wrapText, restore it into a new processor and read the result
 * back at once. Others cover a foreign root, the factory preset, sample files, a second save and
 * an open editor.
 */
#include "StateTestSupport.h"

#include <gtest/gtest.h>

using namespace StateTest;

namespace
{
// The fields that travel with the state but are not parameters.
struct Fields
{
    int32_t width, height;
    const char* name;
    const char* folder;
    int32_t changed;
    bool monoIn;
    float tapRate;
};

// Writes straight to the members, so the values are live but not yet in the tree that a save
// writes.
void setFields (AfxProcessor& processor, const Fields& fields)
{
    processor.editorWidth = fields.width;
    processor.editorHeight = fields.height;
    processor.presetName = fields.name;
    processor.presetFolder = fields.folder;
    processor.presetChanged = fields.changed;
    processor.monoIn = fields.monoIn;
    processor.manager.engineInputs.tapRate = fields.tapRate;
}

// The name and folder compare as text, the rate as an exact float; what names the failing case.
void expectFields (AfxProcessor& processor, const Fields& expected, const char* what)
{
    EXPECT_EQ (processor.editorWidth, expected.width) << what;
    EXPECT_EQ (processor.editorHeight, expected.height) << what;
    EXPECT_EQ (processor.presetName, expected.name) << what;
    EXPECT_EQ (processor.presetFolder, expected.folder) << what;
    EXPECT_EQ (processor.presetChanged, expected.changed) << what;
    EXPECT_EQ (processor.monoIn, expected.monoIn) << what;
    EXPECT_EQ (processor.manager.engineInputs.tapRate.load(), expected.tapRate) << what;
}

// Each value differs from the default a bare element gives (704, 512, "Default", "Factory", 2,
// false, 1.99). A field that ends as here was kept, and one with the default was reset. Changing a
// value to its default would blind the tests.
const Fields before { 650, 473, "Before", "Elsewhere", 7, true, 3.5f };

// The factory "Default" preset as shipped, for a tree that lacks the file.
const char* const inlineDefaultPreset =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<VetraIdentifier>\r\n"
    "<PARAM id=\"algocombo\" value=\"0\"/>\r\n<PARAM id=\"clockcombo\" value=\"0\"/>\r\n"
    "<PARAM id=\"mix\" value=\"50.0\"/>\r\n<PARAM id=\"scalecombo\" value=\"0.03125\"/>\r\n"
    "<PARAM id=\"time\" value=\"0.5\"/>\r\n<PARAM id=\"vol\" value=\"0\"/>\r\n"
    "<monoIn monoInState=\"0\"/>\r\n<clock tap=\"2.0\"/>\r\n</VetraIdentifier>\r\n";
} // namespace

TEST (StateRestoring, MissingElementsKeepAndMissingAttributesDefault)
{
    struct Case
    {
        const char* what;
        const char* children;
        Fields expected;
    };
    // Width and height are judged as a pair: 550 is accepted with 400 in other tests, but 550 with
    // 512 falls back to 704 by 512. Integers stop at the first character that is no digit, after
    // leading blanks, so " 600px" gives 600 and "436.9" gives 436 without rounding. The tap is
    // read as a double and narrowed, so 0.203000009059906 becomes 0.20300001f.
    const Case cases[] = {
        { "no element keeps every field", "", before },
        { "editor without sizeY", "<editor sizeX=\"704\"/>", { 704, 512, "Before", "Elsewhere", 7, true, 3.5f } },
        { "editor without sizeX", "<editor sizeY=\"512\"/>", { 704, 512, "Before", "Elsewhere", 7, true, 3.5f } },
        { "editor without attributes", "<editor/>", { 704, 512, "Before", "Elsewhere", 7, true, 3.5f } },
        { "integers by their leading digits", "<editor sizeX=\" 600px\" sizeY=\"436.9\"/>",
          { 600, 436, "Before", "Elsewhere", 7, true, 3.5f } },
        { "a size the window cannot take", "<editor sizeX=\"550\" sizeY=\"512\"/>",
          { 704, 512, "Before", "Elsewhere", 7, true, 3.5f } },
        { "preset without changed", "<preset name=\"Night\" subdir=\"User\"/>",
          { 650, 473, "Night", "User", 2, true, 3.5f } },
        { "preset without attributes", "<preset/>", { 650, 473, "Default", "Factory", 2, true, 3.5f } },
        { "monoIn without monoInState", "<monoIn/>", { 650, 473, "Before", "Elsewhere", 7, false, 3.5f } },
        { "monoIn off", "<monoIn monoInState=\"0\"/>", { 650, 473, "Before", "Elsewhere", 7, false, 3.5f } },
        { "clock without tap", "<clock/>", { 650, 473, "Before", "Elsewhere", 7, true, 1.99f } },
        { "clock narrowed to float", "<clock tap=\"0.203000009059906\"/>",
          { 650, 473, "Before", "Elsewhere", 7, true, 0.20300001f } },
        { "children in any order, found by tag",
          "<clock tap=\"4.0\"/><PARAM id=\"mix\" value=\"1\"/><monoIn monoInState=\"1\"/><editor sizeX=\"500\" sizeY=\"364\"/>"
          "<preset changed=\"0\" name=\"Order\" subdir=\"User\"/>",
          { 500, 364, "Order", "User", 0, true, 4.0f } },
    };
    for (const auto& c : cases)
    {
        AfxProcessor processor;
        setFields (processor, before);
        restore (processor, stateWith (c.children));
        expectFields (processor, c.expected, c.what);
    }
}

TEST (StateRestoring, ARootDifferingOnlyInLetterCaseRestores)
{
    AfxProcessor processor;
    // Starts away from 80, so the check below can only pass if the restore took the value from the
    // differently cased root.
    setPlainValue (processor, ParameterIds::mix, 20.0f);
    restore (processor, stateWith ("<PARAM id=\"mix\" value=\"80\"/><preset name=\"Cased\"/>", "vetraIDENTIFIER"));

    EXPECT_FLOAT_EQ (plainValue (processor, ParameterIds::mix), 80.0f);
    EXPECT_EQ (processor.presetName, "Cased");
    EXPECT_TRUE (savedXml (processor)->hasTagName (ParameterIds::stateType)) << "the next save writes the proper root";
}

TEST (StateRestoring, AnotherRootKeepsParametersAndRereadsTheCurrentTree)
{
    AfxProcessor processor;
    setPlainValue (processor, ParameterIds::mix, 20.0f);
    processor.presetName = "Saved";
    processor.editorWidth = 550;
    processor.editorHeight = 400;
    // Puts "Saved" and 550 by 400 into the processor's own tree. The two assignments after it
    // change just the members, so the tree and the live fields now disagree.
    save (processor);
    processor.presetName = "Changed since";
    processor.editorWidth = 600;

    // The foreign tree is not taken over: mix stays at 20 and "Foreign" is ignored. The fields are
    // still read again, from the tree of the last save, which undoes the changes made since.
    restore (processor, stateWith ("<PARAM id=\"mix\" value=\"80\"/><preset name=\"Foreign\"/>", "OtherPlugin"));

    EXPECT_FLOAT_EQ (plainValue (processor, ParameterIds::mix), 20.0f);
    EXPECT_EQ (processor.presetName, "Saved");
    EXPECT_EQ (processor.editorWidth, 550);
}

TEST (StateRestoring, FactoryDefaultPresetLandsInRange)
{
    const auto shipped = juce::File (VETRA_FACTORY_DIR).getChildFile ("Factory/Default.VetraPreset");
    // The checks below serve both sources, so the inline text has to agree with the shipped file
    // on the values they read.
    const auto text = shipped.existsAsFile() ? shipped.loadFileAsString() : juce::String (inlineDefaultPreset);

    AfxProcessor processor;
    restore (processor, wrapText (text));

    // Exact comparison works here because the expected values are all exactly representable as
    // floats.
    EXPECT_EQ (plainValue (processor, ParameterIds::time), 0.5f) << "as a fresh instance";
    EXPECT_EQ (plainValue (processor, ParameterIds::vol), 1.0f) << "0 clamped";
    EXPECT_EQ (plainValue (processor, ParameterIds::scalecombo), 0.0f) << "0.03125, nearest index";
    EXPECT_EQ (plainValue (processor, ParameterIds::algocombo), 0.0f);
    EXPECT_FALSE (processor.monoIn);
    EXPECT_EQ (processor.manager.engineInputs.tapRate.load(), 2.0f);
    EXPECT_TRUE (playsFinite (processor));
}

TEST (StateRestoring, ShippedLayoutsAllRead)
{
    struct Case
    {
        const char* file;
        const char* id;
        float expected;
    };
    const Case cases[] = {
        // Root right after the declaration, no indentation, "clock" between parameters.
        { "numbered-factory.xml", "algocombo", 11.0f },
        { "numbered-factory.xml", "clockcombo", 1.0f },
        { "numbered-factory.xml", "freq", 44.34f }, // "44.33593750", on the 0.01 grid
        { "numbered-factory.xml", "reso", 58.46f },
        { "numbered-factory.xml", "mix", 29.51f },  // "29.51000022888184"
        { "numbered-factory.xml", "depth", 100.0f },
        { "numbered-factory.xml", "rvlpf", 5.0f },  // "5.00000000"
        { "numbered-factory.xml", "vol", 2.5f },
        { "numbered-factory.xml", "scalecombo", 7.0f },
        { "numbered-factory.xml", "beatcombo", 2.0f },
        { "numbered-factory.xml", "bp", 1.0f },     // no element: kept
        { "numbered-factory.xml", "detuneon", 1.0f },
        // An empty line, indentation, elements without "value", "monoIn" between parameters.
        { "user-folder.xml", "bp", 0.0f },          // no "value": the default
        { "user-folder.xml", "detuneon", 0.0f },
        { "user-folder.xml", "algocombo", 3.0f },
        { "user-folder.xml", "time", 0.3f },
        { "user-folder.xml", "beatcombo", 1.0f },
        // Parameters sorted by identifier, then the four other elements.
        { "saved-state.xml", "algocombo", 21.0f },
        { "saved-state.xml", "vol", 3.98f },
        { "saved-state.xml", "dk", 99.99f },
        { "saved-state.xml", "scalecombo", 10.0f },
        { "saved-state.xml", "mixlock", 1.0f },
    };
    // A new processor for each row keeps one file's values from passing for another's.
    for (const auto& c : cases)
    {
        AfxProcessor processor;
        // Both switches start at 1, so the two layouts can be told apart: a parameter without an
        // element stays at 1, and an element without "value" sets it to its default, 0.
        setPlainValue (processor, ParameterIds::bp, 1.0f);
        setPlainValue (processor, ParameterIds::detuneon, 1.0f);
        restore (processor, wrapText (dataFile (c.file)));
        // The tolerance is far below the 0.01 grid, so the neighbouring step fails: "44.33593750"
        // must give 44.34, not 44.33. It is still wider than the spacing of floats near 100, about
        // 0.0000076.
        EXPECT_NEAR (plainValue (processor, c.id), c.expected, 1.0e-5f) << c.file << " " << c.id;
    }

    struct FieldCase
    {
        const char* file;
        Fields expected;
    };
    // The first two files leave the size, name and folder as setFields put them, yet changed goes
    // from 7 to 1. The third replaces all seven fields.
    const FieldCase fieldCases[] = {
        { "numbered-factory.xml", { 650, 473, "Before", "Elsewhere", 1, true, 6.321612011f } },
        { "user-folder.xml", { 650, 473, "Before", "Elsewhere", 1, true, 0.75f } },
        { "saved-state.xml", { 550, 400, "Glass Bells", "User", 1, false, 0.20300001f } },
    };
    for (const auto& c : fieldCases)
    {
        AfxProcessor processor;
        setFields (processor, before);
        restore (processor, wrapText (dataFile (c.file)));
        expectFields (processor, c.expected, c.file);
    }
}

TEST (StateRestoring, AParameterTheStateLacksKeepsItsValueThroughTheNextSave)
{
    AfxProcessor processor;
    setPlainValue (processor, ParameterIds::mix, 33.0f);
    restore (processor, stateWith ("<PARAM id=\"vol\" value=\"2\"/>"));

    EXPECT_FLOAT_EQ (plainValue (processor, ParameterIds::mix), 33.0f);
    // The processor's own reading of mix has to agree with the parameter after a restore that did
    // not mention it.
    EXPECT_EQ (processor.getMixValue(), 33.0f);

    // A second instance shows what the save really holds: if the restored tree had lost mix, this
    // one would not come to 33.
    AfxProcessor next;
    restore (next, save (processor));
    EXPECT_FLOAT_EQ (plainValue (next, ParameterIds::mix), 33.0f);
    EXPECT_FLOAT_EQ (plainValue (next, ParameterIds::vol), 2.0f);
}

TEST (StateRestoring, AnOpenEditorTakesTheStoredSize)
{
    AfxProcessor processor;
    // Declared after the processor, so it is destroyed first; a JUCE editor must not outlive its
    // processor.
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);
    // A position away from the origin shows that the restore changes the size and leaves the place
    // alone.
    editor->setTopLeftPosition (30, 40);

    restore (processor, stateWith ("<editor sizeX=\"550\" sizeY=\"400\"/>"));

    // No messages are pumped in between, so the editor must have its new size by the time restore
    // returns.
    EXPECT_EQ (editor->getBounds(), juce::Rectangle<int> (30, 40, 550, 400));
}
