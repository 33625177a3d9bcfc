#include "SignalChainRig.h"

#include "FactorySetupRecords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

// Hosts and audio devices also run at rates far below 44.1 kHz. Every factory algorithm must keep
// playing there: a 220 Hz sine for ten seconds gives a finite output that is still audible in its
// last second, with the knobs in the middle and at their ends. With every knob down several
// algorithms are silent by design, at 48 kHz too; there the output only has to stay finite.
namespace
{
struct Knobs
{
    const char* what;
    float dk, rvlpf, freq, depth, reso, time, stereo, detune;
    bool audible;
};

const Knobs knobSettings[] = {
    { "every knob in the middle", 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, true },
    { "every knob down", 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, false },
    { "every knob up", 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, true },
    { "filters open, resonance down, depth up", 0.5f, 1.0f, 1.0f, 1.0f, 0.0f, 0.5f, 0.5f, 0.5f, true },
};

constexpr double audible = 1.0e-3;

struct Outcome
{
    bool finite = true;
    double lastSecondRms = 0.0;
};

Outcome play(const AlgoData& record, const Knobs& knobs, float sampleRate)
{
    auto rig = std::make_unique<SignalChainRig>();
    rig->record = record;
    EngineInputs& in = rig->inputs;
    in.dk = knobs.dk;
    in.rvlpf = knobs.rvlpf;
    in.freq = knobs.freq;
    in.depth = knobs.depth;
    in.reso = knobs.reso;
    in.time = knobs.time;
    in.stereo = knobs.stereo;
    in.detune = knobs.detune;
    rig->prepareAt(sampleRate);

    const int samples = static_cast<int>(10.0f * sampleRate);
    const int lastSecond = samples - static_cast<int>(sampleRate);
    Outcome outcome;
    double energy = 0.0;
    for (int n = 0; n < samples && outcome.finite; ++n)
    {
        const auto x = static_cast<float>(0.5 * std::sin(6.283185307179586 * 220.0 * n / sampleRate));
        rig->runSample(x, x);
        for (float y : { rig->state.DACL, rig->state.DACR })
        {
            outcome.finite = outcome.finite && std::isfinite(y);
            if (n >= lastSecond)
                energy += static_cast<double>(y) * y;
        }
    }
    outcome.lastSecondRms = std::sqrt(energy / (2.0 * (samples - lastSecond)));
    return outcome;
}

class LowSampleRate : public ::testing::TestWithParam<float>
{
};
} // namespace

TEST_P(LowSampleRate, EveryFactoryAlgorithmKeepsPlaying)
{
    int named = 0;
    const std::vector<AlgoData> records = FactorySetupRecords::readFactory(VETRA_FACTORY_DIR, named);
    if (records.empty())
        GTEST_SKIP() << "no factory setup file";

    const float sampleRate = GetParam();
    for (const AlgoData& record : records)
        for (const Knobs& knobs : knobSettings)
        {
            const Outcome outcome = play(record, knobs, sampleRate);
            EXPECT_TRUE(outcome.finite) << record.name << ", " << knobs.what << ", " << sampleRate << " Hz";
            if (knobs.audible)
            {
                EXPECT_GT(outcome.lastSecondRms, audible) << record.name << ", " << knobs.what << ", " << sampleRate << " Hz";
            }
        }
}

INSTANTIATE_TEST_SUITE_P(Rates, LowSampleRate, ::testing::Values(8000.0f, 11025.0f, 16000.0f, 22050.0f, 32000.0f),
                         [](const ::testing::TestParamInfo<float>& rate)
                         { return std::to_string(static_cast<int>(rate.param)) + "Hz"; });
