#pragma once

#include "dsp/AlgoData.h"
#include "dsp/DspCore.h"
#include "dsp/EmulatorState.h"
#include "dsp/EngineInputs.h"

#include <gtest/gtest.h>

#include <memory>

// An engine as the front holds it: the core, its one state and its inputs, prepared with a record
// at a sample rate the way the front prepares it.
class EngineFixture : public ::testing::Test
{
protected:
    void prepareAt(float sampleRate)
    {
        core->prepare(state, inputs, record, 0, sampleRate);
        state.allocateMemory(core->requiredMemoryLength());
    }

    // The control stage of one sample.
    void controlStep()
    {
        core->updateControls();
        core->updateDetune();
    }

    std::unique_ptr<DspCore> core = std::make_unique<DspCore>();
    EmulatorState state;
    EngineInputs inputs;
    AlgoData record;
};
