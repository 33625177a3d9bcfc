#pragma once

#include "dsp/AlgoData.h"

// How long an algorithm can keep sounding after its input stops: the bound a host is told so that
// it neither stops processing nor ends a render while the reverb still rings.
namespace TailLength
{
// What every algorithm rings for at most without its reverb, in seconds: the voices' and the
// modulation delays' memories, the first modulation delay's feedback and the filters' ringing.
constexpr double withoutReverbSeconds = 2.0;

// For a record whose numbers give no bound: above what every factory algorithm gets at full decay
// (the slowest, algorithm 11, gets 81 s and was measured silent after 52 s).
constexpr double fixedBoundSeconds = 90.0;

// The bound for a record at an RV-DECAY position (0 to 1). Infinite for a record whose reverb
// does not die away on its own; a record of unreadable numbers gets a bound that covers every
// factory algorithm at full decay.
double seconds(const AlgoValues& record, float decayPosition) noexcept;

// The reverb's round-trip gain at a decay position: below 1 it dies away, at 1 or above it rings
// for ever.
float reverbLoopGain(const AlgoValues& record, float decayPosition) noexcept;
} // namespace TailLength
