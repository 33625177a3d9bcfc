#pragma once

#include <cstdint>

constexpr int sineTableSize = 16384;

// A quarter wave of 16-bit values: entry i = round(32768 + 32767 * sin(2*pi*i/65536)).
const std::uint16_t* sineQuarterTable();

constexpr int sineWaveSize = 65536;

// The whole wave of sineFromQuarter for every 16-bit phase, as floats: the oscillators read one
// entry instead of choosing a quarter, and the values are exactly those of the quarter wave.
const float* sineWaveTable();

// The full wave 0 to 65535 at a 16-bit phase n, built from the quarter wave by symmetry.
inline std::uint32_t sineFromQuarter(const std::uint16_t* table, std::uint32_t n)
{
    if (n < 16384u)
        return table[n];
    if (n < 32768u)
        return table[32767u - n];
    if (n < 49152u)
        return 65535u - table[n - 32768u];
    return 65535u - table[65535u - n];
}
