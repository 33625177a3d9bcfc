/*
 * Drives the oscillator step functions and the control stage's restart fade on the state of a
 * prepared engine. Tests write accumulators, increments and gains straight into the shared state,
 * run the steps, and read the output back. The triangle and saw steps move the 32-bit accumulator
 * first and form the output afterwards, so a triangle case starts one step before the phase it
 * wants to see. Phases wrap at 2^32, which stands for one full turn.
 */
#include "EngineFixture.h"

#include "dsp/OscillatorSteps.h"
#include "dsp/PhaseArithmetic.h"
#include "dsp/SineTable.h"

#include <cstdint>
#include <set>

class OscillatorStepsTest : public EngineFixture
{
protected:
    void SetUp() override { prepareAt(48000.0f); }

    // Samples until a requested restart has faded out and cleared the request.
    int samplesToFadeOut()
    {
        core->requestOscillatorRestart();
        int samples = 0;
        // The bound of 100000 ends the loop if the request is never cleared, so a broken fade
        // fails the range checks instead of hanging.
        while (core->controlStage.restartPending() && samples < 100000)
        {
            core->controlStage.restartFade(state);
            ++samples;
        }
        return samples;
    }

    // LFO3's step as the control stage runs it, with the wave the record chooses.
    bool sampleAndHold = false;
    void lfo3Step()
    {
        stepLfo3(state.sawLfos[DspCore::lfo3Left], state.sawLfos[DspCore::lfo3Right], state.randomLfo,
                 state.randomState, sampleAndHold);
    }

    // Needs samplesToFadeOut first: only a level below 1 leaves anything to count. The same
    // restartFade call raises the level once the request has been cleared.
    int samplesToFadeIn()
    {
        int samples = 0;
        while (core->controlStage.probe().fadeLevel < 1.0f && samples < 100000)
        {
            core->controlStage.restartFade(state);
            ++samples;
        }
        return samples;
    }
};

TEST_F(OscillatorStepsTest, ARestartFadesOutRestartsAndFadesBackInOverFiveMilliseconds)
{
    // Only the fade runs in this test, no oscillator step, so a value that still reads 1000 was
    // left alone and a 0 proves a restart.
    for (int k : {DspCore::lfo2Left, DspCore::choirSine})
        state.sineLfos[k].accumulator = 1000u;
    state.sineLfos[DspCore::reverbSine0].accumulator = 1000u;
    state.triangleLfos[DspCore::mainRight].accumulator = 1000u;
    state.sawLfos[DspCore::lfo3Left].accumulator = 1000u;
    state.sawLfos[DspCore::octaveUpSaw].accumulator = 1000u;

    const int down = samplesToFadeOut();
    // Five milliseconds at 48 kHz are 240 samples; the extra one leaves room for rounding in the
    // fade level.
    EXPECT_GE(down, 240);
    EXPECT_LE(down, 241);
    EXPECT_EQ(core->controlStage.probe().fadeLevel, 0.0f);
    EXPECT_EQ(state.triangleLfos[DspCore::mainRight].gain, 0.0f);
    EXPECT_EQ(state.sineLfos[DspCore::choirSine].gain, 0.0f);
    // The faded oscillators and LFO3 restart; the reverb modulation and the voices run on.
    EXPECT_EQ(state.sineLfos[DspCore::lfo2Left].accumulator, 0u);
    EXPECT_EQ(state.sineLfos[DspCore::choirSine].accumulator, 0u);
    EXPECT_EQ(state.triangleLfos[DspCore::mainRight].accumulator, 0u);
    EXPECT_EQ(state.sawLfos[DspCore::lfo3Left].accumulator, 0u);
    EXPECT_EQ(state.sineLfos[DspCore::reverbSine0].accumulator, 1000u);
    EXPECT_EQ(state.sineLfos[DspCore::reverbSine0].gain, 1.0f);
    EXPECT_EQ(state.sawLfos[DspCore::octaveUpSaw].accumulator, 1000u);

    const int up = samplesToFadeIn();
    EXPECT_GE(up, 240);
    EXPECT_LE(up, 241);
    EXPECT_EQ(state.triangleLfos[DspCore::mainLeft].gain, 1.0f);
    EXPECT_EQ(state.sineLfos[DspCore::modRight].gain, 1.0f);
}

TEST_F(OscillatorStepsTest, ARestartTakesTheSameTimeAtTwiceTheRate)
{
    prepareAt(96000.0f);
    const int down = samplesToFadeOut();
    EXPECT_GE(down, 480);
    EXPECT_LE(down, 481);
    const int up = samplesToFadeIn();
    EXPECT_GE(up, 480);
    EXPECT_LE(up, 481);
}

TEST_F(OscillatorStepsTest, TheTrianglePeaksHalfWayAndFallsSymmetrically)
{
    TriangleLfo& triangle = state.triangleLfos[DspCore::mainLeft];
    triangle.phaseOffset = 0u;
    triangle.gain = 0.5f;
    triangle.increment = 1u;

    struct Case
    {
        const char* what;
        std::uint32_t accumulatorBefore;
        float raw;
    };
    // With an increment of 1, a case holds the wanted phase minus one. Below half a turn the raw
    // value is the phase itself, from there on its bitwise complement: 0xBFFFFFFF steps to
    // 0xC0000000, whose complement is 0x3FFFFFFF = 1073741823. As floats 1073741823 and 1073741824
    // are the same number, and 2147483647 becomes 2^31, so the peak output is exactly 0.5.
    const Case cases[] = {
        {"start", 0xFFFFFFFFu, 0.0f},
        {"the peak", 0x7FFFFFFEu, 2147483647.0f},
        {"just past the peak mirrors it", 0x7FFFFFFFu, 2147483647.0f},
        {"a quarter turn", 0x3FFFFFFFu, 1073741824.0f},
        {"three quarters mirror the quarter", 0xBFFFFFFFu, 1073741823.0f},
        {"the last step", 0xFFFFFFFEu, 0.0f},
    };
    for (const Case& c : cases)
    {
        triangle.accumulator = c.accumulatorBefore;
        stepTriangle(state.triangleLfos[DspCore::mainLeft]);
        EXPECT_EQ(triangle.rawTriangle.load(), c.raw) << c.what;
        EXPECT_EQ(triangle.output, c.raw * 1.0f * twoToMinus31 * 0.5f) << c.what;
    }
}

TEST_F(OscillatorStepsTest, TheOctaveUpSawFallsOneSamplePerSample)
{
    SawLfo& saw = state.sawLfos[DspCore::octaveUpSaw];
    saw.accumulator = 0u;
    stepSaw(state.sawLfos[DspCore::octaveUpSaw]);
    const float first = saw.output;
    stepSaw(state.sawLfos[DspCore::octaveUpSaw]);
    // One step is 1048576 = 2^20 and the output scale 2^-20, so each sample lowers the output by
    // exactly 1, and a whole turn spans 4096. The first output already contains one step:
    // 998951425 * 2^-20 is about 952.67.
    EXPECT_EQ(first - saw.output, 1.0f);
    EXPECT_EQ(first, static_cast<float>(1000000001u - 1048576u) * twoToMinus20);
    EXPECT_LE(first, 4096.0f);
}

TEST_F(OscillatorStepsTest, TheOctaveDownSawRises)
{
    SawLfo& saw = state.sawLfos[DspCore::octaveDownSaw];
    saw.accumulator = 0u;
    stepSaw(state.sawLfos[DspCore::octaveDownSaw]);
    EXPECT_EQ(saw.output, 0.5f);
    stepSaw(state.sawLfos[DspCore::octaveDownSaw]);
    EXPECT_EQ(saw.output, 1.0f);
}

TEST_F(OscillatorStepsTest, TheSineStepReadsTheWaveAtTheTopSixteenBits)
{
    SineLfo& sine = state.sineLfos[DspCore::modLeft];
    sine.amplitude = twoToMinus16;
    sine.gain = 1.0f;
    sine.increment = 0u;

    struct Case
    {
        const char* what;
        std::uint32_t phase;
        float output;
    };
    // The top 16 bits index a turn of 65536 entries: a quarter turn, 16384, reads 65535 and three
    // quarters, 49152, reads 0. With accumulator and increment at 0 the phase offset alone picks
    // the entry.
    const Case cases[] = {
        {"the peak", 16384u << 16, 65535.0f * twoToMinus16},
        {"the trough", 49152u << 16, 0.0f},
        {"the middle", 0u, 32768.0f * twoToMinus16},
        {"low bits are ignored", (16384u << 16) | 0xFFFFu, 65535.0f * twoToMinus16},
    };
    for (const Case& c : cases)
    {
        sine.phaseOffset = c.phase;
        sine.accumulator = 0u;
        stepSine(state.sineLfos[DspCore::modLeft], sineWaveTable());
        EXPECT_EQ(sine.output, c.output) << c.what;
    }
}

TEST_F(OscillatorStepsTest, LfoThreeSawRunsFromItsAccumulatorAlone)
{
    sampleAndHold = false;
    SawLfo& left = state.sawLfos[DspCore::lfo3Left];
    left.phaseOffset = 123456u;
    left.accumulator = 0u;
    left.increment = 1 << 30;
    // The saw falls: 0 - 2^30 wraps to 3 * 2^30, three quarters of a turn. An added phase offset
    // would shift the 0.75 by 123456 / 2^32.
    lfo3Step();
    EXPECT_EQ(left.accumulator, 3u << 30);
    EXPECT_EQ(left.unitOutput, 0.75f);
}

TEST_F(OscillatorStepsTest, SampleAndHoldTakesASpreadNewValueAtEveryWrap)
{
    sampleAndHold = true;
    RandomLfo& random = state.randomLfo;
    random.increment = 1u << 28; // a wrap every 16 samples

    std::set<std::uint32_t> seen;
    int deciles[10] = {};
    double sum = 0.0;
    float previous = -1.0f;
    constexpr int wraps = 2000;
    for (int w = 0; w < wraps; ++w)
    {
        // Sixteen steps of 2^28 make one whole turn, so every block holds exactly one wrap
        // wherever the phase began.
        for (int i = 0; i < 16; ++i)
        {
            lfo3Step();
            EXPECT_EQ(state.sawLfos[DspCore::lfo3Left].unitOutput, random.output);
            EXPECT_EQ(state.sawLfos[DspCore::lfo3Right].unitOutput, random.output);
        }
        const float value = random.output;
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        EXPECT_NE(value, previous) << "wrap " << w;
        previous = value;
        seen.insert(random.held);
        // A value of exactly 1 gives index 10, which the remainder folds to 0; the assertions
        // above keep out-of-range values from reaching the array.
        deciles[static_cast<int>(value * 10.0f) % 10] += 1;
        sum += value;
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(wraps));
    for (int d = 0; d < 10; ++d)
        EXPECT_GT(deciles[d], wraps / 20) << "decile " << d;
    EXPECT_NEAR(sum / wraps, 0.5, 0.03);
}

TEST_F(OscillatorStepsTest, SampleAndHoldHoldsBetweenWraps)
{
    sampleAndHold = true;
    RandomLfo& random = state.randomLfo;
    // From 0 three steps reach 3 * 2^30 and the fourth wraps, so the next two stay inside the held
    // stretch.
    random.phase = 0u;
    random.increment = 1u << 30;
    lfo3Step();
    lfo3Step();
    lfo3Step();
    const float before = random.output;
    lfo3Step(); // wraps to 0
    const float held = random.output;
    EXPECT_NE(held, before);
    // The very first value from the seed is no longer a near-zero constant.
    EXPECT_GT(held, 1e-3f);
    lfo3Step();
    lfo3Step();
    EXPECT_EQ(random.output, held);
}

TEST_F(OscillatorStepsTest, AdvanceRunsEveryOscillatorOfTheChain)
{
    inputs.clockSource = clockTap;
    inputs.tapRate = 2.0f;
    controlStep();
    core->controlStage.voiceIncrements(state, core->algoData);
    // Taken after the control step and voiceIncrements, so that the differences below come from
    // advanceOscillators alone.
    const std::uint32_t before[4] = {state.sawLfos[0].accumulator, state.sineLfos[6].accumulator,
                                     state.triangleLfos[1].accumulator, state.sawLfos[3].accumulator};
    core->controlStage.advanceOscillators(state, core->algoData);
    EXPECT_NE(state.sawLfos[0].accumulator, before[0]);
    EXPECT_EQ(state.sineLfos[6].accumulator, before[1] + state.sineLfos[6].increment);
    EXPECT_NE(state.triangleLfos[1].accumulator, before[2]);
    EXPECT_NE(state.sawLfos[3].accumulator, before[3]);
    // Oscillators 7 to 9 and saws 6, 7 never move.
    EXPECT_EQ(state.sineLfos[7].accumulator, 0u);
    EXPECT_EQ(state.sawLfos[6].accumulator, 0u);
}
