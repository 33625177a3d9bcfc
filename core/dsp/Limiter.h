#pragma once

#include "dsp/FilterBase.h"
#include "dsp/IApplySampleRate.h"

// Peak limiter: a per-channel envelope that jumps to any larger magnitude and decays by release
// per sample; while it exceeds the threshold the sample is scaled down to it.
class Lim final : public FilterBase, public IApplySampleRate
{
public:
    Lim(float threshold, float release);

    // The limiter works per sample and needs no coefficient; it only remembers the rate.
    void applySampleRate(float sampleRate) override { frequency = sampleRate; }
    FloatPair process(float left, float right) override;

    float frequency = 20.0f;
    float release;
    float threshold;
    float envelopeL = 0.0f;
    float envelopeR = 0.0f;
};
