#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>
#include <cstdlib>

// Plays one block of a sine through the prepared processor and ends the run when any output
// sample is not finite.
inline void playFiniteOrAbort (juce::AudioProcessor& processor, juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    for (int i = 0; i < buffer.getNumSamples(); ++i)
    {
        const auto value = 0.5f * std::sin (0.05f * (float) i);
        buffer.setSample (0, i, value);
        buffer.setSample (1, i, -value);
    }
    processor.processBlock (buffer, midi);

    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            if (! std::isfinite (buffer.getSample (channel, i)))
                std::abort();
}
