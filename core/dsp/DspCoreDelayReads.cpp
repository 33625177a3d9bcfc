#include "dsp/DspCore.h"

#include "dsp/MemoryPairs.h"

namespace
{
// A voice sweeps its delay over 4096 samples (at 48 kHz) behind a fixed 256; over the top 256 of
// the sweep it fades over to a tap 4096 samples shorter, which meets the first tap's position at
// the bottom of the sweep, so the saw's jump makes no click.
constexpr float voiceBaseDelay = 256.0f;
constexpr float crossfadeStart = 3840.0f;

// A delay in whole samples, truncated toward zero. A delay beyond the 32-bit range or not a
// number (only a broken setup file gives one) reads at position 0 rather than converting out of
// range; every index is masked into the memory anyway.
std::int32_t wholeSamples(float x)
{
    return x > -2147483648.0f && x < 2147483648.0f ? static_cast<std::int32_t>(x) : 0;
}
} // namespace

void DspCore::readDelay(EmulatorState& s, std::uint32_t start, float delayL, float delayR)
{
    const float r = s.rateRatio;
    const std::uint32_t mask = s.memoryLength - 1u;

    const float x = delayL * r;
    const std::int32_t n = wholeSamples(x);
    const float t = x - static_cast<float>(n);
    const std::uint32_t i = (s.writePos + 2u * static_cast<std::uint32_t>(n) + 2u * start) & mask;
    s.workL = (1.0f - t) * s.memory[i] + t * s.memory[(i + 2u) & mask];

    const float y = delayR * r;
    const std::int32_t m = wholeSamples(y);
    const float u = y - static_cast<float>(m);
    const std::uint32_t j = (s.writePos + 2u * static_cast<std::uint32_t>(m) + 1u + 2u * start) & mask;
    s.workR = (1.0f - u) * s.memory[j] + u * s.memory[(j + 2u) & mask];
}

void DspCore::readDelayCrossfaded(EmulatorState& s, std::uint32_t start, float sweep)
{
    const float r = s.rateRatio;
    const std::uint32_t mask = s.memoryLength - 1u;

    const std::int32_t n = wholeSamples(r * sweep);
    const auto d = static_cast<std::int32_t>(voiceBaseDelay * r) + n;
    const std::uint32_t i = (s.writePos + 2u * (start + static_cast<std::uint32_t>(d))) & mask;
    s.workL = s.memory[i];
    s.workR = s.memory[(i + 1u) & mask];

    if (static_cast<float>(n) >= crossfadeStart * r)
    {
        const float y = static_cast<float>(n) - crossfadeStart * r;
        const float t = y / (voiceBaseDelay * r);
        const std::int32_t shortTap = wholeSamples(y);
        const std::uint32_t i2 = (s.writePos + 2u * (start + static_cast<std::uint32_t>(shortTap))) & mask;
        s.workL = t * s.memory[i2] + (1.0f - t) * s.workL;
        s.workR = (1.0f - t) * s.workR + t * s.memory[(i2 + 1u) & mask];
    }
}
