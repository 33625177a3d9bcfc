#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

// Whether two numbers are the same bits: unlike ==, this tells -0 from +0 and finds a
// not-a-number equal to itself, which is what deciding "the same input gives the same result"
// needs.
template <typename Number>
inline bool sameBits(Number a, Number b)
{
    static_assert(sizeof(Number) == sizeof(std::uint32_t) || sizeof(Number) == sizeof(std::uint64_t),
                  "a float or a double");
    using Bits = std::conditional_t<sizeof(Number) == sizeof(std::uint32_t), std::uint32_t, std::uint64_t>;
    Bits x = 0;
    Bits y = 0;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    return x == y;
}

// A float's bits as a word, and back: for packing floats into one atomic word.
inline std::uint32_t floatBits(float value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

inline float bitsToFloat(std::uint32_t bits)
{
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}
