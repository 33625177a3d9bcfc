/*
 * Renders one second of a plucked tone through each factory record and checks that the output is
 * finite, neither silent nor too loud, and that the record has a name. It looks for broken sound,
 * not for exact samples, so its limits are wide. Each record gets a rig of its own, so no tail
 * reaches the next one.
 */
#include "SignalChainRig.h"

#include "FactorySetupRecords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

// Every factory algorithm turns a guitar-like input into a finite, audible and bounded output.
TEST(FactoryRecords, EveryRecordProcessesAudioSensibly)
{
    int named = 0;
    const std::vector<AlgoData> records = FactorySetupRecords::readFactory(VETRA_FACTORY_DIR, named);
    if (records.empty())
        GTEST_SKIP() << "no factory setup file";
    ASSERT_EQ(named, FactorySetupRecords::recordCount);

    constexpr float sampleRate = 48000.0f;
    constexpr int samples = 48000;
    for (int index = 0; index < FactorySetupRecords::recordCount; ++index)
    {
        auto rig = std::make_unique<SignalChainRig>();
        rig->record = records[static_cast<size_t>(index)];
        EngineInputs& in = rig->inputs;
        in.dk = in.rvlpf = in.freq = in.depth = in.reso = in.time = in.stereo = in.detune = 0.5f;
        // The record has to be in place by now, as the engine copies it while preparing.
        rig->prepareAt(sampleRate);

        std::uint32_t seed = 1;
        double energy = 0.0;
        float peak = 0.0f;
        bool finite = true;
        for (int n = 0; n < samples; ++n)
        {
            const float hiss = testNoise(seed);
            const auto tone = static_cast<float>(std::sin(6.283185307179586 * 196.0 * n / sampleRate));
            // The pluck fades from 1 to e^-3, about 0.05, over 24000 samples and then starts
            // again, so the second holds two notes.
            const float x = 0.4f * tone * std::exp(-static_cast<float>(n % 24000) / 8000.0f) + 0.01f * hiss;
            rig->runSample(x, 0.8f * x);
            for (float y : {rig->state.DACL, rig->state.DACR})
            {
                finite = finite && std::isfinite(y);
                // std::max keeps the old peak when the new value is NaN, so the peak alone would
                // hide it; the finite flag catches it.
                peak = std::max(peak, std::fabs(y));
                energy += static_cast<double>(y) * y;
            }
        }
        const double rms = std::sqrt(energy / (2.0 * samples));
        const std::string& name = records[static_cast<size_t>(index)].name;
        EXPECT_FALSE(name.empty()) << "record " << index;
        EXPECT_TRUE(finite) << name;
        EXPECT_GT(rms, 1.0e-3) << name;
        EXPECT_LT(peak, 4.0f) << name;
    }
}
