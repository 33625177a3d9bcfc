#pragma once

#include "dsp/Oscillators.h"
#include "dsp/PhaseArithmetic.h"
#include "dsp/RandomWord.h"

#include <atomic>
#include <cstdint>

// One sample's advance of each kind of oscillator; inline, since the engine runs a dozen of them
// per sample.

// A falling saw (a rising one with a negative increment): 0 to 4096.
inline void stepSaw(SawLfo& saw)
{
    saw.accumulator -= static_cast<std::uint32_t>(saw.increment);
    saw.output = static_cast<float>(saw.phaseOffset + saw.accumulator) * twoToMinus20 * saw.gain;
}

// LFO3's falling saw, 0 to 1; its phases and the stereo offset do not reach it.
inline void stepUnitSaw(SawLfo& saw)
{
    saw.accumulator -= static_cast<std::uint32_t>(saw.increment);
    saw.unitOutput = static_cast<float>(saw.accumulator) * twoToMinus32;
}

// A sine read from the whole wave at the phase's upper 16 bits.
inline void stepSine(SineLfo& sine, const float* wave)
{
    sine.accumulator += sine.increment;
    sine.output = wave[(sine.phaseOffset + sine.accumulator) >> 16] * sine.amplitude * sine.gain;
}

// A triangle 0 to amplitude; the raw value is what the editor's lamps show.
inline void stepTriangle(TriangleLfo& triangle)
{
    constexpr std::uint32_t halfTurn = 0x80000000u;
    triangle.accumulator += triangle.increment;
    triangle.phase = triangle.phaseOffset + triangle.accumulator;
    const std::uint32_t t = triangle.phase < halfTurn ? triangle.phase : ~triangle.phase;
    const float raw = static_cast<float>(t);
    triangle.rawTriangle.store(raw, std::memory_order_relaxed);
    triangle.output = raw * triangle.amplitude * twoToMinus31 * triangle.gain;
}

// LFO3 on both channels: the unit saws, or, with sampleAndHold, a new random value in 0 to 1 on
// both each time the random phase wraps, held in between.
inline void stepLfo3(SawLfo& left, SawLfo& right, RandomLfo& random, std::uint32_t& randomState, bool sampleAndHold)
{
    if (!sampleAndHold)
    {
        stepUnitSaw(left);
        stepUnitSaw(right);
        return;
    }

    random.previousPhase = random.phase;
    random.phase += random.increment;
    if (random.previousPhase > random.phase)
    {
        random.held = nextRandomWord(randomState);
        random.output = static_cast<float>(random.held) * twoToMinus32;
    }
    left.unitOutput = random.output;
    right.unitOutput = random.output;
}
