/*
 * Tests the control stage that turns oscillator outputs into the filter modulation signal and the
 * voice saws' steps. The oscillators are not run: each test writes their outputs into the state,
 * calls one control method and reads the result from the same state. Record values are changed in
 * the core's own copy, which is what gets passed in, so no new preparation is needed except for
 * the low-pass cutoff.
 */
#include "EngineFixture.h"

#include "dsp/PhaseArithmetic.h"

#include <cmath>
#include <cstdint>

class FilterModulationTest : public EngineFixture
{
protected:
    void SetUp() override { prepareAt(48000.0f); }

    // A modulation low-pass so far above the rate that it follows at once and shows the signal
    // itself.
    void openTheLowPass()
    {
        record.LFO_kLPF = 1.0e9f;
        // Preparing again is what turns the new cutoff into a coefficient. With a coefficient of 1
        // the filter's output equals its input, so one case leaves nothing behind for the next.
        prepareAt(48000.0f);
        ASSERT_EQ(core->controlStage.probe().modulationLowPass.coefficient, 1.0f);
    }
};

TEST_F(FilterModulationTest, TheSignalWeighsScalesLimitsAndLiftsTheOscillators)
{
    struct Case
    {
        const char* what;
        float triangle, lfo2, lfo3;
        float amp, bias, ascale;
        float depth, freq;
        float expected;
    };
    // The signal is (triangle + LFO2) times (LFO3 * amp + bias), stretched around 0.5, limited to
    // 0..1, then scaled by depth and lifted by FREQ. In the third row 0.5 * (1 * 1 + 0.5) = 0.75;
    // in the fourth (0.6 - 0.5) * 2 + 0.5 = 0.7; in the fifth 1.205 is limited to 1.
    const Case cases[] = {
        {"triangle alone, scale 1", 0.75f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.75f},
        {"LFO2 adds to the triangle", 0.5f, 0.1f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.6f},
        {"LFO3 weighs the sum", 0.5f, 0.0f, 1.0f, 1.0f, 0.5f, 1.0f, 1.0f, 0.0f, 0.75f},
        {"the scale stretches around the centre", 0.6f, 0.0f, 0.0f, 0.0f, 1.0f, 2.0f, 1.0f, 0.0f, 0.7f},
        {"limited above", 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.41f, 1.0f, 0.0f, 1.0f},
        {"limited below", 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.41f, 1.0f, 0.0f, 0.0f},
        {"depth scales", 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.5f, 0.0f, 0.5f},
        {"FREQ lifts by the root of its cube", 0.5f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 0.25f, 0.125f},
    };
    openTheLowPass();
    for (const Case& c : cases)
    {
        core->algoData.LFO3_AMP = c.amp;
        core->algoData.LFO3_AMP_BIAS = c.bias;
        core->algoData.LFO_ASCALE = c.ascale;
        inputs.depth = c.depth;
        inputs.freq = c.freq;
        state.triangleLfos[DspCore::mainLeft].output = c.triangle;
        state.sineLfos[DspCore::lfo2Left].output = c.lfo2;
        state.sawLfos[DspCore::lfo3Left].unitOutput = c.lfo3;
        // The right channel runs the mirror image.
        state.triangleLfos[DspCore::mainRight].output = 1.0f - c.triangle;
        state.sineLfos[DspCore::lfo2Right].output = 0.0f;
        state.sawLfos[DspCore::lfo3Right].unitOutput = c.lfo3;

        core->controlStage.filterModulation(state, inputs, core->algoData);
        // For FREQ at 0.25 this is the root of 0.015625, which is 0.125. The tremolo signal is the
        // modulation without this lift, hence the subtraction below.
        const float offset = std::sqrt(c.freq * c.freq * c.freq);
        EXPECT_NEAR(state.modL, c.expected, 1e-6f) << c.what;
        EXPECT_NEAR(state.tremL, c.expected - offset, 1e-6f) << c.what;
        EXPECT_EQ(state.tremR, state.modR - offset) << c.what;
    }
}

TEST_F(FilterModulationTest, TheModulationLowPassSmoothsBothChannels)
{
    core->algoData.LFO_ASCALE = 1.0f;
    core->algoData.LFO3_AMP = 0.0f;
    core->algoData.LFO3_AMP_BIAS = 1.0f;
    inputs.depth = 1.0f;
    state.triangleLfos[DspCore::mainLeft].output = 1.0f;
    state.triangleLfos[DspCore::mainRight].output = 0.5f;
    // From rest, the low-pass passes its coefficient's share of each channel.
    const float share = core->controlStage.probe().modulationLowPass.coefficient;
    ASSERT_GT(share, 0.0f);
    // A share this small shows that the usual low-pass really smooths, in contrast to the opened
    // one above.
    ASSERT_LT(share, 0.01f);

    core->controlStage.filterModulation(state, inputs, core->algoData);
    EXPECT_EQ(state.modL, share);
    EXPECT_EQ(state.modR, 0.5f * share);
}

TEST_F(FilterModulationTest, TheChoirSwingsTheVoiceRatesAroundTheirValues)
{
    struct Case
    {
        const char* what;
        float choirOutput;
        float depth;
        float factor;
    };
    const Case cases[] = {
        {"no choir", 0.0f, 0.0f, 1.0f},
        {"choir at its lowest", 0.0f, 0.2f, 0.9f},
        {"choir at its highest", 0.2f, 0.2f, 1.1f},
    };
    for (const Case& c : cases)
    {
        core->algoData.CHOIR_DEPTH = c.depth;
        state.sineLfos[DspCore::choirSine].output = c.choirOutput;
        core->controlStage.voiceIncrements(state, core->algoData);
        // The choir output runs from 0 to its depth, so taking off half the depth centres the
        // swing on 1: with a depth of 0.2 the factor goes from 0.9 to 1.1.
        const float k = c.choirOutput + 1.0f - c.depth * 0.5f;
        EXPECT_NEAR(k, c.factor, 1e-6f) << c.what;
        // The three voices are the first three saws. The cast gives a downward rate a negative
        // step, and the factor must not change that sign.
        for (int v = 0; v < 3; ++v)
            EXPECT_EQ(state.sawLfos[v].increment,
                      static_cast<std::int32_t>(phaseIncrement(k * ControlStage::nominalVoiceRates[v], 1.0f)))
                << c.what << ", voice " << v;
        EXPECT_LT(state.sawLfos[DspCore::octaveDownSaw].increment, 0) << c.what;
    }
    // With the choir off the factor is exactly 1, so the steps return to the values a preparation
    // at 48 kHz gives.
    core->algoData.CHOIR_DEPTH = 0.0f;
    state.sineLfos[DspCore::choirSine].output = 0.0f;
    core->controlStage.voiceIncrements(state, core->algoData);
    EXPECT_EQ(state.sawLfos[DspCore::octaveUpSaw].increment, 1048576);
    EXPECT_EQ(state.sawLfos[DspCore::octaveDownSaw].increment, -524288);
}
