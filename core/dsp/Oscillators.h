#pragma once

#include <atomic>
#include <cstdint>

// Oscillator records of the engine. Phases and accumulators are unsigned 32-bit and wrap; gain
// carries the fade of an oscillator restart.

// Sine from the quarter-wave table: output 0 to amplitude * 65535.
struct SineLfo
{
    std::uint32_t phaseOffset = 0; // what the step adds to the accumulator
    std::uint32_t basePhase = 0;   // the phase set by the algorithm record
    float output = 0.0f;
    std::uint32_t accumulator = 0;
    std::uint32_t increment = 0;
    float amplitude = 0.0f;
    float gain = 1.0f;
};

// Sawtooth: output 0 to 4096 for the voices; unitOutput 0 to 1 for LFO3.
struct SawLfo
{
    std::uint32_t phaseOffset = 0;
    std::uint32_t basePhase = 0;
    float output = 0.0f;
    float unitOutput = 0.0f;
    std::uint32_t accumulator = 0;
    std::int32_t increment = 0; // negative for a rising saw
    float gain = 1.0f;
};

// Triangle: output 0 to amplitude.
struct TriangleLfo
{
    float amplitude = 0.0f;
    std::uint32_t phaseOffset = 0;
    std::uint32_t basePhase = 0;
    float output = 0.0f;
    // Read by the editor's lamps while the audio thread writes it.
    std::atomic<float> rawTriangle {0.0f};
    std::uint32_t accumulator = 0;
    std::uint32_t increment = 0;
    std::uint32_t phase = 0;
    float gain = 1.0f;
};

// Sample-and-hold: a new value in 0 to 1 each time the phase wraps.
struct RandomLfo
{
    float output = 0.0f;
    std::uint32_t held = 0;
    std::uint32_t phase = 0;
    std::uint32_t previousPhase = 0;
    std::uint32_t increment = 0;
};
