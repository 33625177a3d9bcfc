#include "../processor/ProcessorTestSupport.h"
#include "params/ParameterIds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

// A block runs several samples' first engine halves ahead of their second halves; what comes out
// must be, bit for bit, what one sample after another gives: across block edges that cut the
// run-ahead short, algorithm switches whose preparation falls inside a block, and a mono bus.

namespace
{
namespace P = ParameterIds;

constexpr int blockSize = 37; // not a multiple of the run-ahead, so blocks end inside one
constexpr int blocks = 500; // long enough for the reverb tank to carry a pair round once

struct Case
{
    const char* what;
    bool monoBus;
    int switchBlock; // the block before which another algorithm is selected, or -1
};

AfxProcessor& prepared (AfxProcessor& processor, bool monoBus)
{
    if (monoBus)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (juce::AudioChannelSet::mono());
        layout.outputBuses.add (juce::AudioChannelSet::stereo());
        processor.setBusesLayout (layout);
    }
    setParametersToDefaults (processor);
    setPlainValue (processor, P::mix, 70.0f);
    setPlainValue (processor, P::dk, 90.0f); // the reverb well in the mix
    processor.setRateAndBufferSizeDetails (48000.0, blockSize);
    processor.prepareToPlay (48000.0, blockSize);
    return processor;
}

float input (int channel, int n)
{
    return 0.4f * std::sin (0.013f * (float) n + (float) channel) * std::exp (-(float) (n % 3000) / 1500.0f);
}

std::vector<float> byBlocks (const Case& c)
{
    AfxProcessor processor;
    prepared (processor, c.monoBus);
    // A mono input bus beside a stereo output: the second channel holds what the host left there.
    const int channels = 2;
    juce::AudioBuffer<float> buffer (channels, blockSize);
    juce::MidiBuffer midi;
    std::vector<float> output;
    for (int b = 0; b < blocks; ++b)
    {
        if (b == c.switchBlock)
            setPlainValue (processor, P::algocombo, 12.0f);
        for (int ch = 0; ch < channels; ++ch)
            for (int i = 0; i < blockSize; ++i)
                buffer.setSample (ch, i, c.monoBus && ch == 1 ? 1000.0f : input (ch, b * blockSize + i));
        processor.processBlock (buffer, midi);
        for (int i = 0; i < blockSize; ++i)
            for (int ch = 0; ch < channels; ++ch)
                output.push_back (buffer.getSample (ch, i));
    }
    return output;
}

// The same through the front one sample at a time, with the block's own step before each block.
std::vector<float> bySamples (const Case& c)
{
    AfxProcessor processor;
    prepared (processor, c.monoBus);
    auto& manager = processor.manager;
    std::vector<float> output;
    for (int b = 0; b < blocks; ++b)
    {
        if (b == c.switchBlock)
            setPlainValue (processor, P::algocombo, 12.0f);
        manager.smoothing.refresh();
        for (int i = 0; i < blockSize; ++i)
        {
            const int n = b * blockSize + i;
            // A mono input feeds both sides of the engine.
            manager.processSample (input (0, n), c.monoBus ? input (0, n) : input (1, n));
            output.push_back (manager.outputLeft);
            output.push_back (manager.outputRight);
        }
    }
    return output;
}
} // namespace

TEST (BlockProcessing, ABlockGivesWhatSingleSamplesGive)
{
    const Case cases[] = {
        { "stereo, through the first switch cycle", false, -1 },
        { "stereo, another algorithm selected during the run", false, 90 },
        { "a mono input bus", true, 90 },
    };
    for (const auto& c : cases)
    {
        const auto blocksOut = byBlocks (c);
        const auto samplesOut = bySamples (c);
        ASSERT_EQ (blocksOut.size(), samplesOut.size()) << c.what;
        EXPECT_EQ (std::memcmp (blocksOut.data(), samplesOut.data(), blocksOut.size() * sizeof (float)), 0) << c.what;
    }
}
