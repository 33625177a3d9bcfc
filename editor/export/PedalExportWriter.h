#pragma once

#include "editor/export/ExportSlotEntry.h"

#include <juce_core/juce_core.h>

#include <ctime>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

class AlgorithmTable;

// What one export needs besides the slots.
struct PedalExportRequest
{
    // Empty while no pedal folder has been chosen.
    juce::String pedalPath;
    juce::String dataFolder;
    const AlgorithmTable* algorithmTable = nullptr;
    // Beats per minute, for presets that follow the host's tempo.
    double hostTempo = 120.0;
    // Taken once, so both files carry the same header.
    std::time_t time = 0;
    // Called after each file has taken its place, for a test that takes the pedal away midway.
    std::function<void (const juce::File&)> afterFileWritten;
};

// What became of one of the two files.
struct ExportedFile
{
    juce::File file;
    juce::File backup;
    bool written = false;
    // The earlier file now lies in `backup`.
    bool backedUp = false;
    // The earlier file could not be moved to `backup`, so it was left as it was and nothing written.
    bool backupFailed = false;
    // Why the file was not written; empty when it was.
    juce::String problem;
};

struct PedalExportResult
{
    juce::String pedalPath;
    bool pedalPathChosen = false;
    bool pedalFolderFound = false;
    ExportedFile setupFile;
    ExportedFile knobFile;
    // Slots whose preset names an algorithm the pedal does not have; they were given algorithm 0.
    std::vector<int32_t> slotsWithUnknownAlgorithm;

    bool succeeded() const { return setupFile.written && knobFile.written; }

    // What the export window tells the user.
    juce::String describe() const;
};

// The writer of the pedal's setup file and knob file. Message thread only.
namespace PedalExport
{
// Algorithm index onto setup-file patch number, built while the setup text is made.
using PatchOfAlgorithm = std::unordered_map<int32_t, int32_t>;

// The algorithm a slot's preset takes on the pedal: its own when the pedal has it, else 0.
int32_t pedalAlgorithm (int32_t algorithm) noexcept;

// A slot's entry. A slot without one is given an empty entry with algorithm 0, which stays: an
// empty VT or FX slot exports record 0 and so counts as using it.
ExportSlotEntry& entryOf (int32_t slot, ExportSlotMap& exportSlots, ExportSlotMap& userSlots);

// The knob-file block of one slot; empty when its preset file is missing or unusable.
std::string createSlotBlock (int32_t slot, const ExportSlotEntry& entry, const PatchOfAlgorithm& patchOfAlgorithm,
                             const juce::String& dataFolder, double hostTempo);

// The first line of both files, followed by an empty line.
std::string headerLines (std::time_t time);

// Writes both files below the pedal folder, each earlier file first moved to its ".BAK".
PedalExportResult exportToPedal (const PedalExportRequest& request, ExportSlotMap& exportSlots, ExportSlotMap& userSlots);

// Where the export puts its files below a pedal folder.
juce::File setupFileIn (const juce::String& pedalPath);
juce::File knobFileIn (const juce::String& pedalPath);
juce::File backupOf (const juce::File& file);

// Replaces the file whole, an earlier file first moved to its backup. When that move fails
// nothing is replaced; a folder in the file's place is never replaced.
ExportedFile writeWhole (const juce::File& target, const std::string& text);
} // namespace PedalExport
