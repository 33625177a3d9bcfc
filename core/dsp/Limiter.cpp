#include "dsp/Limiter.h"

#include <cmath>

namespace
{
// The larger of the two, written so that an envelope spoilt by a non-number is replaced by the
// new magnitude at the next sample instead of disabling the limiter for good.
float peakHold(float magnitude, float decayed)
{
    return magnitude < decayed ? decayed : magnitude;
}
} // namespace

Lim::Lim(float thresholdValue, float releaseValue) : release(releaseValue), threshold(thresholdValue)
{
}

FloatPair Lim::process(float left, float right)
{
    envelopeL = peakHold(std::fabs(left), release * envelopeL);
    envelopeR = peakHold(std::fabs(right), release * envelopeR);
    outL = envelopeL > threshold ? left * threshold / envelopeL : left;
    outR = envelopeR > threshold ? right * threshold / envelopeR : right;
    return {outL, outR};
}
