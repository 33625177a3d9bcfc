#pragma once

#include "dsp/AlgoData.h"
#include "dsp/DspCore.h"
#include "dsp/EmulatorState.h"
#include "dsp/EngineInputs.h"

#include <array>
#include <cstdint>

// An engine run sample by sample the way the front runs it, on a record chosen by the test. Large
// and immovable (the core's regions point back at it): create one per case with make_unique.
struct SignalChainRig
{
    // A record in which only the clean voice reaches the output: every other level, blend and gain
    // is 0, SRR passes, the output shelf is flat and every oscillator but the voices stands still.
    // DETUNE sits at its centre, so the voices keep their nominal rates.
    void useCleanPath()
    {
        static_cast<AlgoValues&>(record) = AlgoValues {};
        record.IN_GAIN = 1.0f;
        record.OUT_GAIN = 1.0f;
        record.MIX_CLEAN_VOL = 1.0f;
        inputs.detune = 0.5f;
    }

    void prepareAt(float sampleRate)
    {
        core.prepare(state, inputs, record, 0, sampleRate);
        state.allocateMemory(core.requiredMemoryLength());
    }

    // One sample: the shared write position moves down a pair, then the three engine stages run.
    void runSample(float left, float right)
    {
        startSample(left, right);
        core.processAlgorithm();
    }

    // A sample up to the first half of its signal chain, whose second half is left to the caller.
    void runFirstHalf(float left, float right, DspCore::Handover& handover)
    {
        startSample(left, right);
        core.processAlgorithmFirstHalf(handover);
    }

private:
    void startSample(float left, float right)
    {
        state.writePos -= 2u;
        if (state.writePos > state.memoryLength)
            state.writePos = state.memoryLength - 2u;
        state.inputL = left;
        state.inputR = right;
        core.updateControls();
        core.updateDetune();
    }

public:
    EngineInputs inputs;
    EmulatorState state;
    DspCore core;
    AlgoData record;
    // A run's handovers from the first halves to the second.
    std::array<DspCore::Handover, DspCore::runLength> handovers;
};

// A repeatable white noise in -1 to 1.
inline float testNoise(std::uint32_t& seed)
{
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / 8388608.0f - 1.0f;
}
