/*
 * Pins down the integer phase arithmetic of the oscillators with tables of exact results. A phase
 * is an unsigned 32-bit number in which 2^32 is one turn, so negative steps and overlong angles
 * wrap, whereas steps rescaled to another rate are held at the largest value.
 */
#include "dsp/PhaseArithmetic.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

TEST(PhaseArithmetic, IncrementRuleTurnsHertzIntoPhaseSteps)
{
    struct Case
    {
        const char* what;
        float hz;
        float rateRatio;
        std::uint32_t expected;
    };
    // A step is hz * 2^32 / (48000 * rateRatio), truncated: 1 Hz gives 89478.49 and so 89478.
    const Case cases[] = {
        {"1 Hz at 48 kHz", 1.0f, 1.0f, 89478u},
        {"octave-up rate at 48 kHz is 2^20", 11.71875f, 1.0f, 1048576u},
        {"fifth rate at 48 kHz", 5.839348f, 1.0f, 522496u},
        {"octave-up rate at 96 kHz", 11.71875f, 2.0f, 524288u},
        {"half a hertz at 48 kHz", 0.5f, 1.0f, 44739u},
        {"negative rates keep their sign", -5.859375f, 1.0f, static_cast<std::uint32_t>(-524288)},
        {"0 Hz stands still", 0.0f, 1.0f, 0u},
    };
    for (const Case& c : cases)
        EXPECT_EQ(phaseIncrement(c.hz, c.rateRatio), c.expected) << c.what;
}

TEST(PhaseArithmetic, DegreesBecomeThirtyTwoBitPhases)
{
    struct Case
    {
        const char* what;
        float degrees;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {"180 degrees is half a turn", 180.0f, 2147483648u},
        {"360 degrees rounds to 2^32 and wraps to 0", 360.0f, 0u},
        {"66 degrees lies two below the exact product", 66.0f, 787410688u},
        {"0 degrees", 0.0f, 0u},
        {"-90 degrees wraps", -90.0f, 3221225472u},
    };
    for (const Case& c : cases)
        EXPECT_EQ(degreesToPhase(c.degrees), c.expected) << c.what;
}

TEST(PhaseArithmetic, TruncationKeepsTheLowBitsAndRefusesWhatDoesNotFit)
{
    EXPECT_EQ(truncatedLow32(4294967296.0f), 0u);           // 2^32
    EXPECT_EQ(truncatedLow32(6442450944.0f), 2147483648u);  // 1.5 * 2^32
    EXPECT_EQ(truncatedLow32(-1.5f), static_cast<std::uint32_t>(-1));
    // Converting a float to an integer type that cannot hold it is undefined in C++, so these
    // inputs need a fixed answer, 0.
    EXPECT_EQ(truncatedLow32(std::numeric_limits<float>::infinity()), 0u);
    EXPECT_EQ(truncatedLow32(std::numeric_limits<float>::quiet_NaN()), 0u);
    EXPECT_EQ(truncatedLow32(1e30f), 0u);
}

TEST(PhaseArithmetic, RescaledStepsKeepTheExactIntegers)
{
    struct Case
    {
        const char* what;
        std::uint32_t step48k;
        float rateRatio;
        std::uint32_t expected;
    };
    // As a float 4053909304 would become 4053909248. At 44.1 kHz the ratio 0.91875 is stored
    // slightly too low, which gives 2337397198 and not 2337397167. The overlong step would be
    // about 4412418290; reducing it modulo 2^32 would leave a slow step of about 117 million, so
    // it is held at 4294967295.
    const Case cases[] = {
        {"48 kHz keeps a step that single precision would round", 4053909304u, 1.0f, 4053909304u},
        {"96 kHz halves and truncates", 4053909304u, 2.0f, 2026954652u},
        {"96 kHz halves an odd step downward", 536870911u, 2.0f, 268435455u},
        {"44.1 kHz", 2147483648u, 0.91875f, 2337397198u},
        {"a step beyond 32 bits wraps at every sample", 4053909304u, 0.91875f, 4294967295u},
        {"a zero step stays zero", 0u, 0.5f, 0u},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rescaledPhaseStep(c.step48k, c.rateRatio), c.expected) << c.what;
}
