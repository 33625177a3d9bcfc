/*
 * Checks the content of the presets and settings that a user gets at first use. Each test starts
 * in a temporary home where the library has unpacked its files and listed its preset folders, and
 * the helpers turn folder names, preset names and numbers into files. These are read as XML or as
 * plain text, then compared with the parameters of a real processor, the algorithms the library
 * reports and the expected layout. Numbers of presets and layouts are fixed here, so a change to
 * the shipped set needs a change to these tests.
 */
#include "TemporaryHome.h"

#include "library/LibraryNames.h"
#include "library/PresetLibrary.h"
#include "params/ParameterIds.h"
#include "processor/AfxProcessor.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>

namespace
{
// The shipped presets as the user finds them after the first start, with the real parameters to
// check them against.
class FactoryContent : public ::testing::Test
{
protected:
    // The order matters: the preparation sets the paths and creates the folders that the scan then
    // lists.
    void SetUp() override
    {
        library.prepareUserDataFolder();
        library.scanPresetFolders (folders);
    }

    // Only forms the path; whether the file exists is left to the caller.
    juce::File presetFile (const juce::String& folder, const juce::String& name) const
    {
        return juce::File (library.dataFolder).getChildFile (folder).getChildFile (name + ParameterIds::presetExtension);
    }

    // Every preset file of every folder, by folder name.
    std::map<juce::String, juce::Array<juce::File>> presetFiles() const
    {
        std::map<juce::String, juce::Array<juce::File>> files;
        // A folder without presets still gets its key, with an empty array, so the user folder is
        // counted too. Subfolders are not searched.
        for (const auto& folder : folders)
            files[folder.folderName] = juce::File (library.dataFolder)
                                           .getChildFile (folder.folderName)
                                           .findChildFiles (juce::File::findFiles, false, "*" + ParameterIds::presetExtension);
        return files;
    }

    juce::File numberedFactoryPreset (int number) const
    {
        // Pads the number to two digits, so 7 looks for 07_ and whatever name follows.
        const auto found = juce::File (library.factoryFolder)
                               .findChildFiles (juce::File::findFiles, false,
                                                juce::String (number).paddedLeft ('0', 2) + "_*" + ParameterIds::presetExtension);
        // Two files with the same number give an empty File, just as none does, so a duplicate
        // fails in the callers as a missing preset would.
        return found.size() == 1 ? found[0] : juce::File();
    }

    // Must stand before library, so that it is set up first and destroyed last.
    TemporaryHome home;
    PresetLibrary library;
    std::vector<PresetFolderRecord> folders;
};

TEST_F (FactoryContent, HasThreePresetFoldersOfTheirSizes)
{
    const auto files = presetFiles();
    // The three shipped folders and the empty user folder.
    ASSERT_EQ (files.size(), 4u);
    EXPECT_EQ (files.at (ParameterIds::userFolderName).size(), 0);
    // The 33 presets numbered 00 to 32, and the default preset.
    EXPECT_EQ (files.at (ParameterIds::factoryFolderName).size(), 34);

    // The other two folders are checked by size alone, whatever their names. Sorting makes the
    // result independent of the order of those names in the map.
    juce::Array<int> otherSizes;
    for (const auto& [folder, presets] : files)
        if (folder != ParameterIds::userFolderName && folder != ParameterIds::factoryFolderName)
            otherSizes.add (presets.size());
    otherSizes.sort();
    EXPECT_EQ (otherSizes, juce::Array<int> ({ 5, 50 }));
}

TEST_F (FactoryContent, EveryPresetIsStateXmlWithKnownParametersInRange)
{
    AfxProcessor processor;
    const auto defaultPreset = presetFile (ParameterIds::factoryFolderName, ParameterIds::defaultPresetName);

    for (const auto& [folder, presets] : presetFiles())
    {
        for (const auto& file : presets)
        {
            const auto name = file.getFileNameWithoutExtension();
            SCOPED_TRACE ((folder + "/" + name).toStdString());

            const auto root = juce::XmlDocument::parse (file);
            // A null root means that the text is not well-formed XML. The test has to stop here,
            // as the root is used below.
            ASSERT_NE (root, nullptr);
            EXPECT_EQ (root->getTagName(), juce::String (ParameterIds::stateType));

            const auto algorithm = library.readPresetAlgorithm (name, folder);
            EXPECT_GE (algorithm, 0);
            // The algorithms are numbered 0 to 21.
            EXPECT_LT (algorithm, 22);

            juce::StringArray seen;
            for (const auto* child : root->getChildIterator())
            {
                if (child->hasTagName (LibraryNames::parameterTag))
                {
                    const auto id = child->getStringAttribute (LibraryNames::parameterIdAttribute);
                    // An id may occur only once in a preset, or it would be unclear which value
                    // counts.
                    EXPECT_FALSE (seen.contains (id)) << id;
                    seen.add (id);
                    EXPECT_NE (id, ParameterIds::mixlock);

                    auto* parameter = processor.parameters.getParameter (id);
                    // An id the processor does not know gives null, and the range below is read
                    // through this pointer.
                    ASSERT_NE (parameter, nullptr) << id;
                    // An entry without a value is allowed. The default preset holds values outside
                    // their ranges on purpose, and a test of its own covers them.
                    if (! child->hasAttribute (LibraryNames::parameterValueAttribute) || file == defaultPreset)
                        continue;

                    // Shipped values (other than the default preset's) are meant as they are written.
                    const auto value = child->getStringAttribute (LibraryNames::parameterValueAttribute).getFloatValue();
                    // The limits are in the parameter's own units, as the values in the file are,
                    // and not scaled to 0 to 1.
                    const auto& range = parameter->getNormalisableRange();
                    EXPECT_GE (value, range.start) << id;
                    EXPECT_LE (value, range.end) << id;
                    // Parameters that are not floating-point ones have steps, so their values must
                    // be whole: 3 passes and 2.5 does not.
                    if (dynamic_cast<juce::AudioParameterFloat*> (parameter) == nullptr)
                    {
                        EXPECT_EQ (value, std::trunc (value)) << id;
                    }
                }
                else
                {
                    // Besides the parameters only these two elements may occur. The clock is
                    // required below, while monoIn may be missing, as it is in the numbered
                    // factory presets.
                    EXPECT_TRUE (child->hasTagName ("clock") || child->hasTagName ("monoIn")) << child->getTagName();
                }
            }
            EXPECT_TRUE (seen.contains (ParameterIds::algocombo));
            EXPECT_NE (root->getChildByName ("clock"), nullptr);
        }
    }
}

TEST_F (FactoryContent, NumberedFactoryPresetsSelectTheirAlgorithms)
{
    // 00 to 21 select their own number; 22 to 32 revisit these algorithms in other settings.
    const int revisited[] = { 1, 12, 3, 14, 2, 15, 6, 16, 4, 18, 8 };

    for (int number = 0; number <= 32; ++number)
    {
        const auto file = numberedFactoryPreset (number);
        // The helper gives an empty File when the number is missing or used twice, and that fails
        // here.
        ASSERT_TRUE (file.existsAsFile()) << number;
        // From 22 on the table applies: 22 takes its first element, 1, and 25 takes the element at
        // 3, which is 14.
        const int expected = number <= 21 ? number : revisited[number - 22];
        EXPECT_EQ (library.readPresetAlgorithm (file.getFileNameWithoutExtension(), ParameterIds::factoryFolderName), expected)
            << file.getFileName();
    }
    EXPECT_EQ (library.readPresetAlgorithm (ParameterIds::defaultPresetName, ParameterIds::factoryFolderName), 0);
}

TEST_F (FactoryContent, DefaultPresetKeepsItsOutOfRangeValuesAndLoadsClamped)
{
    const auto root = juce::XmlDocument::parse (presetFile (ParameterIds::factoryFolderName, ParameterIds::defaultPresetName));
    ASSERT_NE (root, nullptr);

    const auto valueText = [&root] (const juce::String& id)
    {
        auto* entry = root->getChildByAttribute (LibraryNames::parameterIdAttribute, id);
        // The marker keeps a missing entry apart from one without a value, which gives an empty
        // text.
        return entry != nullptr ? entry->getStringAttribute (LibraryNames::parameterValueAttribute) : juce::String ("(none)");
    };
    // Compared as text and not as numbers, so a file saved again with 0.0 would fail.
    EXPECT_EQ (valueText (ParameterIds::vol), "0");
    EXPECT_EQ (valueText (ParameterIds::scalecombo), "0.03125");

    AfxProcessor processor;
    // Loads the values through the parameter tree. The file's 0 for vol then reads back as 1, and
    // its 0.03125 for scalecombo as 0.
    processor.parameters.replaceState (juce::ValueTree::fromXml (*root));
    EXPECT_FLOAT_EQ (processor.parameters.getRawParameterValue (ParameterIds::vol)->load(), 1.0f);
    EXPECT_FLOAT_EQ (processor.parameters.getRawParameterValue (ParameterIds::scalecombo)->load(), 0.0f);
}

// The shipped files show the layouts that every reader of presets must accept, so that real files
// exercise them all.
TEST_F (FactoryContent, ShippedPresetsShowEveryLayoutVariation)
{
    const juce::StringArray numberedFactoryIds { "algocombo", "clockcombo", "freq", "reso", "stereo", "depth", "dk",
                                                 "rvlpf", "mix", "vol", "time", "scalecombo", "detune", "beatcombo" };
    std::map<juce::String, int> seen;
    // Adding zero still creates the key. A variation that no preset shows therefore ends up in the
    // map with a count of 0 and fails the check at the end, instead of going unnoticed.
    const auto note = [&seen] (const char* variation, bool shown) { seen[variation] += shown ? 1 : 0; };

    for (const auto& [folder, presets] : presetFiles())
    {
        for (const auto& file : presets)
        {
            SCOPED_TRACE (file.getFileName().toStdString());
            juce::StringArray lines;
            // Splits at line feeds only, so each line keeps its carriage return and has to be
            // trimmed before it is tested for being empty. A final line end leaves an empty last
            // element.
            lines.addTokens (file.loadFileAsString(), "\n", {});
            ASSERT_TRUE (lines[0].startsWith ("<?xml ")) << lines[0];
            ASSERT_TRUE (lines[lines.size() - 1].isEmpty()); // the last line ends too

            // True for the factory presets other than the default one. These follow a layout of
            // their own, which the checks below tell apart.
            const bool numbered = folder == ParameterIds::factoryFolderName && ! file.getFileName().startsWith (ParameterIds::defaultPresetName);
            EXPECT_EQ (lines[1].trim().isEmpty(), ! numbered);
            note ("root after an empty line", lines[1].trim().isEmpty());
            note ("root at once", ! lines[1].trim().isEmpty());

            const auto root = juce::XmlDocument::parse (file);
            ASSERT_NE (root, nullptr);
            // Holds the children in file order, parameters by id and others by tag name, so that
            // the position of clock and monoIn among the parameters can be found.
            juce::StringArray order;
            juce::StringArray paramIds;
            for (const auto* child : root->getChildIterator())
            {
                const auto id = child->getStringAttribute (LibraryNames::parameterIdAttribute);
                order.add (child->hasTagName (LibraryNames::parameterTag) ? id : child->getTagName());
                if (child->hasTagName (LibraryNames::parameterTag))
                {
                    paramIds.add (id);
                    note ("PARAM without value", ! child->hasAttribute (LibraryNames::parameterValueAttribute));
                }
            }

            const auto firstChildLine = lines[numbered ? 2 : 3];
            // Presets outside the factory folder are indented by two spaces, and those inside it
            // are not.
            EXPECT_EQ (firstChildLine.startsWith ("  <"), folder != ParameterIds::factoryFolderName) << firstChildLine;
            EXPECT_TRUE (firstChildLine.trimStart().startsWith ("<")) << firstChildLine;

            if (numbered)
            {
                // Both lists are sorted as copies, so the ids must be the same while their order
                // in the file is free.
                auto sortedIds = paramIds;
                auto expectedIds = numberedFactoryIds;
                sortedIds.sort (false);
                expectedIds.sort (false);
                EXPECT_EQ (sortedIds, expectedIds);
                EXPECT_FALSE (order.contains ("monoIn"));
            }
            else
            {
                EXPECT_TRUE (paramIds.size() == 18 || paramIds.size() == 19) << paramIds.size();
                EXPECT_TRUE (order.contains ("monoIn"));
            }

            // Either position is -1 when the element is missing, which is why the conditions below
            // test it before they look at a neighbour.
            const auto clock = order.indexOf ("clock");
            const auto mono = order.indexOf ("monoIn");
            auto sortedParams = paramIds;
            sortedParams.sort (false);
            note ("clock after clockcombo", clock > 0 && order[clock - 1] == ParameterIds::clockcombo);
            note ("monoIn between PARAMs", mono > 0 && mono + 1 < order.size() && paramIds.contains (order[mono - 1])
                                               && paramIds.contains (order[mono + 1]));
            note ("PARAM after clock", clock >= 0 && clock + 1 < order.size() && paramIds.contains (order[clock + 1]));
            // Position equal to the number of parameters means that all of them come first: with
            // 18 at 0 to 17, monoIn is at 18 and clock at 19.
            note ("sorted PARAMs, then monoIn and clock", sortedParams == paramIds && mono == paramIds.size() && clock == mono + 1);

            const auto text = file.loadFileAsString();
            // The quotes belong to the search text, so a whole attribute value has to match: "0"
            // is not found in "0.5".
            for (const auto* form : { "\"0.0\"", "\"100\"", "\"0\"" })
                note (form, text.contains (form));
            note ("11.0", text.contains ("\"11.0\""));
            // Searches the whole text of the file. The quotes in the patterns again make each one
            // cover a complete value.
            const auto digits = [&text] (const char* pattern) { return std::regex_search (text.toStdString(), std::regex (pattern)); };
            note ("eight decimals", digits ("\"[0-9]+\\.[0-9]{8}\""));
            // One digit other than zero before the point and nine after it make ten.
            note ("ten significant digits", digits ("\"[1-9]\\.[0-9]{9}\""));
            note ("framework double text", digits ("\"[0-9]+\\.[0-9]{13,}\""));
        }
    }

    for (const auto& [variation, count] : seen)
        EXPECT_GT (count, 0) << variation;
    // The number of distinct variations noted above. It also fails when no preset was read, as the
    // loop over an empty map checks nothing.
    EXPECT_EQ (seen.size(), 14u);
}

TEST_F (FactoryContent, ExportSettingsChooseTheNumberedFactoryPresets)
{
    const auto file = juce::File (library.dataFolder).getChildFile (ParameterIds::exportSettingsFileName);
    const auto text = file.loadFileAsString();
    // Compared as raw text, because the line ends and the empty line after the declaration are
    // lost once the XML is parsed.
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<Vetra3ExportSettings>\r\n"));
    EXPECT_TRUE (text.endsWith ("</Vetra3ExportSettings>"));

    const auto root = juce::XmlDocument::parse (text);
    ASSERT_NE (root, nullptr);
    // One entry for each of the numbers 0 to 32.
    ASSERT_EQ (root->getNumChildElements(), 33);

    // Counts along with the children, so the entries must stand in the order of their index with
    // no gaps.
    int slot = 0;
    for (const auto* combo : root->getChildIterator())
    {
        EXPECT_TRUE (combo->hasTagName ("combo"));
        EXPECT_EQ (combo->getStringAttribute ("index"), juce::String (slot));
        // A missing preset gives an empty name here, so the comparison of the path fails. The
        // stored path has a forward slash and no extension.
        const auto expectedName = numberedFactoryPreset (slot).getFileNameWithoutExtension();
        EXPECT_EQ (combo->getStringAttribute ("path"), ParameterIds::factoryFolderName + "/" + expectedName);
        ++slot;
    }
}
} // namespace
