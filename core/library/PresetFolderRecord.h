#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

// Item identifiers of the preset menu, shared by the editor's preset selector and the export
// window's slot selectors.
namespace PresetMenuIds
{
constexpr int32_t saveAs = 1;
constexpr int32_t rescanPresets = 2;

// "User" presets are 100 + i; the presets of the k-th other folder are blockSize * k + i.
constexpr int32_t userBase = 100;
constexpr int32_t blockSize = 1000000;

// The first identifier of the block an identifier lies in (quotient truncated toward zero).
constexpr int32_t blockOf (int32_t id) noexcept { return (id / blockSize) * blockSize; }
} // namespace PresetMenuIds

// What the core knows of one folder of the preset menu: its block of identifiers, its name and its
// presets. The editor's menu record adds the folder's sub-menu, so the core holds no interface type.
struct PresetFolderRecord
{
    int32_t baseId = 0;
    juce::String folderName;
    juce::StringArray presetNames;
};
