// Feeds arbitrary bytes to the export window's settings reader as the settings file. Whatever lies
// in the data folder must neither crash nor hang the reader, and every choice it gives names one
// of the pedal's slots.
#include "FuzzTarget.h"

#include "editor/export/ExportSettingsFile.h"

#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>

#include <cstdint>
#include <cstdlib>

namespace
{
struct Rig
{
    juce::ScopedJuceInitialiser_GUI framework;
    juce::File file;

    Rig()
    {
        const auto folder = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("settings");
        if (! folder.createDirectory())
            std::abort();
        file = ExportSettingsFile::location (folder.getFullPathName());
    }

    void run (const uint8_t* data, size_t size)
    {
        if (! file.replaceWithData (data, size))
            std::abort();
        const auto contents = ExportSettingsFile::read (file);
        if (! contents.has_value())
            return;
        for (const auto& choice : contents->choices)
            if (choice.slot < 0 || choice.slot >= ExportSlots::slotCount)
                std::abort();
    }
};
} // namespace

VETRA_FUZZ_RIG (Rig)
