#pragma once

#include <cstdint>
#include <cstring>

// Whether two floats are the same bits: unlike ==, this tells -0 from +0 and finds a not-a-number
// equal to itself, which is what deciding "the same input gives the same result" needs.
inline bool sameBits(float a, float b)
{
    std::uint32_t x = 0;
    std::uint32_t y = 0;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    return x == y;
}

inline bool sameBits(double a, double b)
{
    std::uint64_t x = 0;
    std::uint64_t y = 0;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    return x == y;
}
