#pragma once

#include "dsp/DelayRegions.h"
#include "dsp/EmulatorState.h"
#include "dsp/MemoryPairs.h"
#include "dsp/MemoryTrace.h"
#include "dsp/RegionLengths.h"

#include <cstdint>

class SampleRateRegistry;

// The engine's one circular stereo memory as its delay regions divide it: the regions and the read
// taps inside them, laid out afresh for every sample rate through the registry (the regions in
// the order of DelayRegions::MemoryIndex, back to back), and the length the buffer must have for
// them. The buffer and the write position live in the EmulatorState, which the front sizes with
// requiredLength(); every access goes through a MemoryView (MemoryPairs.h), which the memory-order
// test's recorder sees.
class DelayMemory
{
public:
    // Registers the regions, then the taps, with the registry: where the engine declares its
    // delay memory fixes where its clients stand among the others.
    explicit DelayMemory(SampleRateRegistry& registry);
    DelayMemory(const DelayMemory&) = delete;
    DelayMemory& operator=(const DelayMemory&) = delete;

    const Mem& region(int index) const { return memories[index]; }
    const DelayRegions::Memories& regions() const { return memories; }
    const MemOffset& tap(int index) const { return offsets[index]; }
    const DelayRegions::Offsets& taps() const { return offsets; }

    // The stereo positions all regions need together at the last rate.
    std::uint32_t positions() const;
    // The smallest power of two strictly greater than twice positions(): the memory length in
    // floats, so that positions wrap by a mask.
    std::uint32_t requiredLength() const;

    // The input delay: each sample's input pair goes in at the sample's write position and comes
    // out one region length later, as the chain's input (inputL/R and workL/R) of the sample at
    // the current write position.
    void writeInput(EmulatorState& s, std::uint32_t writePos, float left, float right) const
    {
        MemoryView(s, writePos).write(memories[DelayRegions::inputDelayMemory].start, left, right);
    }
    void readInput(EmulatorState& s) const
    {
        float left = 0.0f, right = 0.0f;
        MemoryView(s).read(memories[DelayRegions::inputDelayMemory].end, left, right);
        s.inputL = s.workL = left;
        s.inputR = s.workR = right;
    }

private:
    const SampleRateRegistry& registry;
    // In the order of MemoryIndex.
    DelayRegions::Memories memories;
    // Right-channel shortenings of diffusers 1 to 4, then the modulated tap inside tank delay B.
    DelayRegions::Offsets offsets;
};
