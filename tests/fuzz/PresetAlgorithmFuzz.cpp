// Feeds arbitrary bytes to the preset reader as a preset file in the data folder and asks for its
// algorithm, as the export window does for every preset of the menu. Whatever a user drops into a
// preset folder must neither crash nor hang the reader nor throw out of it, and a file that is no
// state of this system (unreadable, or another root) gives algorithm 0.
#include "FuzzTarget.h"

#include "library/PresetLibrary.h"
#include "params/ParameterIds.h"
#include "state/StateXml.h"

#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>

#include <cstdint>
#include <cstdlib>

namespace
{
const juce::String folderName { "Fuzzed" };
const juce::String presetName { "Preset" };

struct Rig
{
    juce::ScopedJuceInitialiser_GUI framework;
    PresetLibrary library;
    juce::File presetFile;

    Rig()
    {
        library.prepareUserDataFolder();
        const auto folder = juce::File (library.dataFolder).getChildFile (folderName);
        if (! folder.createDirectory())
            std::abort();
        presetFile = folder.getChildFile (presetName + ParameterIds::presetExtension);
    }

    void run (const uint8_t* data, size_t size)
    {
        if (! presetFile.replaceWithData (data, size))
            std::abort();

        int32_t algorithm = 0;
        try
        {
            algorithm = library.readPresetAlgorithm (presetName, folderName);
        }
        catch (...)
        {
            std::abort();
        }

        const auto root = readXmlText (juce::MemoryBlock (data, size));
        const bool isState = root != nullptr && root->getTagName().equalsIgnoreCase (ParameterIds::stateType);
        if (! isState && algorithm != 0)
            std::abort();
    }
};
} // namespace

VETRA_FUZZ_RIG (Rig)
