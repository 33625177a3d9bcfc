#pragma once

#include "dsp/EmulatorState.h"
#include "dsp/FilterBase.h"

#include <cstdint>

// Access to the circular stereo memory by stereo position. Position p of a region is the pair
// written there p samples ago; its left sample lies at writePos + 2p, its right one just after.
// The memory's length is a power of two, so masking takes every index modulo the length, and a
// position computed with unsigned wrap-around (a negative offset) still lands where it should.

inline std::uint32_t leftIndex(const EmulatorState& s, std::uint32_t position)
{
    return (s.writePos + 2u * position) & (s.memoryLength - 1u);
}

inline std::uint32_t rightIndex(const EmulatorState& s, std::uint32_t position)
{
    return (s.writePos + 2u * position + 1u) & (s.memoryLength - 1u);
}

inline float leftAt(const EmulatorState& s, std::uint32_t position)
{
    return s.memory[leftIndex(s, position)];
}

inline float rightAt(const EmulatorState& s, std::uint32_t position)
{
    return s.memory[rightIndex(s, position)];
}

inline FloatPair pairAt(const EmulatorState& s, std::uint32_t position)
{
    return {leftAt(s, position), rightAt(s, position)};
}

inline void writePair(EmulatorState& s, std::uint32_t position, float left, float right)
{
    s.memory[leftIndex(s, position)] = left;
    s.memory[rightIndex(s, position)] = right;
}
