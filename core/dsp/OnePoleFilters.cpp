/*
 * Turns a cut-off in Hz into the coefficient the one-pole filters smooth by.
 */
#include "dsp/OnePoleFilters.h"

#include "dsp/SampleRateRegistry.h"

#include <cmath>

float onePoleCoefficient(float frequency, float sampleRate)
{
    return 1.0f - std::exp(-6.2831855f * frequency / sampleRate);
}

OnePoleFilter::OnePoleFilter(SampleRateRegistry& registry)
{
    registry.addSampleRateClient(this);
}

void OnePoleFilter::applySampleRate(float sampleRate)
{
    // Also picks up a frequency set without a rate, which leaves the coefficient unchanged until
    // now.
    coefficient = onePoleCoefficient(frequency, sampleRate);
}

void OnePoleFilter::setFrequency(float f, float sampleRate)
{
    frequency = f;
    coefficient = onePoleCoefficient(f, sampleRate);
}
