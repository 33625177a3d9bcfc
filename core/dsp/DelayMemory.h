#pragma once

#include "dsp/IApplySampleRate.h"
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
