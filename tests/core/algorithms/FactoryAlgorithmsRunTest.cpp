/*
 * Plays a synthetic guitar-like signal through the signal chain with the records of the factory
 * setup file and judges the output peak. The fixture copies the factory file to where the table
 * reads it and reloads; runRecord() then builds a rig for one record and one set of knob positions
 * and runs it sample by sample. At the default knobs the peak must lie between audible and the
 * limiter's threshold, at extreme knobs it must stay finite and bounded.
 */
#include "SetupTableFixture.h"

#include "../dsp/SignalChainRig.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{
constexpr float sampleRate = 48000.0f;

// The output limiter's threshold: at the default knob positions no factory algorithm should need it.
constexpr float limiterThreshold = 0.99f;

// Plucked strings peaking at half of full scale, a note every quarter second, then silence.
class PluckedStrings
{
public:
    float next()
    {
        // A note lasts 12000 samples, so the eight notes fill two seconds: a three-second run ends
        // with one second of silence, a two-second run has none.
        const int noteLength = static_cast<int>(sampleRate) / 4;
        const int note = position / noteLength;
        ++position;
        if (note >= 8)
            return 0.0f;
        const float frequencies[] = { 82.41f, 110.0f, 146.83f, 196.0f, 246.94f, 329.63f, 196.0f, 98.0f };
        // Time restarts at zero with each note, which also restarts the decay: exp(-3 * 0.25)
        // leaves about 47 % of the level at a note's end.
        const float t = static_cast<float>(position % noteLength) / sampleRate;
        float value = 0.0f;
        for (int harmonic = 1; harmonic <= 6; ++harmonic)
            value += std::sin(6.2831855f * frequencies[note] * static_cast<float>(harmonic) * t)
                     / static_cast<float>(harmonic);
        return 0.2f * value * std::exp(-3.0f * t);
    }

private:
    int position = 0;
};

struct Knobs
{
    const char* what;
    // The knob sets are initialised by position, so reordering these fields would reassign their
    // numbers without a compile error.
    float dk, rvlpf, freq, depth, reso, time, stereo;
};

const Knobs defaultKnobs { "default knobs", 0.5f, 1.0f, 0.5f, 0.5f, 1.0f, 0.5f, 0.5f };

// Runs one record for the given time and returns the largest output magnitude (infinity when the
// output stopped being finite).
float runRecord(const AlgoValues& values, const Knobs& knobs, float seconds)
{
    // A new rig for each run keeps the tail of one record or knob set out of the next measurement.
    auto rig = std::make_unique<SignalChainRig>();
    // The cast limits the assignment to the numeric part; the rest of the rig's record, such as
    // its name, is left alone.
    static_cast<AlgoValues&>(rig->record) = values;
    rig->inputs.dk = knobs.dk;
    rig->inputs.rvlpf = knobs.rvlpf;
    rig->inputs.freq = knobs.freq;
    rig->inputs.depth = knobs.depth;
    rig->inputs.reso = knobs.reso;
    rig->inputs.time = knobs.time;
    rig->inputs.stereo = knobs.stereo;
    rig->inputs.detune = 0.49f;
    rig->prepareAt(sampleRate);

    PluckedStrings input;
    float peak = 0.0f;
    const int samples = static_cast<int>(seconds * sampleRate);
    for (int i = 0; i < samples; ++i)
    {
        const float x = input.next();
        rig->runSample(x, x);
        // This needs its own test because std::max drops a NaN that is compared with the running
        // peak. Infinity fails the callers' upper bounds.
        if (!std::isfinite(rig->state.DACL) || !std::isfinite(rig->state.DACR))
            return INFINITY;
        peak = std::max({ peak, std::abs(rig->state.DACL), std::abs(rig->state.DACR) });
    }
    return peak;
}
} // namespace

class FactoryAlgorithmsRun : public SetupTableFixture
{
protected:
    void SetUp() override
    {
        SetupTableFixture::SetUp();
        // A failed ASSERT in the base SetUp() returns from that function only, so this one has to
        // stop by itself.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(juce::File(VETRA_FACTORY_DIR).getChildFile(ParameterIds::setupFileName).copyFileTo(setupFile()));
        reload();
    }
};

TEST_F(FactoryAlgorithmsRun, AtTheDefaultKnobsStayAudibleAndBelowTheLimiter)
{
    for (const AlgoData& record : table->records)
    {
        const float peak = runRecord(record, defaultKnobs, 3.0f);
        EXPECT_LT(peak, limiterThreshold) << record.name;
        // The lower bound catches a record that is silent, which the upper bound alone would let
        // pass.
        EXPECT_GT(peak, 0.1f) << record.name;
    }
}

// A feedback path or reverb tank that runs away grows far past this within two seconds.
TEST_F(FactoryAlgorithmsRun, StayFiniteAndBoundedWithEveryKnobAtAnEnd)
{
    const Knobs extremes[] = {
        { "everything up", 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f },
        { "longest decay, filters closed, no resonance", 1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f },
        { "longest decay, full depth and resonance", 1.0f, 0.0f, 0.2f, 1.0f, 1.0f, 0.3f, 0.25f },
    };
    for (const AlgoData& record : table->records)
    {
        for (const Knobs& knobs : extremes)
        {
            const float peak = runRecord(record, knobs, 2.0f);
            EXPECT_LT(peak, 2.0f) << record.name << ", " << knobs.what;
        }
    }
}
