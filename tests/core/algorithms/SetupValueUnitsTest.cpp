/*
 * Table-driven checks of the conversions between the numbers in a setup file and the values held
 * in memory. Cut-offs go through one loop in both directions by way of a function pointer, levels
 * are squared on reading, and integers are cut to whole numbers within the 32-bit range.
 */
#include "dsp/SetupValueUnits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(SetupValueUnits, Cutoffs)
{
    using SetupValueUnits::cutoffFromFile;
    using SetupValueUnits::cutoffToFile;
    struct Case
    {
        const char* what;
        float (*convert)(float) noexcept;
        float from;
        float expected;
        float tolerance;
    };
    // Near 0 the single-precision 1 - e^x keeps only a few digits, hence the looser tolerance there.
    const Case cases[] = {
        { "coefficient 0.1", cutoffFromFile, 0.1f, 804.895f, 0.0005f },
        { "coefficient 0.3", cutoffFromFile, 0.3f, 2724.796f, 0.0005f },
        { "coefficient 0.375", cutoffFromFile, 0.375f, 3590.563f, 0.0005f },
        { "exactly 1 is the top frequency", cutoffFromFile, 1.0f, 23999.0f, 0.0f },
        { "a frequency stays", cutoffFromFile, 720.0f, 720.0f, 0.0f },
        { "just above 1 is a frequency", cutoffFromFile, 1.5f, 1.5f, 0.0f },
        { "zero coefficient", cutoffFromFile, 0.0f, 0.0f, 0.0f },
        { "default output high-pass goes out as a coefficient", cutoffToFile, 0.05f, 0.0000065450f, 0.0000001f },
        { "a sub-hertz default", cutoffToFile, 0.33f, 0.0000431963f, 0.0000001f },
        { "exactly 1 Hz is written as it is", cutoffToFile, 1.0f, 1.0f, 0.0f },
        { "a frequency is written as it is", cutoffToFile, 1200.0f, 1200.0f, 0.0f },
        { "the top frequency is written as it is", cutoffToFile, 23999.0f, 23999.0f, 0.0f },
    };
    // A coefficient c stands for -ln(1 - c) * 48000 / 2pi, so 0.1 gives 0.10536 * 7639.4 = 804.895
    // Hz. At c = 1 the logarithm has no finite value, so that row expects a fixed top frequency.
    for (const Case& c : cases)
        EXPECT_NEAR(c.convert(c.from), c.expected, c.tolerance) << c.what;
}

TEST(SetupValueUnits, LevelsAreHeldSquared)
{
    EXPECT_EQ(SetupValueUnits::floatFromFile(AlgoKeyKind::level, 0.75f), 0.5625f);
    EXPECT_EQ(SetupValueUnits::floatToFile(AlgoKeyKind::level, 0.5625f), 0.75f);
    // A plain value must pass through untouched; squaring it would give 0.25 and lose the sign.
    EXPECT_EQ(SetupValueUnits::floatFromFile(AlgoKeyKind::plain, -0.5f), -0.5f);
}

TEST(SetupValueUnits, IntegersTruncateTowardZeroAndStayInRange)
{
    struct Case
    {
        const char* what;
        float file;
        int32_t expected;
    };
    // Casting a float beyond the int32_t range, or a NaN, is undefined in C++, so the last three
    // rows demand a defined result: the nearest limit, or 0.
    const Case cases[] = {
        { "fraction", 1.7f, 1 },
        { "negative fraction", -1.7f, -1 },
        { "whole", 44.0f, 44 },
        { "beyond the top", 3.0e9f, std::numeric_limits<int32_t>::max() },
        { "beyond the bottom", -3.0e9f, std::numeric_limits<int32_t>::min() },
        { "not a number", std::numeric_limits<float>::quiet_NaN(), 0 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(SetupValueUnits::integerFromFile(c.file), c.expected) << c.what;
}
