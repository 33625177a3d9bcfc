/*
 * Runs the engine sample by sample through a SignalChainRig and compares its output, or what a
 * stage's probe shows, with a reference worked out in the test. A test starts from the clean path,
 * opens the stage it is about in the record, calls prepareAt, then feeds signals through runSample
 * and reads the state or a probe after it. The references allow for the clean voice's delay, 256
 * samples at 48 kHz, before the input shows up. Where the engine's arithmetic can be repeated step
 * by step the match must be exact; elsewhere a tolerance, a count or a power ratio decides.
 */
#include "SignalChainRig.h"

#include "dsp/OnePoleFilters.h"
#include "dsp/SampleRateRegistry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
constexpr double twoPi = 6.283185307179586;

// The channels carry different signals, so that swapped or mixed channels show: at n = 0 the left
// is 0 and the right 0.375.
float testLeft(int n)
{
    return static_cast<float>(std::sin(0.0123 * n) + 0.25 * std::sin(0.31 * n));
}

float testRight(int n)
{
    return static_cast<float>(0.5 * std::cos(0.0071 * n) - 0.125);
}

// Power of the signal at one frequency (a single bin of a discrete Fourier transform).
double powerAt(const std::vector<float>& x, double frequency, double sampleRate)
{
    // The sums are not divided by the length, so a result only has meaning as a ratio to another
    // bin of the same signal.
    double re = 0.0;
    double im = 0.0;
    for (size_t n = 0; n < x.size(); ++n)
    {
        const double phase = twoPi * frequency * static_cast<double>(n) / sampleRate;
        re += x[n] * std::cos(phase);
        im += x[n] * std::sin(phase);
    }
    return re * re + im * im;
}
} // namespace

TEST(SignalChain, CleanPathDelaysTheInputBy256SamplesAt48kThroughTheGainsShelfAndHighPass)
{
    struct Case
    {
        const char* what;
        float sampleRate;
        int delay;
    };
    const Case cases[] = {
        {"48 kHz", 48000.0f, 256},
        {"44.1 kHz: 256 x 0.91875 truncated", 44100.0f, 235},
        {"96 kHz", 96000.0f, 512},
    };
    for (const Case& c : cases)
    {
        auto rig = std::make_unique<SignalChainRig>();
        rig->useCleanPath();
        rig->record.IN_GAIN = 0.5f;
        rig->record.OUT_GAIN = 3.75f;
        rig->record.OUT_kHPF = 720.0f;
        rig->record.OUT_sHPF = -0.5f;
        rig->prepareAt(c.sampleRate);

        // The reference is built from the engine's own filter classes, so this checks delay,
        // gains, order and settings, not the filters' mathematics. The 2.1 Hz high-pass has no
        // field in the record: the chain applies it by itself.
        SampleRateRegistry registry;
        Hpf1Shelved shelf(registry);
        Hpf1 highPass(registry);
        shelf.setFrequency(720.0f, c.sampleRate);
        shelf.setShelf(-0.5f);
        highPass.setFrequency(2.1f, c.sampleRate);

        for (int n = 0; n < 3000; ++n)
        {
            rig->runSample(testLeft(n), testRight(n));
            // testLeft and testRight also give values for negative n, so the time before the input
            // arrives has to be set to silence here.
            const bool arrived = n >= c.delay;
            const float delayedL = arrived ? testLeft(n - c.delay) : 0.0f;
            const float delayedR = arrived ? testRight(n - c.delay) : 0.0f;
            shelf.process(delayedL * 0.5f, delayedR * 0.5f);
            highPass.process(shelf.outL, shelf.outR);
            // The output gain multiplies last, after both filters; applying it earlier could round
            // differently and break the exact comparison.
            ASSERT_EQ(rig->state.DACL, highPass.outL * 3.75f) << c.what << ", sample " << n;
            ASSERT_EQ(rig->state.DACR, highPass.outR * 3.75f) << c.what << ", sample " << n;
        }
    }
}

// A sine whose period divides the voices' 4096-sample sweep, so that the two taps of a crossfade
// read the same phase and the transposed voice comes out as a clean sine.
TEST(SignalChain, OctaveVoicesDoubleAndHalveTheFrequency)
{
    struct Case
    {
        const char* what;
        // Pointers to members let one loop body open either voice: each case names the level and
        // the low-pass cut-off it sets in the record.
        float AlgoValues::*level;
        float AlgoValues::*cutoff;
        double ratio;
    };
    const Case cases[] = {
        {"octave up alone", &AlgoValues::MIX_OCT_VOL, &AlgoValues::MIX_OCT_kLPF, 2.0},
        {"octave down alone", &AlgoValues::MIX_OCTDN_VOL, &AlgoValues::MIX_OCTDN_kLPF, 0.5},
    };
    constexpr double sampleRate = 48000.0;
    // 48000 / 4096 = 11.71875 Hz is one cycle per sweep, so this sine makes 40 whole cycles in
    // each sweep.
    constexpr double frequency = 40 * 11.71875; // 468.75 Hz
    // The first two sweeps are dropped, and with them the initial silence and the filters' start.
    // The window then holds whole cycles of all the frequencies measured (40 at 234.375 Hz, 80 at
    // 468.75 Hz, 160 at 937.5 Hz), so none leaks into another's bin.
    constexpr int settle = 8192;
    constexpr int window = 8192;

    for (const Case& c : cases)
    {
        auto rig = std::make_unique<SignalChainRig>();
        rig->useCleanPath();
        rig->record.MIX_CLEAN_VOL = 0.0f;
        rig->record.*c.level = 1.0f;
        rig->record.*c.cutoff = 20000.0f;
        rig->prepareAt(static_cast<float>(sampleRate));

        std::vector<float> output;
        for (int n = 0; n < settle + window; ++n)
        {
            const auto x = static_cast<float>(std::sin(twoPi * frequency * n / sampleRate));
            rig->runSample(x, x);
            if (n >= settle)
                output.push_back(rig->state.DACL);
        }
        const double shifted = powerAt(output, frequency * c.ratio, sampleRate);
        // The shifted tone must hold 100 times (20 dB) the power left at the input's frequency and
        // at the octave on the other side, which a voice shifting the wrong way would fill.
        EXPECT_GT(shifted, 100.0 * powerAt(output, frequency, sampleRate)) << c.what;
        EXPECT_GT(shifted, 100.0 * powerAt(output, frequency / c.ratio, sampleRate)) << c.what;
    }
}

// The held pair's renewals over one second, counted on an input that changes at every sample.
TEST(SignalChain, SampleRateReductionRenewsItsHeldPairAtTheTablesRate)
{
    struct Case
    {
        const char* what;
        float sampleRate;
        float srr;
        int renewalsPerSecond;
    };
    // The renewal rate is fixed in time, not in samples: 12000 per second means every 4th sample
    // at 48 kHz, every 8th at 96 kHz and, on average, every 3.675th at 44.1 kHz.
    const Case cases[] = {
        {"SRR 0 holds nothing", 48000.0f, 0.0f, 48000},
        {"SRR 0.5 at 48 kHz", 48000.0f, 0.5f, 12000},
        {"SRR 0.5 at 44.1 kHz", 44100.0f, 0.5f, 12000},
        {"SRR 0.5 at 96 kHz", 96000.0f, 0.5f, 12000},
        {"SRR 1, the last entry", 48000.0f, 1.0f, 3000},
        {"SRR above 1 stays at the last entry", 48000.0f, 3.0f, 3000},
        {"SRR below 0 stays at the first entry", 48000.0f, -0.5f, 48000},
    };
    for (const Case& c : cases)
    {
        auto rig = std::make_unique<SignalChainRig>();
        rig->useCleanPath();
        rig->record.SRR = c.srr;
        rig->prepareAt(c.sampleRate);

        const int samples = static_cast<int>(c.sampleRate);
        int renewals = 0;
        float held = rig->core.sampleRateReduction.probe().held[0];
        for (int n = 0; n < samples; ++n)
        {
            // Starting at 1 makes the first arrival differ from silence, and a step of 1e-5 is
            // well above float spacing between 1 and 2, so neighbouring samples never compare
            // equal and no renewal goes uncounted.
            rig->runSample(1.0f + static_cast<float>(n) * 1.0e-5f, 0.0f);
            const float now = rig->core.sampleRateReduction.probe().held[0];
            if (now != held)
                ++renewals;
            held = now;
        }
        // The clean path's first 256 samples (at 48 kHz) are silence, which renews nothing.
        const int silent = static_cast<int>(256.0f * c.sampleRate / 48000.0f);
        // Takes off the renewals that fall into the silence: 12000 - 12000 x 256 / 48000 = 11936
        // at 48 kHz. The tolerance of 1 covers where in a hold the input arrives.
        const int expected = c.renewalsPerSecond - c.renewalsPerSecond * silent / samples;
        EXPECT_NEAR(renewals, expected, 1) << c.what;
    }
}

TEST(SignalChain, SampleRateReductionBlendsTheHeldPairWithTheCurrentOne)
{
    struct Case
    {
        const char* what;
        float srr;
        float blend;
        float heldWeight, currentWeight;
        int heldBack; // samples of the 1744 after the input arrives whose held pair is older
    };
    // The weights are blend and 1 - blend, so -0.5 gives -0.5 and 1.5. At SRR 0.5 a pair is held
    // for 4 samples and is older than the current one in 3 of them: 1744 x 3 / 4 = 1308.
    const Case cases[] = {
        {"SRR 0 passes its input whatever the blend", 0.0f, 0.7f, 0.0f, 1.0f, 0},
        {"a negative blend subtracts the held pair", 0.5f, -0.5f, -0.5f, 1.5f, 1308},
        {"a full blend gives the held pair alone", 0.5f, 1.0f, 1.0f, 0.0f, 1308},
    };
    for (const Case& c : cases)
    {
        auto rig = std::make_unique<SignalChainRig>();
        rig->useCleanPath();
        rig->record.SRR = c.srr;
        rig->record.SRR_BLEND = c.blend;
        rig->prepareAt(48000.0f);
        const DspCore& core = rig->core;

        int heldBack = 0;
        for (int n = 0; n < 2000; ++n)
        {
            rig->runSample(testLeft(n), testRight(n));
            const SampleRateReduction::Probe srr = core.sampleRateReduction.probe();
            for (int ch = 0; ch < 2; ++ch)
                EXPECT_FLOAT_EQ(srr.output[ch], c.heldWeight * srr.held[ch] + c.currentWeight * core.reverb.probe().output[ch])
                    << c.what << ", sample " << n;
            // Before sample 256 both sides are still silent; from there a difference means that
            // the held pair was not renewed at this sample.
            if (n >= 256 && srr.held[0] != core.reverb.probe().output[0])
                ++heldBack;
        }
        EXPECT_NEAR(heldBack, c.heldBack, 1) << c.what;
    }
}

// Both modulation delays read PREDELAY + (DEPTH + the DEPTH knob's extra) x their sine behind their
// input. The sines stand at phase 0 (output 0.5) and MOD_POT_DEPTH 3/1024 with the knob full gives
// an extra 12 samples: MOD1 delays by 10 + (20 + 12) / 2 = 26, MOD2 by 5 + (2 + 12) / 2 = 12.
TEST(SignalChain, ModulationDelaysFollowPredelayDepthAndTheDepthKnob)
{
    auto rig = std::make_unique<SignalChainRig>();
    rig->useCleanPath();
    AlgoData& r = rig->record;
    // The extra depth of 12 samples is 3/1024 x 4096. Together with the even depth sums this makes
    // both delays whole numbers of samples, so the expected values are plain earlier inputs.
    r.MOD_POT_DEPTH = 3.0f / 1024.0f;
    r.MOD1_PREDELAY = 10;
    r.MOD1_DEPTH = 20;
    r.MOD2_PREDELAY = 5;
    r.MOD2_DEPTH = 2;
    // Full blends leave only the delayed signals; any undelayed share would break the equality
    // below.
    r.MOD1_BLEND = r.MOD2_BLEND = 1.0f;
    r.MOD1_IN_GAIN = r.MOD2_IN_GAIN = 1.0f;
    r.MOD1_OUT_GAIN = r.MOD2_OUT_GAIN = 1.0f;
    rig->inputs.depth = 1.0f;
    rig->prepareAt(48000.0f);

    SampleRateRegistry registry;
    Hpf1 highPass(registry);
    highPass.setFrequency(2.1f, 48000.0f);

    constexpr int mod1Delay = 256 + 26;
    constexpr int outputDelay = mod1Delay + 12;
    for (int n = 0; n < 2000; ++n)
    {
        rig->runSample(testLeft(n), testRight(n));
        const float mod1Expected = n >= mod1Delay ? testLeft(n - mod1Delay) : 0.0f;
        // Checking the first delay by itself shows which of the two is wrong when the final output
        // differs.
        ASSERT_EQ(rig->core.modulationDelays.probe().feedback[0], mod1Expected) << "sample " << n;
        const float delayedL = n >= outputDelay ? testLeft(n - outputDelay) : 0.0f;
        const float delayedR = n >= outputDelay ? testRight(n - outputDelay) : 0.0f;
        highPass.process(delayedL, delayedR);
        ASSERT_EQ(rig->state.DACL, highPass.outL) << "sample " << n;
        ASSERT_EQ(rig->state.DACR, highPass.outR) << "sample " << n;
    }
}

// The first modulation delay's output returns to the mixer one sample later.
TEST(SignalChain, MixerFeedsBackTheFirstModulationDelaysOutput)
{
    auto rig = std::make_unique<SignalChainRig>();
    rig->useCleanPath();
    rig->record.feedback_f0_f1_f2_mod1 = 0.5f;
    rig->prepareAt(48000.0f);

    float expectedL = 0.0f;
    float expectedR = 0.0f;
    for (int n = 0; n < 2000; ++n)
    {
        rig->runSample(testLeft(n), testRight(n));
        // With its blend at 0 the first modulation delay passes its input on at once, so the loop
        // is y[n] = x[n - 256] + 0.5 y[n - 1]. On the right, 0.375 at sample 256 is followed by
        // about 0.375 + 0.1875 = 0.5625.
        expectedL = (n >= 256 ? testLeft(n - 256) : 0.0f) + 0.5f * expectedL;
        expectedR = (n >= 256 ? testRight(n - 256) : 0.0f) + 0.5f * expectedR;
        ASSERT_EQ(rig->core.modulationDelays.probe().feedback[0], expectedL) << "sample " << n;
        ASSERT_EQ(rig->core.modulationDelays.probe().feedback[1], expectedR) << "sample " << n;
    }
}

// The first drive feeds the reverb; the second shapes what the sample-rate reduction passes on
// through the (here blended-out) last three filters.
TEST(SignalChain, DrivesShapeTheReverbInputAndTheReducedSignal)
{
    auto rig = std::make_unique<SignalChainRig>();
    rig->useCleanPath();
    AlgoData& r = rig->record;
    r.DRIVE1_BLEND = 1.0f;
    r.DRIVE1_VOL = 2.0f;
    r.DRIVE2_BLEND = 0.5f;
    r.DRIVE2_VOL = 3.0f;
    r.SRR = 0.5f;
    // A full blend makes the reduction's output the held pair alone, so the probe's held value is
    // exactly what the second drive receives.
    r.SRR_BLEND = 1.0f;
    rig->prepareAt(48000.0f);
    const DspCore& core = rig->core;

    for (int n = 0; n < 1000; ++n)
    {
        rig->runSample(testLeft(n), testRight(n));
        const float x = n >= 256 ? testLeft(n - 256) : 0.0f;
        ASSERT_EQ(core.reverb.probe().input[0], 2.0f * Drive::signedRoot(x)) << "sample " << n;
        const float reduced = core.sampleRateReduction.probe().held[0];
        // Half shaped, half dry, with the volume on the shaped part only: a held 0.0625 has the
        // root 0.125 and gives 0.5 x 0.375 + 0.5 x 0.0625 = 0.21875.
        ASSERT_EQ(core.drives.probe().secondOutput[0], 0.5f * (3.0f * Drive::signedRoot(reduced)) + 0.5f * reduced)
            << "sample " << n;
    }
}
