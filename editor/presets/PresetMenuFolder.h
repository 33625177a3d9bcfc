#pragma once

#include "library/PresetFolderRecord.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <utility>

// One folder of the preset menu as the editor and the export window read it: the core's record and
// the folder's sub-menu, which the menu fills for every folder but "User". A value: copying it
// copies the menu.
struct PresetMenuFolder : PresetFolderRecord
{
    PresetMenuFolder() = default;
    PresetMenuFolder (PresetFolderRecord record) : PresetFolderRecord (std::move (record)) {}

    juce::PopupMenu subMenu;
};
