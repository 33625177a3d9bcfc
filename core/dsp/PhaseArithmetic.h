#pragma once

#include <cstdint>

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
// the 64-bit range, or not a number, gives 0 instead of undefined behaviour.
std::uint32_t truncatedLow32(float x);

// The phase step of a frequency in Hz at the given rate ratio (sample rate / 48000); negative
// frequencies give the two's complement of the step.
std::uint32_t phaseIncrement(float hz, float rateRatio);

// A phase given in degrees as a 32-bit phase (the single-precision product, truncated).
std::uint32_t degreesToPhase(float degrees);

// A 48 kHz phase step rescaled to another rate: divided in double precision and truncated, so the
// 48 kHz table comes out unchanged. A step that would need 2^32 or more wraps at every sample;
// the largest 32-bit step is the nearest that still does.
std::uint32_t rescaledPhaseStep(std::uint32_t step48k, float rateRatio);
