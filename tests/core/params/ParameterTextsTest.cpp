/*
 * Checks the conversions between parameter values and their texts: gain to and from decibels, and
 * knob position to and from a rate in Hz. The rate depends on a range that belongs to the engine,
 * so it is tried with a real range and with the zeros of an unprepared engine.
 */
#include "params/ParameterTexts.h"

#include <gtest/gtest.h>

namespace
{
const ParameterTexts::TimeRange firstFactoryRecord { 0.01667f, 8.0f };
const ParameterTexts::TimeRange unpreparedEngine { 0.0f, 0.0f };

TEST (BoostText, GainToDecibels)
{
    struct Case
    {
        const char* what;
        float gain;
        const char* expected;
    };
    // Decibels are 20 times the base 10 logarithm of the gain, so 3.98 gives 11.998, shown as
    // 12.00. A gain of 1.0e-7 would be -140 dB and is held at -100, as is silence.
    const Case cases[] = {
        { "unity", 1.0f, "0.00 dB" },
        { "top of the range", 3.98f, "12.00 dB" },
        { "knob middle", 1.993f, "5.99 dB" },
        { "silence", 0.0f, "-100.00 dB" },
        { "below -100 dB", 1.0e-7f, "-100.00 dB" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (ParameterTexts::boostToText (c.gain, 10), c.expected) << c.what;
}

TEST (BoostText, DecibelsToGain)
{
    EXPECT_NEAR (ParameterTexts::textToBoost ("6 dB"), 1.9953f, 1.0e-4f);
    EXPECT_FLOAT_EQ (ParameterTexts::textToBoost ("0"), 1.0f);
    EXPECT_FLOAT_EQ (ParameterTexts::textToBoost ("12.00 dB"), std::pow (10.0f, 12.0f * 0.05f));
    // From -100 dB down the gain is exactly 0, not the 0.00001 the formula would give.
    EXPECT_EQ (ParameterTexts::textToBoost ("-150"), 0.0f);
    EXPECT_EQ (ParameterTexts::textToBoost ("-100"), 0.0f);
}

TEST (TimeText, PositionToRate)
{
    struct Case
    {
        const char* what;
        ParameterTexts::TimeRange range;
        float position;
        const char* expected;
    };
    // The position is cubed before it is scaled: 0.5 gives 0.01667 + 8.0 * 0.125, which is 1.01667
    // Hz.
    const Case cases[] = {
        { "slowest", firstFactoryRecord, 0.0f, "0.02 Hz" },
        { "default", firstFactoryRecord, 0.5f, "1.02 Hz" },
        { "fastest", firstFactoryRecord, 1.0f, "8.02 Hz" },
        { "beyond the range is limited", firstFactoryRecord, 1.5f, "8.02 Hz" },
        { "engine not prepared, middle", unpreparedEngine, 0.5f, "0.00 Hz" },
        { "engine not prepared, top", unpreparedEngine, 1.0f, "0.00 Hz" },
        { "a negative rate reads as nearly 0", { -1.0f, 0.0f }, 0.5f, "0.00 Hz" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (ParameterTexts::timeToText (c.position, c.range), c.expected) << c.what;
}

TEST (TimeText, RateToPosition)
{
    // Below the slowest rate the difference is held at 0.00001 before the cube root.
    EXPECT_NEAR (ParameterTexts::textToTime ("0", firstFactoryRecord), 0.0108f, 0.0001f);
    EXPECT_FLOAT_EQ (ParameterTexts::textToTime ("0", firstFactoryRecord),
                     std::pow (0.00001f / 8.0f, 0.33333334f));
    EXPECT_NEAR (ParameterTexts::textToTime ("8.01667 Hz", firstFactoryRecord), 1.0f, 1.0e-5f);
    // Unprepared, the divisor becomes 1 so the text is still converted.
    EXPECT_FLOAT_EQ (ParameterTexts::textToTime ("0.125", unpreparedEngine), 0.5f);
}
} // namespace
