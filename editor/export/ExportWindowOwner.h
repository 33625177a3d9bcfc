#pragma once

#include "editor/presets/PresetMenuFolder.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <vector>

class AlgorithmTable;
class PresetLibrary;

// What the export window asks of the plug-in window that opens it: the processor's library and
// algorithms, the preset menu's model and its look-up, and the host's tempo.
class ExportWindowOwner
{
public:
    virtual ~ExportWindowOwner() = default;

    virtual PresetLibrary& getPresetLibrary() = 0;
    virtual AlgorithmTable& getAlgorithmTable() = 0;
    virtual const std::vector<PresetMenuFolder>& getPresetMenuFolders() const = 0;

    // The item of a preset in a selector whose menu follows the preset menu's identifiers; negative
    // when it has none.
    virtual int32_t findPresetItemId (const juce::ComboBox& combo, const juce::String& name, const juce::String& folder) const = 0;

    // Scans the preset folders again and rebuilds the preset menu and its model.
    virtual void rebuildPresetMenu() = 0;

    // Beats per minute, as the processor last took it from the host.
    virtual double getHostTempo() const = 0;

    // The user area (task bars left out) of the display the plug-in window is on, which the export
    // window opens inside; empty when no display is known.
    virtual juce::Rectangle<int> getUserArea() const = 0;
};
