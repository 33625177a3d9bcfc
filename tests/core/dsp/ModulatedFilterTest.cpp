/*
 * Exercises FilterBank::tick, which runs a stereo state-variable filter four passes per sample and
 * mixes its taps, a tremolo part and the dry input. A case writes parameters, inputs and start
 * states into the first filter of a fresh FilterRig, calls tick, then reads the taps and outputs
 * back from the same record. The expected numbers are compared exactly where worked by hand, so
 * the order of the float operations matters; only the settling test allows a tolerance.
 */
#include "dsp/EmulatorState.h"
#include "dsp/FilterBank.h"

#include <gtest/gtest.h>

namespace
{
// A filter record with plain settings: no modulation depth unless a case sets one, BIAS 1 (a
// cut-off of 0.5, so g = 0.25 at 48 kHz), damping 0.5, no mix.
SvfState plainFilter()
{
    SvfState f;
    f.SCALE = 0.0f;
    f.BIAS = 1.0f;
    f.Q = 0.5f;
    return f;
}

struct FilterRig
{
    void tick()
    {
        // Only the addresses of the left fields are passed, while the results also follow modR and
        // tremR, so each right field has to lie directly after its left one in EmulatorState.
        FilterBank::tick(filter(), StereoLanes::load(&state.modL), StereoLanes::load(&state.tremL), state.rateRatio);
    }
    SvfState& filter() { return state.filters[0]; }

    EmulatorState state;
};
} // namespace

// Worked through by hand (the values with a short binary expansion are exact in single precision).
TEST(ModulatedFilter, FourPassesGiveTheWorkedStatesAndTaps)
{
    struct Case
    {
        const char* what;
        float x, mod, scale, bias, q, rateRatio, low0, band0;
        float low, high, band, notch;
    };
    // The cut-off is (mod * 1.66 * SCALE + BIAS) / 2, and g is its square divided by rateRatio:
    // BIAS 1 gives 0.5 * 0.5 = 0.25, the last case 0.415 * 0.415 = 0.172225. Each pass does low +=
    // g * band, high = x - low - q * band, band += g * high. In the first case low runs 0, 0.0625,
    // 0.17578, 0.326416. The notch is the final low plus the high of the third pass, 0.326416 +
    // 0.597656 = 0.924072, not the final high.
    const Case cases[] = {
        {"g 0.25 at 48 kHz", 1.0f, 0.0f, 0.0f, 1.0f, 0.5f, 1.0f, 0.0f, 0.0f,
         0.326416016f, 0.372314453f, 0.695617676f, 0.924072266f},
        {"g halves at 96 kHz", 1.0f, 0.0f, 0.0f, 1.0f, 0.5f, 2.0f, 0.0f, 0.0f,
         0.0887184143f, 0.739025116f, 0.436891079f, 0.92294693f},
        {"a negative cut-off freezes low and band", 1.0f, 0.0f, 0.0f, -1.0f, 0.5f, 1.0f, 0.5f, 0.25f,
         0.5f, 0.375f, 0.25f, 0.875f},
        {"a cut-off of exactly 1 stays 1", 1.0f, 0.0f, 0.0f, 2.0f, 0.5f, 1.0f, 0.0f, 0.0f,
         1.25f, -0.125f, -0.375f, 0.5f},
        {"a cut-off above 1 is held just below 1", 1.0f, 0.0f, 0.0f, 3.0f, 0.5f, 1.0f, 0.0f, 0.0f,
         1.25000024f, -0.125000358f, -0.375000119f, 0.500000119f},
        {"the modulation is scaled by 1.66 before the bias", 0.75f, 0.5f, 1.0f, 0.0f, 0.25f, 1.0f, 0.125f, -0.5f,
         -0.0684351623f, 0.833313107f, 0.0840057433f, 0.791661024f},
    };
    for (const Case& c : cases)
    {
        FilterRig rig;
        rig.state.rateRatio = c.rateRatio;
        rig.state.modL = rig.state.modR = c.mod;
        SvfState& f = rig.filter();
        f = plainFilter();
        f.SCALE = c.scale;
        f.BIAS = c.bias;
        f.Q = c.q;
        f.inL = f.inR = c.x;
        f.lowL = f.lowR = c.low0;
        f.bandL = f.bandR = c.band0;
        rig.tick();

        EXPECT_EQ(f.lowL, c.low) << c.what;
        EXPECT_EQ(f.highL, c.high) << c.what;
        EXPECT_EQ(f.bandL, c.band) << c.what;
        EXPECT_EQ(f.notchL, c.notch) << c.what;
        EXPECT_EQ(f.lowR, c.low) << c.what;
        EXPECT_EQ(f.highR, c.high) << c.what;
        EXPECT_EQ(f.bandR, c.band) << c.what;
        EXPECT_EQ(f.notchR, c.notch) << c.what;
    }
}

TEST(ModulatedFilter, MixesTheTapsAndTheTremoloWithTheDryInput)
{
    struct Case
    {
        const char* what;
        float lpf, hpf, bpf, apf, tremolo, blend;
        float expected;
    };
    // The taps of the first worked case: low 0.326416016, high 0.372314453, band 0.695617676,
    // notch 0.924072266; the input is 1 and the tremolo signal 0.5.
    const Case cases[] = {
        {"low-pass", 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.326416016f},
        {"high-pass", 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.372314453f},
        {"band-pass", 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f, 0.695617676f},
        {"notch", 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.924072266f},
        {"tremolo dips by the square of its signal", 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.75f},
        {"half blend", 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.5f, 0.663208008f},
    };
    for (const Case& c : cases)
    {
        FilterRig rig;
        rig.state.tremL = rig.state.tremR = 0.5f;
        SvfState& f = rig.filter();
        f = plainFilter();
        f.MIX_LPF = c.lpf;
        f.MIX_HPF = c.hpf;
        f.MIX_BPF = c.bpf;
        f.MIX_APF = c.apf;
        f.MIX_TREMOLO = c.tremolo;
        f.BLEND = c.blend;
        f.inL = f.inR = 1.0f;
        rig.tick();

        EXPECT_EQ(f.outL, c.expected) << c.what;
        EXPECT_EQ(f.outR, c.expected) << c.what;
    }
}

TEST(ModulatedFilter, EachChannelTakesItsOwnModulationTremoloAndState)
{
    FilterRig rig;
    SvfState& f = rig.filter();
    f.SCALE = 1.0f;
    f.BIAS = 0.0f;
    f.Q = 0.25f;
    f.MIX_LPF = 1.0f;
    f.MIX_TREMOLO = 1.0f;
    f.BLEND = 1.0f;
    rig.state.modL = 0.0f; // cut-off 0: the left state stands still
    rig.state.tremL = 0.0f;
    rig.state.modR = 0.5f;
    rig.state.tremR = 0.5f;
    f.inL = 1.0f;
    f.inR = 0.75f;
    f.lowR = 0.125f;
    f.bandR = -0.5f;
    rig.tick();

    EXPECT_EQ(f.lowL, 0.0f);
    EXPECT_EQ(f.highL, 1.0f);
    EXPECT_EQ(f.outL, 1.0f);
    EXPECT_EQ(f.lowR, -0.0684351623f);
    // Low-pass plus tremolo on the right: -0.068435 + 0.75 * (1 - 0.25) = 0.494065.
    EXPECT_EQ(f.outR, 0.494064838f);
}

// Exact equality holds only if the wet part adds exactly nothing, even while the filter state
// keeps moving from sample to sample.
TEST(ModulatedFilter, BlendZeroPassesTheInputWhateverTheMixes)
{
    FilterRig rig;
    rig.state.modL = 0.3f;
    rig.state.modR = 0.9f;
    rig.state.tremL = rig.state.tremR = 0.7f;
    SvfState& f = rig.filter();
    f.SCALE = 1.0f;
    f.BIAS = 0.2f;
    f.Q = 0.1f;
    f.MIX_LPF = 0.8f;
    f.MIX_HPF = -1.5f;
    f.MIX_BPF = 2.0f;
    f.MIX_APF = 0.3f;
    f.MIX_TREMOLO = 1.0f;
    f.BLEND = 0.0f;
    const float inputs[] = {0.37f, -0.81f, 1.0e-3f, 0.99f, -0.25f};
    for (float x : inputs)
    {
        f.inL = x;
        f.inR = -0.5f * x;
        rig.tick();
        EXPECT_EQ(f.outL, x);
        EXPECT_EQ(f.outR, -0.5f * x);
    }
}

TEST(ModulatedFilter, ConstantInputSettlesToOneThroughTheLowPassAndZeroThroughTheHighPass)
{
    struct Case
    {
        const char* what;
        float lpf, hpf;
        float settled;
    };
    const Case cases[] = {
        {"low-pass", 1.0f, 0.0f, 1.0f},
        {"high-pass", 0.0f, 1.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        FilterRig rig;
        SvfState& f = rig.filter();
        f = plainFilter();
        f.BIAS = 0.5f; // g = 0.0625
        f.MIX_LPF = c.lpf;
        f.MIX_HPF = c.hpf;
        f.BLEND = 1.0f;
        // Four passes per tick make 16000 passes in all. At rest the band and high taps are zero,
        // which leaves low equal to the input.
        for (int n = 0; n < 4000; ++n)
        {
            f.inL = f.inR = 1.0f;
            rig.tick();
        }
        EXPECT_NEAR(f.outL, c.settled, 1.0e-5f) << c.what;
        EXPECT_NEAR(f.outR, c.settled, 1.0e-5f) << c.what;
    }
}
