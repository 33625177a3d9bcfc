#pragma once

#include "dsp/DelayMemory.h"
#include "dsp/FixedArray.h"
#include "dsp/RegionLengths.h"

// The engine's delay regions and read taps by use, in the order they lie in the one memory.
struct DelayRegions
{
    static constexpr int memoryCount = 12;
    static constexpr int offsetCount = 5;

    enum MemoryIndex
    {
        voiceMemory = 0,
        mod1Memory = 1,
        mod2Memory = 2,
        firstDiffuserMemory = 3, // diffusers 1 to 4 are memories 3 to 6
        tankAllPassA = 7,
        tankDelayA = 8,
        tankAllPassB = 9,
        tankDelayB = 10,
        inputDelayMemory = 11
    };
    static_assert(memoryCount == inputDelayMemory + 1, "one region per index");
    static_assert(tankAllPassA == firstDiffuserMemory + RegionLengths::diffuserCount, "the diffusers lie side by side");

    // Offsets 0 to 3 shorten the diffusers' right channels, offset 4 places the reverb's chorused
    // tap inside tank delay B.
    enum OffsetIndex
    {
        firstDiffuserShortening = 0,
        chorusTapOffset = 4
    };
    static_assert(offsetCount == chorusTapOffset + 1 && chorusTapOffset == RegionLengths::diffuserCount,
                  "one offset per diffuser, then the chorused tap");

    using Memories = FixedArray<Mem, memoryCount>;
    using Offsets = FixedArray<MemOffset, offsetCount>;
};
