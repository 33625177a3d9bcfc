#pragma once

#include "dsp/FilterBase.h"

// Peak limiter: a per-channel envelope that jumps to any larger magnitude and decays by release
// per sample; while it exceeds the threshold the sample is scaled down to it.
class Lim final : public FilterBase
{
public:
    Lim(float threshold, float release);

    // The engine front's output limiter: it holds the output just below full scale and lets go by
    // a ten-thousandth of its envelope per sample, slowly enough not to distort.
    static constexpr float outputThreshold = 0.99f;
    static constexpr float outputRelease = 0.9999f;

    FloatPair process(float left, float right) override;

    float release;
    float threshold;
    float envelopeL = 0.0f;
    float envelopeR = 0.0f;
};
