#include "ProcessorTestSupport.h"
#include "params/ParameterIds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

// The host's bypass (the VST3 wrapper's own "Bypass") takes the path of the effect's BYPASS: it
// fades the effect out and leaves the plain input on both outputs, a mono input included.

namespace
{
namespace P = ParameterIds;
using Set = juce::AudioChannelSet;

constexpr int blockSize = 64;
constexpr int settled = 60 * blockSize; // past the first switch cycle and the fade-in
constexpr int bypassSmoothing = 132; // samples before BYPASS's smoothed switch crosses 0.5
constexpr float leftOver = 1000.0f; // what a host leaves in the second channel beside a mono input

float inputAt (int channel, int n)
{
    return 0.4f * std::sin (0.031f * (float) n + (float) channel);
}

struct Player
{
    explicit Player (const Set& input) : monoInput (input == Set::mono())
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (input);
        layout.outputBuses.add (Set::stereo());
        processor.setBusesLayout (layout);
        setParametersToDefaults (processor);
        setPlainValue (processor, P::mix, 100.0f); // the effect alone, unlike the input
        processor.setRateAndBufferSizeDetails (48000.0, blockSize);
        processor.prepareToPlay (48000.0, blockSize);
    }

    // Plays the next samples in blocks, through the host's bypass or not; both output channels
    // interleaved.
    std::vector<float> play (int samples, bool bypassedByHost = false)
    {
        std::vector<float> output;
        juce::MidiBuffer midi;
        for (int done = 0; done < samples; done += blockSize)
        {
            const int length = juce::jmin (blockSize, samples - done);
            juce::AudioBuffer<float> buffer (2, length);
            for (int i = 0; i < length; ++i)
            {
                buffer.setSample (0, i, inputAt (0, position + i));
                buffer.setSample (1, i, monoInput ? leftOver : inputAt (1, position + i));
            }
            if (bypassedByHost)
                processor.processBlockBypassed (buffer, midi);
            else
                processor.processBlock (buffer, midi);
            for (int i = 0; i < length; ++i)
                for (int channel = 0; channel < 2; ++channel)
                    output.push_back (buffer.getSample (channel, i));
            position += length;
        }
        return output;
    }

    // The input as it should leave a fully bypassed effect.
    float dryAt (int channel, int n) const { return inputAt (monoInput ? 0 : channel, n); }

    AfxProcessor processor;
    const bool monoInput;
    int position = 0;
};

struct LayoutCase
{
    const char* what;
    Set input;
};

const LayoutCase layouts[] = {
    { "mono to stereo", Set::mono() },
    { "stereo to stereo", Set::stereo() },
};

// The host's bypass against BYPASS switched on just so much earlier that its smoothed switch
// crosses 0.5 where the host's begins: sample for sample the same output, the fade included, and
// then the plain input on both channels.
TEST (HostBypass, PlaysAsBypassDoesAndEndsOnTheInput)
{
    constexpr int bypassedLength = 1200;
    for (const auto& c : layouts)
    {
        Player host (c.input), own (c.input);
        auto hostOutput = host.play (settled);
        auto ownOutput = own.play (settled - bypassSmoothing);

        const auto hostBypassed = host.play (bypassedLength, true);
        hostOutput.insert (hostOutput.end(), hostBypassed.begin(), hostBypassed.end());
        setPlainValue (own.processor, P::bp, 1.0f);
        const auto ownBypassed = own.play (bypassSmoothing + bypassedLength);
        ownOutput.insert (ownOutput.end(), ownBypassed.begin(), ownBypassed.end());

        EXPECT_EQ (hostOutput, ownOutput) << c.what;
        EXPECT_EQ (host.processor.manager.bypassGain, 0.0f) << c.what;
        for (int n = settled + 1000; n < settled + bypassedLength; ++n)
            for (int channel = 0; channel < 2; ++channel)
                ASSERT_EQ (hostOutput[(size_t) (2 * n + channel)], host.dryAt (channel, n)) << c.what << " at " << n;
    }
}

// The host's bypass fades at once, without BYPASS's smoothing, a thousandth per sample, both ways.
TEST (HostBypass, FadesOutAndBackIn)
{
    for (const auto& c : layouts)
    {
        Player player (c.input);
        player.play (settled);
        auto& bypassGain = player.processor.manager.bypassGain;
        ASSERT_EQ (bypassGain, 1.0f) << c.what;

        player.play (blockSize, true);
        EXPECT_NEAR (bypassGain, 1.0f - 0.001f * blockSize, 1.0e-5f) << c.what;
        player.play (1000, true);
        EXPECT_EQ (bypassGain, 0.0f) << c.what;

        const auto resumed = player.play (blockSize);
        EXPECT_NEAR (bypassGain, 0.001f * blockSize, 1.0e-5f) << c.what;
        const int last = player.position - 1;
        EXPECT_NE (resumed[2 * blockSize - 1], player.dryAt (1, last)) << c.what << ": the effect is back in the right output";
        player.play (1000);
        EXPECT_EQ (bypassGain, 1.0f) << c.what;
    }
}
} // namespace
