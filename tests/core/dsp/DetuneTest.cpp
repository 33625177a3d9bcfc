/*
 * Follows the detune control sample by sample: each updateDetune call multiplies the voice rates
 * by a factor close to 1 and sets the clean voice's glide. Above the centre the rates grow away
 * from unison, below it they shrink toward it, and switching off brings them back to nominal. The
 * tests check direction, limits, speed of return and the clean voice's phase.
 */
#include "EngineFixture.h"

#include "dsp/PhaseArithmetic.h"

#include <cmath>
#include <cstdint>

class DetuneTest : public EngineFixture
{
protected:
    void SetUp() override { prepareAt(48000.0f); }

    void run(int samples)
    {
        for (int i = 0; i < samples; ++i)
            core->updateDetune();
    }

    // The comparison is exact, so a return has to land on the nominal rates and not merely come
    // close.
    bool ratesAreNominal() const
    {
        for (int v = 0; v < 3; ++v)
            if (core->controlStage.probe().voiceRates[v] != ControlStage::nominalVoiceRates[v])
                return false;
        return true;
    }
};

TEST_F(DetuneTest, TheCentreLeavesTheVoicesAloneOnAndOff)
{
    inputs.detune = 0.5f;
    for (bool on : {true, false})
    {
        inputs.detuneOn = on;
        run(10000);
        EXPECT_TRUE(ratesAreNominal()) << (on ? "on" : "off");
        EXPECT_EQ(core->controlStage.probe().detuneGlide, 0.0f);
        EXPECT_EQ(state.sawLfos[DspCore::cleanSaw].increment, 0);
    }
}

TEST_F(DetuneTest, AboveTheCentreTheVoicesGlideAwayFromUnison)
{
    inputs.detune = 0.75f;
    inputs.detuneOn = true;
    // The distance from the centre becomes a tiny step per sample: 0.25 / 100 / 12 = 0.000208.
    const float g = (0.75f - 0.5f) / 100.0f / 12.0f;
    const float a = 1.0f - g;
    // Written as 1 - (1 - g) and not as g, because the single-precision subtraction rounds and the
    // exact comparison below depends on the same rounding.
    const float h = (1.0f - (1.0f - g)) * 4.0f;

    core->updateDetune();
    EXPECT_EQ(core->controlStage.probe().voiceRates[0], 11.71875f / a);
    // Dividing by a factor below 1 increases the magnitude, so the negative octave-down rate moves
    // further below zero.
    EXPECT_EQ(core->controlStage.probe().voiceRates[2], -5.859375f / a);
    EXPECT_EQ(core->controlStage.probe().detuneGlide, h);
    EXPECT_EQ(state.sawLfos[DspCore::cleanSaw].increment, static_cast<std::int32_t>(phaseIncrement(h, 1.0f)));

    // With the call above this makes 1000 samples.
    run(999);
    EXPECT_GT(core->controlStage.probe().voiceRates[0], 11.71875f);
    EXPECT_GT(core->controlStage.probe().voiceRates[1], 5.839348f);
    EXPECT_LT(core->controlStage.probe().voiceRates[2], -5.859375f);
    EXPECT_GT(core->controlStage.probe().detuneGlide, 0.0f);
}

TEST_F(DetuneTest, BelowTheCentreTheVoicesGlideTowardUnison)
{
    inputs.detune = 0.25f;
    inputs.detuneOn = true;
    // The rates shrink by a factor and so keep their signs, which is why each is checked against
    // zero as well as against its nominal value.
    run(1000);
    EXPECT_LT(core->controlStage.probe().voiceRates[0], 11.71875f);
    EXPECT_GT(core->controlStage.probe().voiceRates[0], 0.0f);
    EXPECT_GT(core->controlStage.probe().voiceRates[2], -5.859375f);
    EXPECT_LT(core->controlStage.probe().voiceRates[2], 0.0f);
    // The clean voice glides downward.
    EXPECT_LT(core->controlStage.probe().detuneGlide, 0.0f);
    EXPECT_LT(state.sawLfos[DspCore::cleanSaw].increment, 0);
}

TEST_F(DetuneTest, HeldOnAtTheExtremesEveryRateAndIncrementStaysFiniteAndBounded)
{
    struct Case
    {
        const char* what;
        float detune;
        float octaveUp;
        float octaveDown;
        float glide;
    };
    const Case cases[] = {
        {"fully up stops at the bound", 1.0f, ControlStage::maxVoiceRate, -ControlStage::maxVoiceRate, ControlStage::maxVoiceRate},
        {"fully down stops near unison", 0.0f, 11.71875f * ControlStage::unisonShare, -5.859375f * ControlStage::unisonShare,
         -ControlStage::maxVoiceRate},
    };
    for (const Case& c : cases)
    {
        prepareAt(48000.0f);
        inputs.detune = c.detune;
        inputs.detuneOn = true;
        // Two minutes: without a bound the rates leave the single-precision range within seconds.
        for (int second = 0; second < 120; ++second)
        {
            // At full detune the unbounded growth is 0.5 / 1200 per sample, about e^20 per second,
            // which would overflow a float after some 4.3 seconds.
            run(48000);
            for (int v = 0; v < 3; ++v)
                ASSERT_TRUE(std::isfinite(core->controlStage.probe().voiceRates[v])) << c.what << " after " << second << " s";
        }
        EXPECT_EQ(core->controlStage.probe().voiceRates[0], c.octaveUp) << c.what;
        EXPECT_EQ(core->controlStage.probe().voiceRates[2], c.octaveDown) << c.what;
        EXPECT_EQ(core->controlStage.probe().detuneGlide, c.glide) << c.what;

        // The choir swings the bounded rates into increments that still fit.
        state.sineLfos[DspCore::choirSine].output = 1.0f;
        core->algoData.CHOIR_DEPTH = 1.0f;
        // Recomputes the increments with the choir sine held at its peak and full depth, the
        // largest swing upward.
        core->controlStage.voiceIncrements(state, core->algoData);
        for (int v = 0; v < 3; ++v)
        {
            // 89478.484 is the increment for 1 Hz at 48 kHz, so the division turns the increment
            // back into a frequency.
            const double hz = static_cast<double>(state.sawLfos[v].increment) / 89478.484;
            EXPECT_LE(std::fabs(hz), 1.5 * ControlStage::maxVoiceRate + 1.0) << c.what << ", voice " << v;
        }
        // The absolute value covers both cases, since the clean voice glides down in the second
        // one.
        EXPECT_EQ(std::abs(state.sawLfos[DspCore::cleanSaw].increment), 16777216) << c.what;
    }
}

TEST_F(DetuneTest, SwitchedOffTheVoicesReturnEightTimesFasterWithoutOvershoot)
{
    inputs.detune = 0.75f;
    inputs.detuneOn = true;
    run(800);
    const float glideAway = core->controlStage.probe().detuneGlide;

    inputs.detuneOn = false;
    int samples = 0;
    float previous = core->controlStage.probe().voiceRates[0];
    // The sample limit ends the loop if the rates never reach nominal; the count check below then
    // fails.
    while (!ratesAreNominal() && samples < 10000)
    {
        core->updateDetune();
        ++samples;
        EXPECT_LE(core->controlStage.probe().voiceRates[0], previous);
        EXPECT_GE(core->controlStage.probe().voiceRates[0], 11.71875f);
        EXPECT_GE(core->controlStage.probe().voiceRates[1], 5.839348f);
        EXPECT_LE(core->controlStage.probe().voiceRates[2], -5.859375f);
        EXPECT_GE(core->controlStage.probe().detuneGlide, 0.0f);
        previous = core->controlStage.probe().voiceRates[0];
    }
    // 800 samples away at an eighth of the return speed take 800 / 8 = 100 samples back, give or
    // take rounding.
    EXPECT_NEAR(samples, 100, 2);
    EXPECT_EQ(core->controlStage.probe().detuneGlide, 0.0f);
    EXPECT_GT(glideAway, 0.0f);
}

TEST_F(DetuneTest, AfterAStretchAtTheUnisonFloorTheVoicesStillFindTheirWayBack)
{
    inputs.detune = 0.0f;
    inputs.detuneOn = true;
    // Ten seconds of shrinking would take an unbounded rate down to zero, and multiplying zero
    // cannot bring it back. The floor at unisonShare keeps the return possible.
    run(48000 * 10);
    EXPECT_EQ(core->controlStage.probe().voiceRates[1], 5.839348f * ControlStage::unisonShare);

    inputs.detuneOn = false;
    run(48000);
    EXPECT_TRUE(ratesAreNominal());
    EXPECT_EQ(core->controlStage.probe().detuneGlide, 0.0f);
}

TEST_F(DetuneTest, SwitchedOffTheCleanVoiceDriftsBackToItsRestingPhase)
{
    inputs.detune = 0.5f;
    inputs.detuneOn = false;
    SawLfo& clean = state.sawLfos[DspCore::cleanSaw];
    clean.accumulator = 2147483648u;
    core->updateDetune();
    // While detune is off, each sample divides the phase by 1.0002. Starting from half a cycle, it
    // falls below 100000 after about 50000 samples, well within the 200000 run here.
    EXPECT_EQ(clean.accumulator, static_cast<std::uint32_t>(2147483648.0f / (0.0002f + 1.0f)));
    run(200000);
    EXPECT_LT(clean.accumulator, 100000u);
}
