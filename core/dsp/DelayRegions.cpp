/*
 * Scales nominal lengths to the running rate and packs regions back to back through the pool's
 * running total, which must restart before each layout pass.
 */
#include "dsp/DelayRegions.h"

#include "dsp/SampleRateRegistry.h"

#include <cmath>

std::uint32_t scaledLength(float nominalLength, float sampleRate)
{
    return static_cast<std::uint32_t>(std::ceil(sampleRate * nominalLength / referenceSampleRate));
}

Mem::Mem(SampleRateRegistry& registry, float nominal) : nominalLength(nominal), pool(&registry)
{
    registry.addSampleRateClient(this);
}

void Mem::applySampleRate(float sampleRate)
{
    size = scaledLength(nominalLength, sampleRate);
    start = pool->poolTotal;
    end = start + size;
    // The inclusive end takes a position too: start 0, size 100 puts the next region at 101.
    pool->poolTotal = end + 1;
}

MemOffset::MemOffset(SampleRateRegistry& registry, float nominal) : nominalLength(nominal)
{
    registry.addSampleRateClient(this);
}

void MemOffset::applySampleRate(float sampleRate)
{
    offset = static_cast<std::int32_t>(scaledLength(nominalLength, sampleRate));
}
