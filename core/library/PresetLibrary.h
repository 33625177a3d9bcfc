#pragma once

#include "library/PresetMenuFolder.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <vector>

// The per-user data folder: its paths, filling it from the factory archive, and the three services
// the editor side reads it through (the folder scan of the preset menu, the folder of a menu item,
// the algorithm of a preset file). Message thread only.
class PresetLibrary
{
public:
    // Creates the data folder and "User" when missing, restores a missing setup file or default
    // preset alone, and unpacks the whole archive when "Factory" is missing. Never replaces a file
    // that is there.
    void prepareUserDataFolder();

    // Every archive entry, replacing files of the same names (the export window's factory reset).
    void extractAll();
    void extractEntry();
    void extractFolderEntry();

    // 0 for a missing or unreadable file, another root, no "algocombo" entry or no value.
    int32_t readPresetAlgorithm (const juce::String& presetName, const juce::String& folderName) const;

    // Empty for an identifier that belongs to no folder (the actions 1 and 2 included).
    static juce::String folderForMenuId (const std::vector<PresetMenuFolder>& folders, int32_t id);

    // "User" first with 100, then every other sub-folder of the data folder, ordered ignoring case.
    void scanPresetFolders (std::vector<PresetMenuFolder>& folders) const;

    // Full paths, empty until the first preparation; joined with ParameterIds::pathSeparator.
    juce::String dataFolder;
    juce::String userFolder;
    juce::String factoryFolder;

private:
    juce::File archiveTarget() const;
};
