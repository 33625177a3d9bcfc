#pragma once

#include "library/PresetFolderRecord.h"
#include "params/ParameterIds.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <optional>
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

    // Empty for an identifier that belongs to no folder (the actions 1 and 2 included). Takes the
    // core's records or the editor's menu records, which carry the same baseId and folderName.
    template <typename FolderRecords>
    static juce::String folderForMenuId (const FolderRecords& folders, int32_t id)
    {
        const auto block = PresetMenuIds::blockOf (id);
        if (block == 0 && id >= PresetMenuIds::userBase)
            return ParameterIds::userFolderName;

        for (const auto& folder : folders)
            if (folder.baseId == block)
                return folder.folderName;

        return {};
    }

    // "User" first with 100, then every other sub-folder of the data folder, ordered ignoring case;
    // the records' names are left empty.
    void scanPresetFolders (std::vector<PresetFolderRecord>& folders) const;

    // A preset's name from its file's path: the text after the last separator, up to the last dot
    // when that lies after the separator (so ".VetraPreset" alone keeps its whole name).
    static juce::String presetNameFromPath (const juce::String& path);

    // The names of the preset files directly in a folder (file names without their extension),
    // sorted ignoring case; none when the folder cannot be listed.
    static juce::StringArray listPresetNames (const juce::String& folderPath);

    // A preset file's bytes, or nothing when the path names no regular file (a folder, a device, a
    // pipe) or the file is larger than any data file can reasonably be.
    static std::optional<juce::MemoryBlock> readPresetFile (const juce::File& file);

    // Full paths, empty until the first preparation; joined with ParameterIds::pathSeparator.
    juce::String dataFolder;
    juce::String userFolder;
    juce::String factoryFolder;

private:
    juce::File archiveTarget() const;
};
