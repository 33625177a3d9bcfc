#pragma once

#include "editor/export/ExportSlotEntry.h"
#include "editor/export/PedalExportWriter.h"

#include <juce_core/juce_core.h>

#include <array>
#include <optional>
#include <utility>
#include <vector>

// The export window's saved choices: one preset for each pedal slot and the pedal folder, in the
// file "vetraExportSettings.xml" of the user data folder.
namespace ExportSettingsFile
{
// One "combo" element with a slot inside the pedal's range, in document order; a later choice
// for the same slot decides.
struct SlotChoice
{
    int32_t slot = 0;
    juce::String folder;
    juce::String name;
};

struct Contents
{
    std::vector<SlotChoice> choices;
    // The last "pedalLocation" element's path; none when the file has no such element.
    std::optional<juce::String> pedalLocation;
};

// No file while the data folder is not known.
juce::File location (const juce::String& dataFolder);

// Nothing for a file that is missing, a folder, oversized, not XML or of another root.
std::optional<Contents> read (const juce::File& file);

// The slot number as the C library's atoi reads it (blanks, a sign, the digits up to the first
// other character; 0 when there are none), but held to the 32-bit range instead of overflowing.
int32_t readIndex (const juce::String& text);

// Folder and name of a saved path: split at its first "/", the whole text as both without one.
std::pair<juce::String, juce::String> splitPresetPath (const juce::String& path);

// The path a slot is saved with: empty for a slot without a choice.
juce::String presetPath (const juce::String& folder, const juce::String& name);

using SlotPaths = std::array<juce::String, static_cast<size_t> (ExportSlots::slotCount)>;

juce::XmlElement createDocument (const SlotPaths& paths, const juce::String& pedalPath);

// Replaces the file whole; false when it could not be written, the earlier file then left as it was.
bool write (const juce::File& file, const SlotPaths& paths, const juce::String& pedalPath);

// As `write`, but the earlier file is first moved to its backup, as the pedal export keeps its
// files: for a file the reader could not take, which is the user's all the same.
ExportedFile writeKeepingEarlier (const juce::File& file, const SlotPaths& paths, const juce::String& pedalPath);
} // namespace ExportSettingsFile
