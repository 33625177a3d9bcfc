#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <unordered_map>

// The pedal's 33 program slots: the VT bank (0-10) and the FX bank (11-21), whose algorithms go
// into the setup file, and the UD bank (22-32), which may only use one of those algorithms.
namespace ExportSlots
{
constexpr int32_t bankSize = 11;
constexpr int32_t slotCount = 3 * bankSize;
constexpr int32_t firstUserSlot = 2 * bankSize;

constexpr bool isUserSlot (int32_t slot) noexcept { return slot >= firstUserSlot; }

// The slot as the pedal and the window name it: the bank and the number in it, "VT 1" to "UD 11".
inline juce::String slotName (int32_t slot)
{
    static const char* const banks[] = { "VT", "FX", "UD" };
    return juce::String (banks[slot / bankSize]) + " " + juce::String (slot % bankSize + 1);
}
} // namespace ExportSlots

// One preset as the export window knows it.
struct ExportSlotEntry
{
    int32_t slot = 0;
    int32_t menuId = 0;
    juce::String folder;
    juce::String name;
    // As the preset file holds it; not necessarily one of the 22 algorithms.
    int32_t algorithm = 0;
};

// Entries keyed by slot; a slot has none until a preset is chosen for it.
using ExportSlotMap = std::unordered_map<int32_t, ExportSlotEntry>;
