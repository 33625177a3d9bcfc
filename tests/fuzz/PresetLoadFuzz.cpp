// Feeds arbitrary bytes to the processor as a preset file chosen in the preset menu, the way the
// window loads it (the text rewriting under mix lock, the reader, the values, the preset's name and
// folder), with mix lock off or on, then plays a block and saves the preset again. Whatever a user
// drops into a preset folder must neither crash nor hang the window, nor move the mix lock or
// (while it is on) the mix, nor put a parameter outside its range, nor leave the sound unfinite; a
// preset that does not load changes nothing, and a preset saved from what was loaded loads back to
// the same parameters.
#include "FuzzPlaying.h"
#include "FuzzTarget.h"

#include "editor/presets/PresetMenu.h"
#include "editor/presets/PresetText.h"
#include "params/ParameterIds.h"
#include "processor/AfxProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 64;
constexpr float lockedMix = 37.0f;
const juce::String folderName { "User" };
const juce::String presetName { "Fuzzed" };
const juce::String savedName { "Saved" };

void setPlain (AfxProcessor& processor, const juce::String& id, float plain)
{
    auto* parameter = processor.parameters.getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (plain));
}

float plainOf (AfxProcessor& processor, const juce::String& id)
{
    return processor.parameters.getRawParameterValue (id)->load();
}

// Writes over the file in place: the framework's replacement through a temporary file costs more
// than the rest of a run.
void overwrite (const juce::File& file, const void* data, size_t size)
{
    juce::FileOutputStream out (file);
    if (! out.openedOk() || ! out.setPosition (0) || out.truncate().failed() || ! out.write (data, size))
        std::abort();
}

std::map<juce::String, float> valuesOf (AfxProcessor& processor)
{
    std::map<juce::String, float> values;
    for (auto* parameter : processor.getParameters())
        values[dynamic_cast<juce::RangedAudioParameter&> (*parameter).getParameterID()] = parameter->getValue();
    return values;
}

struct Rig
{
    juce::ScopedJuceInitialiser_GUI framework;
    AfxProcessor processor;
    juce::MemoryBlock startingState;
    juce::ComboBox combo;
    std::vector<PresetMenuFolder> folders;
    juce::String lastPresetName;
    std::unique_ptr<juce::FileChooser> saveChooser;
    PresetMenu menu { processor, combo, folders, lastPresetName, saveChooser, [] (const juce::String&) {},
                      [] (const juce::File&, std::function<void (bool)> answer) { answer (false); } };
    juce::File presetFile, savedFile;
    int presetId = -1, savedId = -1;
    juce::AudioBuffer<float> buffer { 2, blockSize };
    juce::MidiBuffer midi;

    Rig()
    {
        processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
        processor.prepareToPlay (sampleRate, blockSize);
        processor.getStateInformation (startingState);

        const auto folder = juce::File (processor.manager.presetLibrary.dataFolder).getChildFile (folderName);
        presetFile = folder.getChildFile (presetName + ParameterIds::presetExtension);
        savedFile = folder.getChildFile (savedName + ParameterIds::presetExtension);
        if (! presetFile.replaceWithText ("<VetraIdentifier/>") || ! savedFile.replaceWithText ("<VetraIdentifier/>"))
            std::abort();
        menu.rebuildPresetMenu();
        presetId = menu.findPresetItemId (combo, presetName, folderName);
        savedId = menu.findPresetItemId (combo, savedName, folderName);
        if (presetId < 0 || savedId < 0)
            std::abort();
    }

    void choose (int id)
    {
        combo.setSelectedId (id, juce::dontSendNotification);
        menu.presetComboChanged();
    }

    void run (const uint8_t* data, size_t size)
    {
        // Every input starts from the same state, so a finding replays on its own; the input's
        // first byte chooses mix lock.
        processor.setStateInformation (startingState.getData(), (int) startingState.getSize());
        const bool locked = size > 0 && (data[0] & 1) != 0;
        setPlain (processor, ParameterIds::mixlock, locked ? 1.0f : 0.0f);
        setPlain (processor, ParameterIds::mix, lockedMix);
        overwrite (presetFile, data, size);

        const auto valuesBefore = valuesOf (processor);
        const auto nameBefore = processor.getPresetName();
        choose (presetId);

        // A preset that does not load changes nothing; one that loads takes the item's name and folder.
        const bool loaded = processor.getPresetName() == presetName && processor.getPresetFolder() == folderName;
        if (! loaded && (processor.getPresetName() != nameBefore || valuesOf (processor) != valuesBefore))
            std::abort();
        if (plainOf (processor, ParameterIds::mixlock) != (locked ? 1.0f : 0.0f))
            std::abort();
        if (locked && plainOf (processor, ParameterIds::mix) != lockedMix)
            std::abort();
        for (auto* parameter : processor.getParameters())
            if (! (parameter->getValue() >= 0.0f && parameter->getValue() <= 1.0f))
                std::abort();

        playFiniteOrAbort (processor, buffer, midi);

        // What a save of this state writes loads back to the same parameters.
        const auto playing = valuesOf (processor);
        const auto text = PresetText::createPresetText (processor);
        if (! text.has_value())
            return;
        overwrite (savedFile, text->toRawUTF8(), text->getNumBytesAsUTF8());
        choose (savedId);
        if (valuesOf (processor) != playing)
            std::abort();
    }
};
} // namespace

VETRA_FUZZ_RIG (Rig)
