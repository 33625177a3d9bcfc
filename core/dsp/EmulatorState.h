#pragma once

#include "dsp/FixedArray.h"
#include "dsp/Oscillators.h"
#include "dsp/SvfState.h"

#include <cstddef>
#include <cstdint>
#include <memory>

// The block the engine runs on: oscillators, filter states, working registers and the one
// circular stereo-interleaved memory that every delay region lives in. Everything but the memory
// is fixed-size, so the per-sample stages never allocate.
struct EmulatorState
{
    static constexpr int sineCount = 10;
    static constexpr int sawCount = 8;
    static constexpr int triangleCount = 8;
    static constexpr int filterCount = filterRecordCount;

    EmulatorState() = default;
    EmulatorState(const EmulatorState&) = delete;
    EmulatorState& operator=(const EmulatorState&) = delete;

    // Replaces the memory by a cleared one of the given length (a power of two, in floats), puts
    // the write position at its top and clears the working registers. Allocates: message thread
    // only, while no audio runs.
    void allocateMemory(std::uint32_t length);

    // Sets every float of the memory to 0 without reallocating.
    void clearMemory();

    std::unique_ptr<float[]> memory;
    std::uint32_t memoryLength = 0; // floats, a power of two
    float rateRatio = 1.0f; // rateRatioFor the rate of the last preparation

    float workL = 0.0f;
    float workR = 0.0f;
    float inputL = 0.0f;
    float inputR = 0.0f;
    float DACL = 0.0f;
    float DACR = 0.0f;
    float modL = 0.0f;
    float modR = 0.0f;
    float tremL = 0.0f;
    float tremR = 0.0f;
    std::uint32_t writePos = 0; // even; moves down by one stereo pair per sample

    // 0, 1 reverb modulation; 2, 3 LFO2 left/right; 4, 5 modulation delays left/right; 6 choir.
    FixedArray<SineLfo, sineCount> sineLfos {};
    // 0 octave up, 1 fifth, 2 octave down, 3, 4 LFO3 left/right, 5 clean voice.
    FixedArray<SawLfo, sawCount> sawLfos {};
    // 0, 1 main oscillator left/right.
    FixedArray<TriangleLfo, triangleCount> triangleLfos {};
    RandomLfo randomLfo;
    // F0 to F5.
    FilterRecords filters {};
    // Source of LFO3's sample-and-hold values.
    std::uint32_t randomState = 1;
};

// The engine loads and stores these pairs as one value each.
static_assert(offsetof(EmulatorState, modR) == offsetof(EmulatorState, modL) + sizeof(float), "modL, modR side by side");
static_assert(offsetof(EmulatorState, tremR) == offsetof(EmulatorState, tremL) + sizeof(float),
              "tremL, tremR side by side");
static_assert(offsetof(EmulatorState, DACR) == offsetof(EmulatorState, DACL) + sizeof(float), "DACL, DACR side by side");
