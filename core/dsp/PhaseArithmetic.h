#pragma once

#include <cstdint>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__)) && !defined(VETRA_PORTABLE_ENGINE)
#define VETRA_X86_64_TRUNCATION 1
#else
#define VETRA_X86_64_TRUNCATION 0
#endif

// The engine's oscillators are 32-bit phase accumulators referred to 48 kHz.

// 2^32 / 48000 in single precision: the phase step of 1 Hz at 48 kHz.
constexpr float phaseStepPerHz = 89478.484f;
// 2^32 / 360 rounded to the nearest integer.
constexpr float phasePerDegree = 11930465.0f;
constexpr float twoToMinus16 = 1.0f / 65536.0f;
constexpr float twoToMinus20 = 1.0f / 1048576.0f;
constexpr float twoToMinus31 = 1.0f / 2147483648.0f;
constexpr float twoToMinus32 = 1.0f / 4294967296.0f;

// x truncated toward zero to a 64-bit integer, of which the low 32 bits are kept. A value beyond
// the 64-bit range, or not a number, gives 0 instead of undefined behaviour. Inline: the control
// stage forms several steps per sample.
inline std::uint32_t truncatedLow32(float x)
{
#if VETRA_X86_64_TRUNCATION
    // The processor's truncation answers every value outside the 64-bit range, and a
    // not-a-number, with -2^63, whose low 32 bits are 0: exactly the answer wanted, without a test.
    // Written as the instruction itself, since the compiler would fold a constant argument by
    // rules of its own.
    std::int64_t n;
    asm("cvttss2si %1, %0" : "=r"(n) : "x"(x));
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(n));
#else
    // Both bounds are exactly 2^63 in single precision.
    constexpr float limit = 9223372036854775808.0f;
    if (!(x > -limit && x < limit))
        return 0u;
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(static_cast<std::int64_t>(x)));
#endif
}

// The phase step of a frequency in Hz at the given rate ratio (sample rate / 48000); negative
// frequencies give the two's complement of the step.
inline std::uint32_t phaseIncrement(float hz, float rateRatio)
{
    return truncatedLow32(hz * phaseStepPerHz / rateRatio);
}

// A phase given in degrees as a 32-bit phase (the single-precision product, truncated).
std::uint32_t degreesToPhase(float degrees);

// A 48 kHz phase step rescaled to another rate: divided in double precision and truncated, so the
// 48 kHz table comes out unchanged. A step that would need 2^32 or more wraps at every sample;
// the largest 32-bit step is the nearest that still does.
std::uint32_t rescaledPhaseStep(std::uint32_t step48k, float rateRatio);
