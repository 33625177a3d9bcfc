#include "SignalChainRig.h"

#include "dsp/MemoryPairs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
// The clean path with a reverb that recirculates, its low-passes at 1200 Hz and RV-DECAY full.
std::unique_ptr<SignalChainRig> reverbRig()
{
    auto rig = std::make_unique<SignalChainRig>();
    rig->useCleanPath();
    rig->record.RV_IN_GAIN = 0.5f;
    rig->record.RV_OUT_GAIN = 1.75f;
    rig->record.RV_BLEND = 1.0f;
    rig->record.RV_kDK = 1.02f;
    rig->record.RV_LPF = 1200.0f;
    rig->record.RV_SIN0F = 2.25f;
    rig->record.RV_SIN0R = 19.0f;
    rig->record.RV_SIN1F = 1.666f;
    rig->record.RV_SIN1R = 23.0f;
    rig->inputs.dk = 1.0f;
    return rig;
}
} // namespace

// When the tank gives nothing, the reverb's output is the dry share (1 - blend) of its input alone,
// to the bit, while the blend glides toward RV_BLEND.
TEST(Reverb, SilentTankLeavesTheDryShareOfTheInput)
{
    struct Case
    {
        const char* what;
        float decay;
        float cutoff;
        float rvlpf;
    };
    const Case cases[] = {
        {"no decay: half B's output is scaled to 0", 0.0f, 1200.0f, 0.5f},
        {"RV-FILTER 0 with the low-passes closed: the tank hears only their silent output", 1.02f, 0.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        auto rig = reverbRig();
        rig->record.RV_kDK = c.decay;
        rig->record.RV_LPF = c.cutoff;
        rig->record.RV_BLEND = 0.5f;
        rig->inputs.rvlpf = c.rvlpf;
        rig->prepareAt(48000.0f);
        const DspCore& core = rig->core;

        std::uint32_t seed = 1;
        for (int n = 0; n < 4000; ++n)
        {
            rig->runSample(testNoise(seed), testNoise(seed));
            ASSERT_EQ(core.reverb.probe().output[0], (1.0f - core.reverb.probe().blend) * core.reverb.probe().input[0]) << c.what << ", sample " << n;
            ASSERT_EQ(core.reverb.probe().output[1], (1.0f - core.reverb.probe().blend) * core.reverb.probe().input[1]) << c.what << ", sample " << n;
        }
        EXPECT_GT(core.reverb.probe().blend, 0.4f) << c.what; // the blend has moved, so the case is not trivial
    }
}

// RV-FILTER at 1 takes the tank's low-passes out: their cut-off no longer changes a single bit.
TEST(Reverb, RvFilterBypassesTheTankLowPasses)
{
    struct Case
    {
        const char* what;
        float rvlpf;
        bool same;
    };
    const Case cases[] = {
        {"RV-FILTER 1: the cut-off makes no difference", 1.0f, true},
        {"RV-FILTER 0: the cut-off is heard", 0.0f, false},
    };
    for (const Case& c : cases)
    {
        auto a = reverbRig();
        auto b = reverbRig();
        a->record.RV_LPF = 200.0f;
        b->record.RV_LPF = 20000.0f;
        a->inputs.rvlpf = b->inputs.rvlpf = c.rvlpf;
        a->prepareAt(48000.0f);
        b->prepareAt(48000.0f);

        std::uint32_t seed = 7;
        int differing = 0;
        for (int n = 0; n < 20000; ++n)
        {
            const float left = testNoise(seed);
            const float right = testNoise(seed);
            a->runSample(left, right);
            b->runSample(left, right);
            if (a->core.reverb.probe().output[0] != b->core.reverb.probe().output[0] || a->core.reverb.probe().output[1] != b->core.reverb.probe().output[1])
                ++differing;
        }
        EXPECT_EQ(differing == 0, c.same) << c.what;
    }
}

TEST(Reverb, DecayBelowOneKnobStepGlidesTheBlendToZero)
{
    auto rig = reverbRig();
    rig->prepareAt(48000.0f);
    const DspCore& core = rig->core;
    std::uint32_t seed = 11;
    for (int n = 0; n < 20000; ++n)
        rig->runSample(testNoise(seed), testNoise(seed));
    const float full = core.reverb.probe().blend;
    ASSERT_GT(full, 0.99f);

    rig->inputs.dk = 0.0009f; // below 1/1023
    float previous = full;
    for (int n = 1; n <= 8000; ++n)
    {
        rig->runSample(testNoise(seed), testNoise(seed));
        ASSERT_LT(core.reverb.probe().blend, previous) << "sample " << n;
        previous = core.reverb.probe().blend;
        if (n == 1000)
        {
            EXPECT_NEAR(core.reverb.probe().blend, full * std::pow(1.0f - 0.00082f, 1000.0f), 1.0e-3f);
        }
    }
    EXPECT_LT(core.reverb.probe().blend, 0.0015f);
    EXPECT_NEAR(core.reverb.probe().output[0], core.reverb.probe().input[0], 0.01f);
}

// With no tap modulation the chorused tap copies the pair just written at tank delay A's start to
// tank delay B's start plus the tap offset, where tank half A reads it back 6096 samples later.
TEST(Reverb, ChorusedTapLandsInsideTankDelayB)
{
    auto rig = reverbRig();
    rig->record.RV_SIN0R = 0.0f;
    rig->record.RV_SIN1R = 0.0f;
    rig->prepareAt(48000.0f);
    const DspCore& core = rig->core;
    const std::uint32_t tap = core.delayMemory.region(DspCore::tankDelayB).start + core.delayMemory.tap(4).offset;
    ASSERT_EQ(core.delayMemory.region(DspCore::tankDelayB).end - tap, 6096u);

    std::uint32_t seed = 5;
    for (int n = 0; n < 1000; ++n)
    {
        rig->runSample(testNoise(seed), testNoise(seed));
        const FloatPair written = pairAt(rig->state, core.delayMemory.region(DspCore::tankDelayA).start);
        const FloatPair tapped = pairAt(rig->state, tap);
        ASSERT_EQ(tapped.left, written.left) << "sample " << n;
        ASSERT_EQ(tapped.right, written.right) << "sample " << n;
    }
}

// The first sample that reaches the reverb: each diffuser passes -0.6 of it at once; tank half A,
// through its own low-pass, passes +0.6 into tank delay A, and half B, through the other, -0.6 into
// tank delay B and on to the output.
TEST(Reverb, FirstSampleThroughTheDiffusersAndTheTwoTankHalves)
{
    auto rig = reverbRig();
    rig->prepareAt(48000.0f);
    const DspCore& core = rig->core;
    const EmulatorState& s = rig->state;

    rig->runSample(1.0f, -0.5f);
    for (int n = 1; n <= 256; ++n)
        rig->runSample(0.0f, 0.0f);
    ASSERT_EQ(core.reverb.probe().input[0], 1.0f);

    EXPECT_FLOAT_EQ(core.reverb.probe().diffused[0], 0.1296f * 0.5f);
    EXPECT_FLOAT_EQ(core.reverb.probe().diffused[1], -0.5f * 0.1296f * 0.5f);
    const float filtered = core.reverb.probe().tankLowPasses[0].coefficient * core.reverb.probe().diffused[0];
    EXPECT_FLOAT_EQ(core.reverb.probe().tankLowPasses[0].outL, filtered);
    EXPECT_FLOAT_EQ(core.reverb.probe().tankLowPasses[1].outL, filtered);

    const float decay = core.reverb.probe().decay;
    EXPECT_FLOAT_EQ(pairAt(s, core.delayMemory.region(DspCore::tankDelayA).start).left, 0.6f * filtered * decay);
    EXPECT_FLOAT_EQ(pairAt(s, core.delayMemory.region(DspCore::tankDelayB).start).left, -0.6f * filtered * decay);

    const float blend = core.reverb.probe().blend;
    const float wet = -0.6f * filtered * decay * core.reverb.probe().volume;
    EXPECT_FLOAT_EQ(core.reverb.probe().output[0], blend * wet + (1.0f - blend));
}

// An impulse through the four diffusers echoes at every sum of their lengths: 122, 303, 553 and
// 922 samples on the left, each shortened by its offset (25, 31, 48, 54) on the right.
TEST(Reverb, DiffuserEchoesFallAtSumsOfTheirLengthsShorterOnTheRight)
{
    constexpr int span = 1200;
    auto reachable = [](const int (&lengths)[4]) {
        std::vector<bool> hit(span, false);
        hit[0] = true;
        for (int t = 1; t < span; ++t)
            for (int length : lengths)
                if (t >= length && hit[t - length])
                    hit[t] = true;
        return hit;
    };
    const int left[4] = {122, 303, 553, 922};
    const int right[4] = {97, 272, 505, 868};
    const std::vector<bool> expectedL = reachable(left);
    const std::vector<bool> expectedR = reachable(right);

    auto rig = reverbRig();
    rig->record.RV_IN_GAIN = 1.0f;
    rig->prepareAt(48000.0f);
    rig->runSample(1.0f, 1.0f);
    for (int n = 1; n < 256; ++n)
        rig->runSample(0.0f, 0.0f);
    for (int t = 0; t < span; ++t)
    {
        rig->runSample(0.0f, 0.0f);
        EXPECT_EQ(rig->core.reverb.probe().diffused[0] != 0.0f, expectedL[t]) << "left, " << t << " samples after";
        EXPECT_EQ(rig->core.reverb.probe().diffused[1] != 0.0f, expectedR[t]) << "right, " << t << " samples after";
    }
}

// One sample with silence at the input and a single pair placed in the tank (low-passes bypassed):
// where it goes shows each half's inputs and the signs of its all-pass.
TEST(Reverb, TankHalvesReadTheOtherHalfsDelayAndAllPassWithOppositeSigns)
{
    struct Case
    {
        const char* what;
        int placedIn;       // memory whose end holds 1.0 when the sample runs
        int observed;       // memory whose start is read after it
        float expected;     // in units of the smoothed decay, unless decayScaled is false
        bool decayScaled;
    };
    const Case cases[] = {
        {"half A hears tank delay B's end", DspCore::tankDelayB, DspCore::tankDelayA, 0.6f * 0.85f, true},
        {"half A's all-pass subtracts its echo", DspCore::tankAllPassA, DspCore::tankAllPassA, -0.6f, false},
        {"half A's all-pass output", DspCore::tankAllPassA, DspCore::tankDelayA, 0.64f, true},
        {"half B hears tank delay A's end", DspCore::tankDelayA, DspCore::tankDelayB, -0.6f * 0.85f, true},
        {"half B's all-pass adds its echo", DspCore::tankAllPassB, DspCore::tankAllPassB, 0.6f, false},
        {"half B's all-pass output", DspCore::tankAllPassB, DspCore::tankDelayB, 0.64f, true},
    };
    for (const Case& c : cases)
    {
        auto rig = reverbRig();
        rig->inputs.rvlpf = 1.0f;
        rig->prepareAt(48000.0f);
        const DspCore& core = rig->core;

        // The write position moves down one pair before the sample runs, so what lies one position
        // short of the end now is at the end then.
        writePair(rig->state, core.delayMemory.region(c.placedIn).end - 1u, 1.0f, 1.0f);
        rig->runSample(0.0f, 0.0f);

        const float scale = c.decayScaled ? core.reverb.probe().decay : 1.0f;
        const FloatPair observed = pairAt(rig->state, core.delayMemory.region(c.observed).start);
        EXPECT_FLOAT_EQ(observed.left, c.expected * scale) << c.what;
        EXPECT_FLOAT_EQ(observed.right, c.expected * scale) << c.what;
    }
}
