#pragma once

#include "dsp/AlgoData.h"
#include "dsp/ForceInline.h"
#include "dsp/MemoryPairs.h"
#include "dsp/StereoLanes.h"

#include <cstdint>

// One modulation delay on its own region: its input goes in through the input gain, comes out
// PREDELAY + (DEPTH + the DEPTH knob's extra depth) x a sine samples later through the output gain,
// and is blended with the input.
class ModulationDelay
{
public:
    // The record's words of this delay.
    void prepare(std::int32_t predelayWord, std::int32_t depthWord, float blendWord, float inGainWord, float outGainWord)
    {
        inGain = StereoLanes::both(inGainWord);
        outGain = StereoLanes::both(outGainWord);
        blend = StereoLanes::both(blendWord);
        dry = StereoLanes::both(1.0f - blendWord);
        predelay = static_cast<float>(predelayWord);
        depth = static_cast<float>(depthWord);
    }

    // One sample on the region at `start`: `extraDepth` is the DEPTH knob's, in samples at 48 kHz;
    // sineL and sineR the sweeping sines, between 0 and 1.
    VETRA_FORCE_INLINE StereoLanes process(const MemoryView& m, std::uint32_t start, StereoLanes input, float extraDepth,
                                           float sineL, float sineR, float rateRatio) const
    {
        m.write(start, input * inGain);

        const float sweep = depth + extraDepth;
        const float delayL = predelay + sweep * sineL;
        const float delayR = predelay + sweep * sineR;
        const StereoLanes delayed = readInterpolated(m, start, delayL, delayR, rateRatio) * outGain;
        return blend * delayed + dry * input;
    }

private:
    StereoLanes inGain = StereoLanes::both(0.0f);
    StereoLanes outGain = StereoLanes::both(0.0f);
    StereoLanes blend = StereoLanes::both(0.0f);
    StereoLanes dry = StereoLanes::both(1.0f);
    float predelay = 0.0f;
    float depth = 0.0f;
};

// The two modulation delays, both swept by the modulation-delay oscillators: the first closes the
// feedback loop (its output returns to the voices' mix a sample later), the second follows the
// second drive. Their steps are inline: a call in the middle of the chain would cost it its
// registers.
class ModulationDelays
{
public:
    void prepare(const AlgoValues& a)
    {
        firstDelay.prepare(a.MOD1_PREDELAY, a.MOD1_DEPTH, a.MOD1_BLEND, a.MOD1_IN_GAIN, a.MOD1_OUT_GAIN);
        secondDelay.prepare(a.MOD2_PREDELAY, a.MOD2_DEPTH, a.MOD2_BLEND, a.MOD2_IN_GAIN, a.MOD2_OUT_GAIN);
    }

    // Forgets the fed-back pair.
    void clear() { fedBack[0] = fedBack[1] = 0.0f; }

    // The first delay's output of the sample before.
    StereoLanes feedback() const { return StereoLanes::load(fedBack); }

    VETRA_FORCE_INLINE StereoLanes first(const MemoryView& m, std::uint32_t start, StereoLanes input, float extraDepth,
                                         float sineL, float sineR, float rateRatio)
    {
        const StereoLanes out = firstDelay.process(m, start, input, extraDepth, sineL, sineR, rateRatio);
        out.store(fedBack);
        return out;
    }

    VETRA_FORCE_INLINE StereoLanes second(const MemoryView& m, std::uint32_t start, StereoLanes input, float extraDepth,
                                          float sineL, float sineR, float rateRatio) const
    {
        return secondDelay.process(m, start, input, extraDepth, sineL, sineR, rateRatio);
    }

    // What a test may look at: the first delay's last output, which the next sample feeds back.
    struct Probe
    {
        const float* feedback;
    };
    Probe probe() const { return {fedBack}; }

private:
    ModulationDelay firstDelay;
    ModulationDelay secondDelay;
    float fedBack[2] {};
};
