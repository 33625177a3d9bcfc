#include "../processor/ProcessorTestSupport.h"
#include "dsp/TailLength.h"
#include "params/ParameterIds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// The tail a host is told: a bound on how long the selected algorithm keeps sounding after its
// input stops, from its record and the RV-DECAY knob.
namespace
{
namespace P = ParameterIds;

// 100 dB below full scale: the level the bound is taken down to.
constexpr float silence = 1.0e-5f;

struct Rendered
{
    double lastAudible; // seconds after the input stopped
    double bound;       // what the processor reported
};

// A second of full-scale noise through an algorithm at X-MIX 100, then silence for the reported
// tail and one second more.
Rendered burstThenSilence (int algorithm, float decayPercent)
{
    AfxProcessor processor;
    setPlainValue (processor, P::mix, 100.0f);
    setPlainValue (processor, P::dk, decayPercent);
    setPlainValue (processor, P::algocombo, (float) algorithm);
    constexpr int blockSize = 512;
    processor.setRateAndBufferSizeDetails (48000.0, blockSize);
    processor.prepareToPlay (48000.0, blockSize);
    const double bound = processor.getTailLengthSeconds();

    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    juce::Random random (7);
    const long burst = 48000;
    const long total = burst + (long) ((bound + 1.0) * 48000.0);
    long lastAudible = 0;
    for (long n = 0; n < total; n += blockSize)
    {
        for (int i = 0; i < blockSize; ++i)
        {
            const float value = n + i < burst ? random.nextFloat() * 2.0f - 1.0f : 0.0f;
            buffer.setSample (0, i, value);
            buffer.setSample (1, i, -value);
        }
        processor.processBlock (buffer, midi);
        for (int i = 0; i < blockSize; ++i)
            if (n + i >= burst && juce::jmax (std::abs (buffer.getSample (0, i)), std::abs (buffer.getSample (1, i))) > silence)
                lastAudible = n + i - burst;
    }
    return { (double) lastAudible / 48000.0, bound };
}
} // namespace

// Renders: the output is silent from the reported tail on, and the bound is not so loose that a
// host would process long stretches of silence for nothing.
TEST (TailLength, RendersFallSilentWithinTheReportedTail)
{
    struct Case
    {
        const char* what;
        int algorithm;
        float decayPercent;
    };
    const Case cases[] = {
        { "a hall at full decay", 3, 100.0f },
        { "a long reverb at half decay", 4, 50.0f },
        { "the default algorithm at its default decay", 0, 50.0f },
        { "an algorithm without reverb", 13, 100.0f },
    };
    for (const auto& c : cases)
    {
        const auto r = burstThenSilence (c.algorithm, c.decayPercent);
        EXPECT_LT (r.lastAudible, r.bound) << c.what;
        if (c.algorithm != 13)
        {
            EXPECT_LT (r.bound, 2.0 * r.lastAudible) << c.what << ": last audible " << r.lastAudible << " s";
        }
    }
}

TEST (TailLength, FromTheRecordAndTheDecay)
{
    AlgoValues record;
    record.setDefaults();
    record.RV_kDK = 1.0f;
    record.RV_BLEND = 1.0f;
    const double atHalf = TailLength::seconds (record, 0.5f);
    const double atFull = TailLength::seconds (record, 1.0f);
    EXPECT_GT (atHalf, TailLength::withoutReverbSeconds);
    EXPECT_GT (atFull, atHalf) << "more decay rings longer";

    struct Case
    {
        const char* what;
        float kDK, blend, decay;
        double expected;
    };
    const double infinite = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        { "the reverb out of the mix", 1.0f, 0.0f, 1.0f, TailLength::withoutReverbSeconds },
        { "RV-DECAY at 0 takes the reverb out", 1.0f, 1.0f, 0.0f, TailLength::withoutReverbSeconds },
        { "a tank that never dies away", 1.2f, 1.0f, 1.0f, infinite },
        { "a tank that dies away at once", 0.0f, 1.0f, 1.0f, TailLength::withoutReverbSeconds },
        { "a decay that is not a number", std::numeric_limits<float>::quiet_NaN(), 1.0f, 1.0f, TailLength::fixedBoundSeconds },
    };
    for (const auto& c : cases)
    {
        record.RV_kDK = c.kDK;
        record.RV_BLEND = c.blend;
        EXPECT_EQ (TailLength::seconds (record, c.decay), c.expected) << c.what;
    }
}

// The fixed bound covers every factory algorithm at full decay, and the processor reports the
// selected algorithm's bound at the knob's position.
TEST (TailLength, TheProcessorReportsTheSelectedAlgorithmsBound)
{
    AfxProcessor processor;
    for (int algorithm = 0; algorithm < ChoiceLists::numAlgorithms; ++algorithm)
    {
        AlgoValues record;
        processor.manager.algorithmTable.copyRecordValues (algorithm, record);
        EXPECT_LE (TailLength::seconds (record, 1.0f), TailLength::fixedBoundSeconds) << record.RV_kDK;

        setPlainValue (processor, P::algocombo, (float) algorithm);
        setPlainValue (processor, P::dk, 70.0f);
        EXPECT_EQ (processor.getTailLengthSeconds(), TailLength::seconds (record, 0.7f)) << algorithm;
    }
}
