/*
 * Builds each sine table once, on first use, and keeps it until the program ends. The full wave is
 * derived from the quarter table, so its first request may build both.
 */
#include "dsp/SineTable.h"

#include <array>
#include <cmath>

namespace
{
std::array<std::uint16_t, sineTableSize> makeQuarterTable()
{
    constexpr double twoPi = 6.283185307179586476925286766559;
    std::array<std::uint16_t, sineTableSize> table {};
    // The sum runs from 32768 at i = 0 to 65535 at the last entry, so it fits 16 bits.
    for (int i = 0; i < sineTableSize; ++i)
        table[static_cast<std::size_t>(i)] =
            static_cast<std::uint16_t>(std::lround(32768.0 + 32767.0 * std::sin(twoPi * i / 65536.0)));
    return table;
}
} // namespace

const std::uint16_t* sineQuarterTable()
{
    static const std::array<std::uint16_t, sineTableSize> table = makeQuarterTable();
    return table.data();
}

const float* sineWaveTable()
{
    static const std::array<float, sineWaveSize> wave = []
    {
        const std::uint16_t* quarter = sineQuarterTable();
        std::array<float, sineWaveSize> table {};
        for (std::uint32_t n = 0; n < sineWaveSize; ++n)
            table[n] = static_cast<float>(sineFromQuarter(quarter, n));
        return table;
    }();
    return wave.data();
}
