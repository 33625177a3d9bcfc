#pragma once

#include "dsp/EmulatorState.h"
#include "dsp/FilterBase.h"
#include "dsp/ForceInline.h"
#include "dsp/MemoryTrace.h"
#include "dsp/PhaseArithmetic.h"
#include "dsp/StereoLanes.h"
#include "dsp/StereoLanesPair.h"

#include <cstdint>
#include <limits>

// Access to the circular stereo memory by stereo position. Position p of a region is the pair
// written there p samples ago; its left sample lies at writePos + 2p, its right one just after.
// The memory's length is a power of two, so masking takes every index modulo the length, and a
// position computed with unsigned wrap-around (a negative offset) still lands where it should.
// A left index is even and below the length, so its right neighbour never needs the mask.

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

// The memory as one sample sees it: the buffer, its mask and the write position, taken once so
// that the per-sample path keeps them in registers instead of reading them back after every store.
// Every access of the chain goes through here, so the memory-order test's recorder (MemoryTrace.h)
// sees each one; in the product the recording compiles to nothing.
struct MemoryView
{
    explicit MemoryView(const EmulatorState& s) : MemoryView(s, s.writePos) {}
    // As a sample that ran at an earlier write position saw it.
    MemoryView(const EmulatorState& s, std::uint32_t position)
        : memory(s.memory.get()), mask(s.memoryLength - 1u), writePos(position)
    {
    }

    std::uint32_t index(std::uint32_t position) const { return (writePos + 2u * position) & mask; }
    // The index of the pair one position farther back than the pair at i.
    std::uint32_t fartherIndex(std::uint32_t i) const { return (i + 2u) & mask; }

    VETRA_FORCE_INLINE StereoLanes pairAt(std::uint32_t position) const
    {
        const std::uint32_t i = index(position);
        MemoryTrace::readPair(writePos, i);
        return StereoLanes::load(memory + i);
    }
    // The left sample at one position and the right one at another. The right sample's one float
    // past its pair's index goes onto the pointer, where it folds into the load's address.
    VETRA_FORCE_INLINE StereoLanes pairAt(std::uint32_t leftPosition, std::uint32_t rightPosition) const
    {
        const std::uint32_t i = index(leftPosition);
        const std::uint32_t j = index(rightPosition);
        MemoryTrace::record(MemoryTrace::Access::read, writePos, i);
        MemoryTrace::record(MemoryTrace::Access::read, writePos, j + 1u);
        return StereoLanes::gather(memory + i, memory + j + 1u);
    }
    // The samples at two indexes, the first into the left lane.
    VETRA_FORCE_INLINE StereoLanes gather(std::uint32_t leftIndex, std::uint32_t rightIndex) const
    {
        MemoryTrace::record(MemoryTrace::Access::read, writePos, leftIndex);
        MemoryTrace::record(MemoryTrace::Access::read, writePos, rightIndex);
        return StereoLanes::gather(memory + leftIndex, memory + rightIndex);
    }
    // Both samples of the pair at a position, as plain floats.
    VETRA_FORCE_INLINE void read(std::uint32_t position, float& left, float& right) const
    {
        const std::uint32_t i = index(position);
        MemoryTrace::readPair(writePos, i);
        left = memory[i];
        right = memory[i + 1u];
    }

    VETRA_FORCE_INLINE void write(std::uint32_t position, StereoLanes pair) const
    {
        const std::uint32_t i = index(position);
        MemoryTrace::writePair(writePos, i);
        pair.store(memory + i);
    }
    VETRA_FORCE_INLINE void write(std::uint32_t position, float left, float right) const
    {
        const std::uint32_t i = index(position);
        MemoryTrace::writePair(writePos, i);
        memory[i] = left;
        memory[i + 1u] = right;
    }
    // The first pair at one position and the second at another.
    VETRA_FORCE_INLINE void write(std::uint32_t firstPosition, std::uint32_t secondPosition, StereoLanesPair pairs) const
    {
        const std::uint32_t i = index(firstPosition);
        const std::uint32_t j = index(secondPosition);
        MemoryTrace::writePair(writePos, i);
        MemoryTrace::writePair(writePos, j);
        pairs.store(memory + i, memory + j);
    }

    float* memory;
    std::uint32_t mask;
    std::uint32_t writePos;
};

// A delay in whole samples, truncated toward zero. A delay beyond the 32-bit range or not a
// number (only a broken setup file gives one) reads at position 0 rather than converting out of
// range; every index is masked into the memory anyway.
inline std::int32_t wholeSamples(float x)
{
#if VETRA_X86_64_TRUNCATION
    // The processor's truncation answers every value outside (-2^31, 2^31), and a not-a-number,
    // with -2^31, which no value inside gives: one test replaces the two range checks. Written as
    // the instruction itself, since the compiler would fold a constant argument by rules of its own.
    std::int32_t n;
    asm("cvttss2si %1, %0" : "=r"(n) : "x"(x));
    return n == std::numeric_limits<std::int32_t>::min() ? 0 : n;
#else
    return x > -2147483648.0f && x < 2147483648.0f ? static_cast<std::int32_t>(x) : 0;
#endif
}

// The interpolated read of a region: delays in samples at 48 kHz, scaled by the rate ratio r. A
// delay of n + t samples (n whole) mixes the pairs written n and n + 1 samples before with the
// weights 1 - t and t; each channel has its own delay.
inline StereoLanes readInterpolated(const MemoryView& m, std::uint32_t start, float delayL, float delayR, float r)
{
    const float x = delayL * r;
    const std::int32_t n = wholeSamples(x);
    const float t = x - static_cast<float>(n);
    const std::uint32_t i = m.index(start + static_cast<std::uint32_t>(n));

    const float y = delayR * r;
    const std::int32_t k = wholeSamples(y);
    const float u = y - static_cast<float>(k);
    const std::uint32_t j = m.index(start + static_cast<std::uint32_t>(k)) + 1u;

    const StereoLanes weight(t, u);
    const StereoLanes near = m.gather(i, j);
    const StereoLanes far = m.gather(m.fartherIndex(i), m.fartherIndex(j));
    return (StereoLanes::both(1.0f) - weight) * near + weight * far;
}
