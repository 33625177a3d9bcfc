/*
 * Drives the control stage through the engine: a test sets record fields, prepares at a sample
 * rate, sets the inputs, calls updateControls, and reads the results from the stage or the
 * oscillator and filter state. Changes to the record are followed by another prepareAt, whereas
 * inputs need just the next updateControls. The cases cover the clock, oscillator increments,
 * stereo phase, reverb, modulation depth and resonance.
 */
#include "EngineFixture.h"

#include "dsp/PhaseArithmetic.h"

#include <cstdint>

class ControlStageTest : public EngineFixture
{
protected:
    void SetUp() override
    {
        record.LFO_MAIN_MIN = 0.01666665f;
        record.LFO_MAIN_MAX = 8.0f;
        prepareAt(48000.0f);
    }
};

// In manual mode the rate is the minimum plus TIME cubed times LFO_MAIN_MAX, so that field is a
// span and not an upper limit: 0.5 gives 0.0167 + 0.125 * 8 = 1.0167 Hz. Sync turns tempo into
// beats per second, so 90 bpm times 4 is 1.5 * 4 = 6 Hz.
TEST_F(ControlStageTest, ClockSourcesSetTheMainRate)
{
    struct Case
    {
        const char* what;
        ClockSource clock;
        float time;
        float tapRate;
        double hostTempo;
        float scaleFactor;
        float beatFactor;
        float baseRate;
        float lfoRate;
    };
    const Case cases[] = {
        {"manual, TIME 0: the lowest rate", clockManual, 0.0f, 2.0f, 120.0, 1.0f, 1.0f, 0.01666665f, 0.01666665f},
        {"manual, TIME 1: lowest plus span", clockManual, 1.0f, 2.0f, 120.0, 1.0f, 1.0f, 8.01666665f, 8.01666665f},
        {"manual, TIME 0.5: cubed", clockManual, 0.5f, 2.0f, 120.0, 1.0f, 1.0f, 1.01666665f, 1.01666665f},
        {"tap at 2 Hz", clockTap, 0.0f, 2.0f, 120.0, 1.0f, 1.0f, 2.0f, 2.0f},
        {"tap scaled by 1/2", clockTap, 0.0f, 4.0f, 120.0, 0.5f, 1.0f, 2.0f, 2.0f},
        {"sync at 120 bpm", clockSync, 0.0f, 2.0f, 120.0, 1.0f, 1.0f, 2.0f, 2.0f},
        {"sync at 120 bpm, beat 1/8 dotted", clockSync, 0.0f, 2.0f, 120.0, 1.0f, 0.75f, 2.0f, 2.6666667f},
        {"sync at 90 bpm times 4", clockSync, 0.0f, 2.0f, 90.0, 4.0f, 1.0f, 6.0f, 6.0f},
        {"a beat factor of 0 counts as 1", clockTap, 0.0f, 3.0f, 120.0, 1.0f, 0.0f, 3.0f, 3.0f},
    };
    for (const Case& c : cases)
    {
        inputs.clockSource = c.clock;
        inputs.time = c.time;
        inputs.tapRate = c.tapRate;
        inputs.hostTempo = c.hostTempo;
        inputs.scaleFactor = c.scaleFactor;
        inputs.beatFactor = c.beatFactor;
        core->updateControls();
        EXPECT_FLOAT_EQ(core->controlStage.probe().baseRate, c.baseRate) << c.what;
        // The beat factor divides the LFO rate but leaves the base rate alone: 2 / 0.75 = 2.667. A
        // factor of 0 must act as 1, or this would divide by zero.
        EXPECT_FLOAT_EQ(core->lfoRate(), c.lfoRate) << c.what;
    }
}

TEST_F(ControlStageTest, RatesFollowingTheMainOscillatorBecomeIncrements)
{
    record.LFO2_FSCALE = 0.125f;
    record.LFO2_RATE = 0.09f;
    record.MOD_FSCALE = 0.5f;
    record.MOD_RATE = 0.29296875f;
    record.LFO3_FSCALE = 8.0f;
    prepareAt(96000.0f);
    inputs.clockSource = clockTap;
    inputs.tapRate = 1.0f;
    core->updateControls();

    // The second argument is the ratio to 48 kHz, 2 at 96 kHz, which halves the step per sample.
    // Following oscillators run at scale times main rate plus their own rate, here 0.125 * 1 +
    // 0.09 for LFO2.
    EXPECT_EQ(state.triangleLfos[DspCore::mainLeft].increment, phaseIncrement(1.0f, 2.0f));
    EXPECT_EQ(state.triangleLfos[DspCore::mainRight].increment, phaseIncrement(1.0f, 2.0f));
    EXPECT_EQ(state.sineLfos[DspCore::lfo2Left].increment, phaseIncrement(0.125f + 0.09f, 2.0f));
    EXPECT_EQ(state.sineLfos[DspCore::lfo2Right].increment, phaseIncrement(0.125f + 0.09f, 2.0f));
    EXPECT_EQ(state.sineLfos[DspCore::modLeft].increment, phaseIncrement(0.5f + 0.29296875f, 2.0f));
    EXPECT_EQ(state.sineLfos[DspCore::modRight].increment, phaseIncrement(0.5f + 0.29296875f, 2.0f));
    // Saw increments are signed, unlike the others, hence the cast.
    EXPECT_EQ(state.sawLfos[DspCore::lfo3Left].increment, static_cast<std::int32_t>(phaseIncrement(8.0f, 2.0f)));
    EXPECT_EQ(state.sawLfos[DspCore::lfo3Right].increment, static_cast<std::int32_t>(phaseIncrement(8.0f, 2.0f)));
    EXPECT_EQ(state.randomLfo.increment, phaseIncrement(8.0f, 2.0f));
}

TEST_F(ControlStageTest, OneHertzTakesAboutFortyEightThousandSamplesPerCycle)
{
    inputs.clockSource = clockTap;
    inputs.tapRate = 1.0f;
    core->updateControls();
    TriangleLfo& triangle = state.triangleLfos[DspCore::mainLeft];
    // One cycle is the full 32-bit range: 4294967296 / 48000 = 89478.49, cut to 89478.
    EXPECT_EQ(triangle.increment, 89478u);

    triangle.accumulator = 0u;
    int samples = 0;
    std::uint32_t previous = 0u;
    do
    {
        previous = triangle.accumulator;
        stepTriangle(state.triangleLfos[DspCore::mainLeft]);
        ++samples;
    } while (triangle.accumulator > previous);
    // The loop ends when the unsigned accumulator wraps and falls below its previous value. After
    // 48000 steps it is still 23296 short of a full cycle, so the wrap comes one step later,
    // within the tolerance of 1.
    EXPECT_NEAR(samples, 48000, 1);
}

TEST_F(ControlStageTest, StereoOffsetsTheRightChannelOscillators)
{
    record.LFO_MAIN_PHASE_R = 90.0f;
    record.LFO2_PHASE_R = 0.0f;
    record.MOD_PHASE_R = 180.0f;
    prepareAt(48000.0f);

    struct Case
    {
        const char* what;
        float stereo;
        std::uint32_t offset;
    };
    const Case cases[] = {
        {"0 leaves the channels in phase", 0.0f, 0u},
        {"0.5 is half a cycle", 0.5f, 2147483648u},
        {"0.25 is a quarter", 0.25f, 1073741824u},
        {"1 is a whole cycle: in phase", 1.0f, 0u},
    };
    for (const Case& c : cases)
    {
        inputs.stereo = c.stereo;
        core->updateControls();
        EXPECT_EQ(core->controlStage.probe().stereoOffset, c.offset) << c.what;
        // Phases add modulo 2^32, which is one full turn. A stereo setting of 1 therefore comes
        // out as 0, and 180 degrees plus half a cycle wraps back to 0 for the modulation
        // oscillator.
        EXPECT_EQ(state.triangleLfos[DspCore::mainRight].phaseOffset, degreesToPhase(90.0f) + c.offset) << c.what;
        EXPECT_EQ(state.sineLfos[DspCore::lfo2Right].phaseOffset, c.offset) << c.what;
        EXPECT_EQ(state.sineLfos[DspCore::modRight].phaseOffset, 2147483648u + c.offset) << c.what;
        // The left channel never moves.
        EXPECT_EQ(state.triangleLfos[DspCore::mainLeft].phaseOffset, state.triangleLfos[DspCore::mainLeft].basePhase);
    }
}

// Decay is (0.85 * dk + 0.15) * RV_kDK, and volume falls as decay grows: at dk = 1 it is 0.3 * 4 *
// 1.75 = 2.1, against nearly 7 at the bottom. The blend is switched off below 0.001, and that
// exact value already counts as on.
TEST_F(ControlStageTest, ReverbTargetsFollowDecay)
{
    record.RV_kDK = 1.02f;
    record.RV_OUT_GAIN = 1.75f;
    record.RV_BLEND = 0.8f;
    prepareAt(48000.0f);

    struct Case
    {
        const char* what;
        float dk;
        float decay;
        float volume;
        float blend;
    };
    const Case cases[] = {
        {"below one knob step the reverb leaves the mix", 0.0009f, (0.0009f * 0.85f + 0.15f) * 1.02f,
         (1.0f - 0.0009f * 0.7f) * 4.0f * 1.75f, 0.0f},
        {"one knob step brings it back", 0.001f, (0.001f * 0.85f + 0.15f) * 1.02f, (1.0f - 0.001f * 0.7f) * 4.0f * 1.75f,
         0.8f},
        {"full decay", 1.0f, 1.0f * 1.02f, (1.0f - 0.7f) * 4.0f * 1.75f, 0.8f},
    };
    for (const Case& c : cases)
    {
        inputs.dk = c.dk;
        core->updateControls();
        // Compared exactly, so the expected expressions must keep the order of their float
        // operations.
        EXPECT_EQ(core->controlStage.reverbDecay(), c.decay) << c.what;
        EXPECT_EQ(core->controlStage.reverbVolume(), c.volume) << c.what;
        EXPECT_EQ(core->controlStage.reverbBlend(), c.blend) << c.what;
    }
}

TEST_F(ControlStageTest, DepthAddsUpToTheFullModulationDelay)
{
    record.MOD_POT_DEPTH = 1.0f;
    prepareAt(48000.0f);
    struct Case
    {
        const char* what;
        float depth;
        float expected;
    };
    const Case cases[] = {{"none", 0.0f, 0.0f}, {"half turn, squared", 0.5f, 1024.0f}, {"full", 1.0f, 4096.0f}};
    for (const Case& c : cases)
    {
        inputs.depth = c.depth;
        core->updateControls();
        // The depth is squared before scaling: 0.5 * 0.5 * 4096 = 1024.
        EXPECT_EQ(core->controlStage.modDepth(), c.expected) << c.what;
    }
}

// Each Q runs from about 1 at zero resonance down to its own word at full resonance, as word + (1
// - word) * (1 - reso). The six words differ, so a filter that took its neighbour's word would
// fail.
TEST_F(ControlStageTest, ResonanceDrivesEachFilterFromItsOwnDampingWord)
{
    record.F0_Q = 0.8f;
    record.F1_Q = 0.45f;
    record.F2_Q = 0.3f;
    record.F3_Q = 0.2f;
    record.F4_Q = 0.1f;
    record.F5_Q = 0.05f;
    prepareAt(48000.0f);
    const float words[6] = {0.8f, 0.45f, 0.3f, 0.2f, 0.1f, 0.05f};

    inputs.reso = 0.0f;
    core->updateControls();
    for (int k = 0; k < 4; ++k)
    {
        EXPECT_EQ(state.filters[k].Q, words[k] + (1.0f - words[k]) * 0.99999994f) << "filter " << k;
        EXPECT_NEAR(state.filters[k].Q, 1.0f, 1e-6f) << "filter " << k;
    }

    inputs.reso = 1.0f;
    core->updateControls();
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(state.filters[k].Q, words[k], 1e-6f) << "filter " << k;

    // Filters 4 and 5 keep the damping the preparation copied.
    EXPECT_EQ(state.filters[4].Q, 0.1f);
    EXPECT_EQ(state.filters[5].Q, 0.05f);
}

// Uses a bare DspCore instead of the fixture, because the fixture's SetUp already prepares the
// engine. Both update calls must return without touching state that preparation has yet to
// provide.
TEST(ControlStageUnprepared, StagesDoNothingBeforeTheFirstPreparation)
{
    DspCore core;
    core.updateControls();
    core.updateDetune();
    EXPECT_EQ(core.lfoRate(), 0.0f);
    EXPECT_EQ(core.fv, nullptr);
}
