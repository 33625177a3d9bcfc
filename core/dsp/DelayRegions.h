#pragma once

#include "dsp/FixedArray.h"
#include "dsp/IApplySampleRate.h"
#include "dsp/RegionLengths.h"
#include "dsp/SampleRate.h"

#include <cstdint>

class SampleRateRegistry;

// Lengths are given in samples at the reference rate and rescaled to the running one:
// ceil(sampleRate * nominalLength / 48000) in single precision, the product first.
std::uint32_t scaledLength(float nominalLength, float sampleRate);

// One delay region of the engine's circular stereo memory. Regions take their places in
// registration order; a region owns the positions start to end inclusive, so the next one
// begins at end + 1.
class Mem final : public IApplySampleRate
{
public:
    Mem(SampleRateRegistry& registry, float nominalLength);
    Mem(const Mem&) = delete;
    Mem& operator=(const Mem&) = delete;

    void applySampleRate(float sampleRate) override;

    float nominalLength;      // samples at 48 kHz
    std::uint32_t start = 0;  // first stereo position of the region
    std::uint32_t end = 0;    // start + size: reading here gives the full delay
    std::uint32_t size = 0;   // delay in samples at the current rate
    SampleRateRegistry* pool; // whose running total the region advances
};

// A length rescaled with the sample rate that reserves no region: a read tap inside one.
class MemOffset final : public IApplySampleRate
{
public:
    MemOffset(SampleRateRegistry& registry, float nominalLength);
    MemOffset(const MemOffset&) = delete;
    MemOffset& operator=(const MemOffset&) = delete;

    void applySampleRate(float sampleRate) override;

    float nominalLength;
    std::int32_t offset = 0;
};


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
