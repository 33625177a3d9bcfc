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
    coefficient = onePoleCoefficient(frequency, sampleRate);
}

void OnePoleFilter::setFrequency(float f, float sampleRate)
{
    frequency = f;
    coefficient = onePoleCoefficient(f, sampleRate);
}

FloatPair Lpf1::process(float left, float right)
{
    outL += (left - outL) * coefficient;
    outR += (right - outR) * coefficient;
    return {outL, outR};
}

FloatPair Hpf1::process(float left, float right)
{
    lowL += (left - lowL) * coefficient;
    lowR += (right - lowR) * coefficient;
    outL = left - lowL;
    outR = right - lowR;
    return {outL, outR};
}

FloatPair Hpf1Shelved::process(float left, float right)
{
    lowL += (left - lowL) * coefficient;
    lowR += (right - lowR) * coefficient;
    outL = left + shelf * lowL;
    outR = right + shelf * lowR;
    return {outL, outR};
}
