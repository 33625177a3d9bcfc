/*
 * Allocates and clears the circular delay memory that the engine's stages share.
 */
#include "dsp/EmulatorState.h"

#include <algorithm>

void EmulatorState::allocateMemory(std::uint32_t length)
{
    memory.reset(new float[length]());
    memoryLength = length;
    // The last even index: a length of 8 gives 6, with the right sample at 7.
    writePos = length - 2u;
    workL = workR = 0.0f;
    inputL = inputR = 0.0f;
    DACL = DACR = 0.0f;
    modL = modR = 0.0f;
}

void EmulatorState::clearMemory()
{
    if (memory != nullptr)
        std::fill(memory.get(), memory.get() + memoryLength, 0.0f);
}
