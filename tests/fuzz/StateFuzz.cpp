// Feeds arbitrary bytes to the processor as a saved state, then processes a block: whatever a host
// hands over must neither crash the processor, nor throw out of it, nor leave it unable to play.
#include "processor/AfxProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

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

        for (int i = 0; i < blockSize; ++i)
        {
            const auto value = 0.5f * std::sin (0.05f * (float) i);
            buffer.setSample (0, i, value);
            buffer.setSample (1, i, -value);
        }
        processor.processBlock (buffer, midi);

        for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
            for (int i = 0; i < blockSize; ++i)
                if (! std::isfinite (buffer.getSample (channel, i)))
                    std::abort();

        // A save after any restore must work too.
        juce::MemoryBlock saved;
        processor.getStateInformation (saved);
        if (saved.getSize() == 0)
            std::abort();
    }
};

Rig* rig = nullptr;

// The processor prepares its data folder below HOME: give it an empty one of its own.
void useTemporaryHome()
{
    std::string path = juce::File::getSpecialLocation (juce::File::tempDirectory)
                           .getChildFile ("vetra-fuzz-home-XXXXXX").getFullPathName().toStdString();
    if (mkdtemp (path.data()) == nullptr)
        std::abort();
    setenv ("HOME", path.c_str(), 1);
    setenv ("XDG_CONFIG_HOME", (path + "/.config").c_str(), 1);
}
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    useTemporaryHome();
    rig = new Rig();
    std::atexit ([] { juce::File (juce::String (std::getenv ("HOME"))).deleteRecursively(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    rig->run (data, size);
    return 0;
}
