#pragma once

#include "dsp/FilterBase.h"
#include "dsp/IApplySampleRate.h"

class SampleRateRegistry;

// 1 - exp(-2*pi*frequency/sampleRate), with 2*pi rounded to single precision as the pedal does.
float onePoleCoefficient(float frequency, float sampleRate);

// State shared by the three one-pole filters. Each registers itself with the registry it is built
// with, so the registry's order is the order in which the owner declares its filters.
class OnePoleFilter : public FilterBase, public IApplySampleRate
{
public:
    explicit OnePoleFilter(SampleRateRegistry& registry);

    void applySampleRate(float sampleRate) override;
    void setFrequency(float f) { frequency = f; }
    void setFrequency(float f, float sampleRate);

    float frequency = 20.0f; // Hz
    // 0 until the first rate arrives: a low-pass then outputs 0 and a high-pass passes its input.
    float coefficient = 0.0f;
};

// First-order low-pass.
class Lpf1 final : public OnePoleFilter
{
public:
    using OnePoleFilter::OnePoleFilter;
    FloatPair process(float left, float right) override;
};

// First-order high-pass: the input minus its low-passed part.
class Hpf1 final : public OnePoleFilter
{
public:
    using OnePoleFilter::OnePoleFilter;
    FloatPair process(float left, float right) override;

    float lowL = 0.0f;
    float lowR = 0.0f;
};

// High shelf: the input plus shelf times its low-passed part. A shelf of -1 is a plain first-order
// high-pass, 0 passes the input unchanged.
class Hpf1Shelved final : public OnePoleFilter
{
public:
    using OnePoleFilter::OnePoleFilter;
    FloatPair process(float left, float right) override;
    void setShelf(float s) { shelf = s; }

    float lowL = 0.0f;
    float lowR = 0.0f;
    float shelf = 0.0f;
};
