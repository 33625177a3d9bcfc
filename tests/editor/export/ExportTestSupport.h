/*
 * Gives export tests a fresh folder tree and a loaded algorithm table before each test and removes
 * the tree afterwards. Tests put presets into the data folder through writePreset, which composes
 * the XML and leaves the placing to writeFile, and describe slots with entry. contentsOf and
 * linesOf turn files back into text that can be compared.
 */
#pragma once

#include "algorithms/AlgorithmTable.h"
#include "editor/export/ExportSlotEntry.h"
#include "params/ParameterIds.h"
#include "platform/TestUserFolders.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

// A data folder and a pedal folder inside one temporary folder, and the factory algorithms.
class ExportFixture : public ::testing::Test
{
public:
    using Values = std::vector<std::pair<juce::String, juce::String>>;

protected:
    void SetUp() override
    {
        root = TestPlatform::createUniqueTemporaryFolder ("vetra-export");
        dataFolder = root.getChildFile ("data");
        pedal = root.getChildFile ("pedal");
        ASSERT_TRUE (dataFolder.createDirectory().wasOk());
        ASSERT_TRUE (pedal.createDirectory().wasOk());

        table = std::make_unique<AlgorithmTable>();
        // The folder has to be set before loadSetupFile, which takes no path of its own. The
        // defaults go in before loading so that they cannot replace loaded values.
        table->setupFolder = VETRA_FACTORY_DIR;
        for (auto& record : table->records)
            record.setDefaults();
        table->loadSetupFile();
    }

    void TearDown() override
    {
        // Undoes, for the whole tree, any write protection a test has set, which could otherwise
        // stop the deletion.
        root.setReadOnly (false, true);
        root.deleteRecursively();
    }

    // A preset file of the state's form; `tap` empty leaves out the clock element.
    juce::File writePreset (const juce::String& folder, const juce::String& name, const Values& values,
                            const juce::String& tap = "2.0") const
    {
        // Ids and values are inserted as they are, so a value with & or < must arrive already
        // escaped.
        juce::String text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<VetraIdentifier>\n";
        for (const auto& [id, value] : values)
            text << "<PARAM id=\"" << id << "\" value=\"" << value << "\"/>\n";
        if (tap.isNotEmpty())
            text << "<clock tap=\"" << tap << "\"/>\n";
        text << "</VetraIdentifier>\n";
        return writeFile (folder, name, text);
    }

    // Writes the text unchanged, so a test can also place a malformed preset.
    juce::File writeFile (const juce::String& folder, const juce::String& name, const juce::String& text) const
    {
        const auto file = dataFolder.getChildFile (folder).getChildFile (name + ParameterIds::presetExtension);
        EXPECT_TRUE (file.getParentDirectory().createDirectory().wasOk());
        EXPECT_TRUE (file.replaceWithText (text));
        return file;
    }

    static ExportSlotEntry entry (int32_t slot, const juce::String& folder, const juce::String& name, int32_t algorithm)
    {
        return { slot, 0, folder, name, algorithm };
    }

    static std::vector<std::string> linesOf (const std::string& text)
    {
        std::vector<std::string> lines;
        size_t start = 0;
        for (size_t end = text.find ('\n'); end != std::string::npos; end = text.find ('\n', start))
        {
            lines.push_back (text.substr (start, end - start));
            start = end + 1;
        }
        // Adds a last line that has no line end. "a\nb" and "a\nb\n" therefore both give two
        // lines, while empty lines in between are kept.
        if (start < text.size())
            lines.push_back (text.substr (start));
        return lines;
    }

    static std::string contentsOf (const juce::File& file)
    {
        juce::MemoryBlock data;
        // A file that cannot be read gives the same empty text as an empty file.
        if (! file.loadFileAsData (data))
            return {};
        return data.toString().toStdString();
    }

    juce::File root;
    juce::File dataFolder;
    juce::File pedal;
    std::unique_ptr<AlgorithmTable> table;
};
