#pragma once

#include <cstdint>

// Next value of LFO3's sample-and-hold: a 32-bit xorshift step (13, 17, 5; a word of 0 restarts
// at 1979) on the state, multiplied by an odd constant so that even the first steps from a small
// seed land anywhere in the 32-bit range. The multiplication is a bijection, so the values keep
// the xorshift's full period.
inline std::uint32_t nextRandomWord(std::uint32_t& state)
{
    std::uint32_t x = state == 0u ? 1979u : state;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    state = x;
    return x * 0x9E3779B9u;
}
