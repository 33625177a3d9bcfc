#include "SignalChainRig.h"

#include "FactorySetupRecords.h"
#include "GoldenSignal.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

// The signal chain's two halves, run with several samples' first halves ahead of their second
// halves (whose own steps run a few samples apart), give the bits of the whole chain run sample by
// sample whenever the memory check allows it; and the check refuses records whose delays reach
// across.

namespace
{
constexpr int overlap = DspCore::runLength;

// The record over noise with the modulation delays' widest sweep, sample by sample (ahead 1) or
// with the first halves of `ahead` samples before their second halves; the output interleaved.
std::vector<float> run(const AlgoData& record, float sampleRate, int ahead, int samples)
{
    auto rig = std::make_unique<SignalChainRig>();
    rig->record = record;
    EngineInputs& in = rig->inputs;
    in.dk = in.rvlpf = in.freq = in.reso = in.time = in.stereo = in.detune = 0.5f;
    in.depth = 1.0f;
    rig->prepareAt(sampleRate);

    std::vector<float> inL(static_cast<size_t>(samples)), inR(inL.size()), outL(inL.size()), outR(inL.size());
    std::uint32_t seed = 7;
    for (size_t n = 0; n < inL.size(); ++n)
    {
        inL[n] = 0.5f * testNoise(seed);
        inR[n] = 0.5f * testNoise(seed);
    }
    if (ahead == 1)
        GoldenSignal::run(*rig, inL.data(), inR.data(), outL.data(), outR.data(), samples);
    else
        GoldenSignal::runInRuns(*rig, inL.data(), inR.data(), outL.data(), outR.data(), samples, ahead);

    std::vector<float> output;
    for (size_t n = 0; n < outL.size(); ++n)
    {
        output.push_back(outL[n]);
        output.push_back(outR[n]);
    }
    return output;
}

bool sameBits(const std::vector<float>& a, const std::vector<float>& b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

bool overlapAllowed(const AlgoData& record, float sampleRate)
{
    auto rig = std::make_unique<SignalChainRig>();
    rig->record = record;
    rig->prepareAt(sampleRate);
    return rig->core.overlapMemorySafe(overlap);
}
} // namespace

TEST(SplitChain, EveryFactoryRecordOverlapsAndGivesTheSameBits)
{
    int named = 0;
    const std::vector<AlgoData> records = FactorySetupRecords::readFactory(VETRA_FACTORY_DIR, named);
    if (records.empty())
        GTEST_SKIP() << "no factory setup file";

    for (const float sampleRate : {44100.0f, 48000.0f, 96000.0f})
    {
        for (size_t index = 0; index < records.size(); ++index)
        {
            const AlgoData& record = records[index];
            EXPECT_TRUE(overlapAllowed(record, sampleRate)) << record.name << " at " << sampleRate;
            EXPECT_TRUE(sameBits(run(record, sampleRate, 1, 6000), run(record, sampleRate, overlap, 6000)))
                << record.name << " at " << sampleRate;
        }
    }
}

// Records whose delays reach where the other half of a later or earlier sample writes or reads.
TEST(SplitChain, TheMemoryCheckRefusesDelaysThatReachAcross)
{
    struct Case
    {
        const char* what;
        void (*change)(AlgoData&);
    };
    const Case cases[] = {
        {"modulation delay 2 reading its region's far end, where the first diffuser writes a few samples later",
         [](AlgoData& a) { a.MOD2_PREDELAY = 4094; }},
        {"modulation delay 1 reading into delay 2's region", [](AlgoData& a) { a.MOD1_PREDELAY = 4100; }},
        {"modulation delay 1 reading the first diffuser's region", [](AlgoData& a) { a.MOD1_PREDELAY = 8200; }},
        {"modulation delay 2 reading backwards into delay 1's region",
         [](AlgoData& a) { a.MOD2_PREDELAY = -4110; }},
        {"a DEPTH knob whose extra depth sweeps beyond the regions",
         [](AlgoData& a) { a.MOD_POT_DEPTH = 1.0f; }},
        {"an extra depth beyond any bound", [](AlgoData& a) { a.MOD_POT_DEPTH = 3.0e38f; }},
        {"a reverb chorus deep enough to reach delay 2's region", [](AlgoData& a) { a.RV_SIN0R = 9900.0f; }},
    };

    auto base = std::make_unique<SignalChainRig>();
    base->useCleanPath();
    ASSERT_TRUE(overlapAllowed(base->record, 48000.0f)) << "a record with short delays overlaps";

    for (const Case& c : cases)
    {
        AlgoData record = base->record;
        c.change(record);
        EXPECT_FALSE(overlapAllowed(record, 48000.0f)) << c.what;
    }
}

// Where the check refuses, running ahead really would change the output: the check is not idle.
TEST(SplitChain, RunningAheadDespiteTheCheckChangesTheOutput)
{
    auto base = std::make_unique<SignalChainRig>();
    base->useCleanPath();
    AlgoData record = base->record;
    // Delay 2 reads 4094 samples back, where the first diffuser writes two samples later; both
    // paths audible.
    record.MOD2_PREDELAY = 4094;
    record.MOD2_BLEND = 1.0f;
    record.MOD2_IN_GAIN = 1.0f;
    record.MOD2_OUT_GAIN = 1.0f;
    record.RV_IN_GAIN = 1.0f;
    record.DRIVE1_VOL = 1.0f;
    record.MIX_CLEAN_VOL = 1.0f;
    ASSERT_FALSE(overlapAllowed(record, 48000.0f));
    EXPECT_FALSE(sameBits(run(record, 48000.0f, 1, 12000), run(record, 48000.0f, overlap, 12000)));
}
