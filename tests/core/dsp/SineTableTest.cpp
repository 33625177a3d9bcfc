/*
 * Checks the stored quarter of a sine wave, then the full 65536-step wave that sineFromQuarter
 * builds from it by mirroring and inverting. Values are unsigned 16-bit, with the zero line
 * between 32767 and 32768.
 */
#include "dsp/SineTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

TEST(SineTable, QuarterWaveEntries)
{
    struct Case
    {
        const char* what;
        int index;
        std::uint16_t expected;
    };
    const Case cases[] = {
        {"zero crossing", 0, 32768},  {"first step", 1, 32771},    {"entry 100", 100, 33082},
        {"an eighth of a turn", 8192, 55938}, {"entry 4096", 4096, 45307}, {"entry 12000", 12000, 62683},
        {"the peak", 16383, 65535},
    };
    const std::uint16_t* table = sineQuarterTable();
    for (const Case& c : cases)
        EXPECT_EQ(table[c.index], c.expected) << c.what;
}

TEST(SineTable, TheTableRisesMonotonically)
{
    const std::uint16_t* table = sineQuarterTable();
    // Equal neighbours are allowed, since close to the peak the sine rises by less than one unit
    // per entry.
    for (int i = 1; i < sineTableSize; ++i)
        ASSERT_LE(table[i - 1], table[i]) << "entry " << i;
}

TEST(SineTable, TheFullWaveIsBuiltBySymmetry)
{
    struct Case
    {
        const char* what;
        std::uint32_t n;
        std::uint32_t expected;
    };
    // Several phases lead back to entry 100: 32767 - 32667, 32868 - 32768 and 65535 - 65435 are
    // all 100.
    const Case cases[] = {
        {"start of the wave", 0, 32768},
        {"end of the first quarter", 16383, 65535},
        {"the second quarter starts on the peak", 16384, 65535},
        {"the second quarter mirrors the first", 32667, 33082},
        {"half a turn", 32768, 32767},
        {"the third quarter inverts the first", 32868, 65535 - 33082},
        {"the trough", 49152, 0},
        {"the fourth quarter mirrors the third", 65435, 65535 - 33082},
        {"the last step", 65535, 32767},
    };
    const std::uint16_t* table = sineQuarterTable();
    for (const Case& c : cases)
        EXPECT_EQ(sineFromQuarter(table, c.n), c.expected) << c.what;
}

TEST(SineTable, TheFullWaveFollowsTheSine)
{
    const std::uint16_t* table = sineQuarterTable();
    constexpr double twoPi = 6.283185307179586;
    // The odd step visits all four quarters at both even and odd phases.
    for (std::uint32_t n = 0; n < 65536; n += 7)
    {
        // The half step centres the entries, so that mirrored phases share one value.
        const double expected = 32767.5 + 32767.0 * std::sin(twoPi * (n + 0.5) / 65536.0);
        ASSERT_NEAR(sineFromQuarter(table, n), expected, 4.0) << "phase " << n;
    }
}
