// Feeds arbitrary bytes to the export's reader of a slot's preset file, which turns it into the
// slot's block of the pedal's knob file. Whatever lies in a preset folder must neither crash nor
// hang the export, and the block is either empty or the pedal's lines: the three head lines, one
// line of a key and a whole number per knob, and the closing lines.
#include "FuzzTarget.h"

#include "editor/export/KnobKeys.h"
#include "editor/export/PedalExportWriter.h"
#include "params/ParameterIds.h"

#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>

#include <cstdint>
#include <cstdlib>
#include <regex>
#include <string>

namespace
{
constexpr int32_t slot = 22;
const juce::String folderName { "User" };
const juce::String presetName { "Fuzzed" };

bool isWholeNumber (const std::string& text)
{
    static const std::regex number ("-?[0-9]+");
    return std::regex_match (text, number);
}

// The block's lines after the head: knob lines, then the closing ones.
bool isBlock (const std::string& block)
{
    const auto head = "//  " + (folderName + ParameterIds::pathSeparator + presetName + ParameterIds::presetExtension).toStdString()
                      + "\n#Slot \t\t" + std::to_string (slot) + "\n#Algorithm \t0\n";
    const std::string tail = "#PotCtrl4\t0\n#SwBeatAlt\t0\n\n\n";
    if (block.size() < head.size() + tail.size() || block.compare (0, head.size(), head) != 0
        || block.compare (block.size() - tail.size(), tail.size(), tail) != 0)
        return false;

    juce::StringArray lines;
    lines.addTokens (juce::String (block.substr (head.size(), block.size() - head.size() - tail.size())), "\n", {});
    lines.removeEmptyStrings();
    if (lines.isEmpty() || ! lines[lines.size() - 1].startsWith ("#TapTempo\t"))
        return false;
    for (const auto& line : lines)
    {
        const auto value = line.fromLastOccurrenceOf ("\t", false, false).toStdString();
        if (! line.startsWith ("#") || ! isWholeNumber (value))
            return false;
    }
    return true;
}

struct Rig
{
    juce::ScopedJuceInitialiser_GUI framework;
    juce::File dataFolder;
    juce::File presetFile;

    Rig()
    {
        dataFolder = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("data");
        presetFile = dataFolder.getChildFile (folderName).getChildFile (presetName + ParameterIds::presetExtension);
        if (! presetFile.getParentDirectory().createDirectory())
            std::abort();
    }

    void run (const uint8_t* data, size_t size)
    {
        if (! presetFile.replaceWithData (data, size))
            std::abort();
        ExportSlotEntry entry;
        entry.slot = slot;
        entry.folder = folderName;
        entry.name = presetName;
        const auto block = PedalExport::createSlotBlock (slot, entry, {}, dataFolder.getFullPathName(), 120.0);
        if (! block.empty() && ! isBlock (block))
            std::abort();
    }
};
} // namespace

VETRA_FUZZ_RIG (Rig)
