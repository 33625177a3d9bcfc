#pragma once

#include "dsp/FilterBase.h"
#include "dsp/IApplySampleRate.h"
#include "dsp/StereoLanes.h"
#include "dsp/StereoLanesPair.h"

class SampleRateRegistry;

// 1 - exp(-2*pi*frequency/sampleRate), with 2*pi rounded to single precision as the pedal does.
float onePoleCoefficient(float frequency, float sampleRate);

// State shared by the three one-pole filters. Each registers itself with the registry it is built
// with, so the registry's order is the order in which the owner declares its filters.
class OnePoleFilter : public FilterBase, public IApplySampleRate
{
public:
    static FloatPair toPair(StereoLanes pair) { return {pair.left(), pair.right()}; }

    explicit OnePoleFilter(SampleRateRegistry& registry);

    void applySampleRate(float sampleRate) override;
    void setFrequency(float f) { frequency = f; }
    void setFrequency(float f, float sampleRate);

    float frequency = 20.0f; // Hz
    // 0 until the first rate arrives: a low-pass then outputs 0 and a high-pass passes its input.
    float coefficient = 0.0f;
};

// The filters also process a pair as one StereoLanes value, inline, which is how the engine runs
// them; both forms compute the same bits.

// First-order low-pass.
class Lpf1 final : public OnePoleFilter
{
public:
    using OnePoleFilter::OnePoleFilter;
    FloatPair process(float left, float right) override { return toPair(process(StereoLanes(left, right))); }

    StereoLanes process(StereoLanes in)
    {
        StereoLanes out = StereoLanes::load(&outL);
        out = step(out, in, StereoLanes::both(coefficient));
        out.store(&outL);
        return out;
    }

    // Two low-passes at once, each on its own pair: the same as a.process, then b.process.
    static StereoLanesPair process(Lpf1& a, Lpf1& b, StereoLanesPair in)
    {
        StereoLanesPair out = StereoLanesPair::load(&a.outL, &b.outL);
        out = step(out, in, StereoLanesPair::both(a.coefficient, b.coefficient));
        out.store(&a.outL, &b.outL);
        return out;
    }

private:
    template <typename Lanes>
    static Lanes step(Lanes out, Lanes in, Lanes coefficients)
    {
        return out + (in - out) * coefficients;
    }
};

// First-order high-pass: the input minus its low-passed part.
class Hpf1 final : public OnePoleFilter
{
public:
    using OnePoleFilter::OnePoleFilter;
    FloatPair process(float left, float right) override { return toPair(process(StereoLanes(left, right))); }

    StereoLanes process(StereoLanes in)
    {
        StereoLanes low = StereoLanes::load(&lowL);
        low += (in - low) * StereoLanes::both(coefficient);
        low.store(&lowL);
        const StereoLanes out = in - low;
        out.store(&outL);
        return out;
    }

    float lowL = 0.0f;
    float lowR = 0.0f;
};

// High shelf: the input plus shelf times its low-passed part. A shelf of -1 is a plain first-order
// high-pass, 0 passes the input unchanged.
class Hpf1Shelved final : public OnePoleFilter
{
public:
    using OnePoleFilter::OnePoleFilter;
    FloatPair process(float left, float right) override { return toPair(process(StereoLanes(left, right))); }
    void setShelf(float s) { shelf = s; }

    StereoLanes process(StereoLanes in)
    {
        StereoLanes low = StereoLanes::load(&lowL);
        low += (in - low) * StereoLanes::both(coefficient);
        low.store(&lowL);
        const StereoLanes out = in + StereoLanes::both(shelf) * low;
        out.store(&outL);
        return out;
    }

    float lowL = 0.0f;
    float lowR = 0.0f;
    float shelf = 0.0f;
};
