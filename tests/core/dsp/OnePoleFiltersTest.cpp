/*
 * Checks the one-pole coefficient formula, then the low-pass, high-pass and shelved high-pass
 * built on it. Filters are constructed with a SampleRateRegistry; tests that call setFrequency
 * with one argument follow it with applySampleRate before processing, while the two-argument form
 * sets the coefficient at once. The filters track a low part per channel, and the high-pass kinds
 * derive their output from it.
 */
#include "dsp/OnePoleFilters.h"
#include "dsp/SampleRateRegistry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Returns only the last output, which is the settled value if samples is large enough; zero
// samples give a default FloatPair. The filter keeps its state between calls.
FloatPair settle(FilterBase& filter, float value, int samples)
{
    FloatPair out;
    for (int i = 0; i < samples; ++i)
        out = filter.process(value, value);
    return out;
}
} // namespace

TEST(OnePoleCoefficient, MatchesWorkedValues)
{
    struct Case
    {
        const char* what;
        float frequency;
        float sampleRate;
        float expected;
        float tolerance;
    };
    // The coefficient is 1 - exp(-2 * pi * f / rate): 20 Hz at 48 kHz gives 1 - exp(-0.002618) =
    // 0.0026146. The zero tolerance demands exactly 0 for 0 Hz.
    const Case cases[] = {
        {"20 Hz at 48 kHz", 20.0f, 48000.0f, 0.0026146f, 1e-7f},
        {"23999 Hz at 48 kHz", 23999.0f, 48000.0f, 0.95678f, 1e-5f},
        {"0 Hz never moves", 0.0f, 48000.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(onePoleCoefficient(c.frequency, c.sampleRate), c.expected, c.tolerance) << c.what;

    // The 2.1 Hz DC blocker at 48 kHz, in the single-precision form 1 - exp(-0.00027488935).
    EXPECT_EQ(onePoleCoefficient(2.1f, 48000.0f), 1.0f - std::exp(-0.00027488935f));
}

TEST(OnePoleFilters, BeforeTheFirstRateLowPassIsSilentAndHighPassesPassTheInput)
{
    SampleRateRegistry registry;
    Lpf1 low(registry);
    Hpf1 high(registry);
    Hpf1Shelved shelf(registry);
    // Until a rate arrives the low part stays 0, so even a shelf of -1 subtracts nothing.
    shelf.setShelf(-1.0f);

    EXPECT_EQ(low.frequency, 20.0f);
    const FloatPair l = low.process(0.7f, -0.3f);
    EXPECT_EQ(l.left, 0.0f);
    EXPECT_EQ(l.right, 0.0f);
    const FloatPair h = high.process(0.7f, -0.3f);
    EXPECT_EQ(h.left, 0.7f);
    EXPECT_EQ(h.right, -0.3f);
    const FloatPair s = shelf.process(0.7f, -0.3f);
    EXPECT_EQ(s.left, 0.7f);
    EXPECT_EQ(s.right, -0.3f);
}

TEST(OnePoleFilters, ProcessFollowsTheOnePoleRecurrence)
{
    SampleRateRegistry registry;
    Lpf1 low(registry);
    low.setFrequency(1000.0f, 48000.0f);
    const float k = onePoleCoefficient(1000.0f, 48000.0f);
    EXPECT_EQ(low.coefficient, k);

    const FloatPair first = low.processFrame({1.0f, -2.0f});
    EXPECT_EQ(first.left, k);
    EXPECT_EQ(first.right, -2.0f * k);
    const FloatPair second = low.process(1.0f, -2.0f);
    // From state k the step adds k * (1 - k); process carries on from the state that processFrame
    // left.
    EXPECT_EQ(second.left, k + (1.0f - k) * k);
    EXPECT_EQ(low.outL, second.left);
    EXPECT_EQ(low.outR, second.right);
}

TEST(OnePoleFilters, ShelfSetsHowMuchOfTheLowPartIsAdded)
{
    struct Case
    {
        const char* what;
        float shelf;
        float expected; // settled output for a constant input of 1
    };
    // The low part settles at 1, so the output is 1 + shelf: -0.5 gives 0.5.
    const Case cases[] = {
        {"-1 is a plain high-pass", -1.0f, 0.0f},
        {"-0.5 keeps half the input", -0.5f, 0.5f},
        {"0 passes the input", 0.0f, 1.0f},
    };
    for (const Case& c : cases)
    {
        SampleRateRegistry registry;
        Hpf1Shelved shelf(registry);
        shelf.setFrequency(1000.0f, 48000.0f);
        shelf.setShelf(c.shelf);
        EXPECT_NEAR(settle(shelf, 1.0f, 20000).left, c.expected, 1e-6f) << c.what;
    }
}

TEST(OnePoleFilters, HighPassSettlesToZeroAndLowPassToTheInput)
{
    SampleRateRegistry registry;
    Hpf1 high(registry);
    Lpf1 low(registry);
    high.setFrequency(500.0f);
    low.setFrequency(500.0f);
    registry.applySampleRate(48000.0f);
    EXPECT_NEAR(settle(high, 0.25f, 20000).right, 0.0f, 1e-6f);
    EXPECT_NEAR(settle(low, 0.25f, 20000).right, 0.25f, 1e-6f);
}

TEST(OnePoleFilters, ANewRateChangesTheCoefficientButKeepsTheState)
{
    SampleRateRegistry registry;
    Lpf1 low(registry);
    low.setFrequency(100.0f);
    registry.applySampleRate(48000.0f);
    low.process(1.0f, 1.0f);
    const float before = low.outL;

    // The coefficient drops from about 0.0130 to 0.0065, but the output is not touched, so a rate
    // change by itself makes no jump.
    registry.applySampleRate(96000.0f);
    EXPECT_EQ(low.coefficient, onePoleCoefficient(100.0f, 96000.0f));
    EXPECT_EQ(low.outL, before);
}
