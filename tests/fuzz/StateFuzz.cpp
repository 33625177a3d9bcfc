// Feeds arbitrary bytes to the processor as a saved state, then processes a block: whatever a host
// hands over must neither crash the processor, nor throw out of it, nor leave it unable to play.
#include "FuzzPlaying.h"
#include "FuzzTarget.h"

#include "processor/AfxProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 256;

struct Rig
{
    juce::ScopedJuceInitialiser_GUI framework;
    AfxProcessor processor;
    juce::MemoryBlock startingState;
    juce::AudioBuffer<float> buffer { 2, blockSize };
    juce::MidiBuffer midi;

    Rig()
    {
        processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
        processor.prepareToPlay (sampleRate, blockSize);
        processor.getStateInformation (startingState);
    }

    void run (const uint8_t* data, size_t size)
    {
        // Every input starts from the same state, so a finding replays on its own.
        processor.setStateInformation (startingState.getData(), (int) startingState.getSize());
        processor.setStateInformation (data, (int) juce::jmin (size, (size_t) std::numeric_limits<int>::max()));

        playFiniteOrAbort (processor, buffer, midi);

        // A save after any restore must work too.
        juce::MemoryBlock saved;
        processor.getStateInformation (saved);
        if (saved.getSize() == 0)
            std::abort();
    }
};
} // namespace

VETRA_FUZZ_RIG (Rig)
