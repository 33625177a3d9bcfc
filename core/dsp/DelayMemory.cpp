/*
 * Registers every region and tap with one registry, then derives the buffer length from the total
 * the regions add up there when a sample rate is applied.
 */
#include "dsp/DelayMemory.h"

#include "dsp/SampleRateRegistry.h"

// Braced lists initialise left to right, so each row's place here decides its region's place in
// memory and must match MemoryIndex.
DelayMemory::DelayMemory(SampleRateRegistry& pool)
    : registry(pool),
      memories {{{pool, RegionLengths::voice},
                 {pool, RegionLengths::modulationDelay},
                 {pool, RegionLengths::modulationDelay},
                 {pool, RegionLengths::diffusers[0]},
                 {pool, RegionLengths::diffusers[1]},
                 {pool, RegionLengths::diffusers[2]},
                 {pool, RegionLengths::diffusers[3]},
                 {pool, RegionLengths::tankAllPassA},
                 {pool, RegionLengths::tankDelayA},
                 {pool, RegionLengths::tankAllPassB},
                 {pool, RegionLengths::tankDelayB},
                 {pool, RegionLengths::inputDelay}}},
      offsets {{{pool, RegionLengths::diffuserRightShortenings[0]},
                {pool, RegionLengths::diffuserRightShortenings[1]},
                {pool, RegionLengths::diffuserRightShortenings[2]},
                {pool, RegionLengths::diffuserRightShortenings[3]},
                {pool, RegionLengths::chorusTap}}}
{
}

std::uint32_t DelayMemory::positions() const
{
    return registry.poolTotal;
}

std::uint32_t DelayMemory::requiredLength() const
{
    // Widened first, so the doubling cannot wrap at 32 bits.
    const std::uint64_t needed = 2u * static_cast<std::uint64_t>(positions());
    std::uint64_t length = 1u;
    // Equality also doubles: 512 positions need 1024, giving 2048.
    while (length <= needed)
        length <<= 1;
    return static_cast<std::uint32_t>(length);
}
