#pragma once

#include "dsp/AlgoData.h"
#include "dsp/FixedArray.h"
#include "dsp/ForceInline.h"
#include "dsp/MemoryPairs.h"
#include "dsp/OnePoleFilters.h"
#include "dsp/StereoLanes.h"

#include <cstdint>

class SampleRateRegistry;

// The fixed lengths of a voice read at one rate ratio r.
struct VoiceReadScale
{
    explicit VoiceReadScale(float rateRatio)
        : r(rateRatio),
          baseDelay(static_cast<std::int32_t>(voiceBaseDelay * rateRatio)),
          crossfadeStart(crossfadeFrom * rateRatio),
          crossfadeLength(voiceBaseDelay * rateRatio)
    {
    }

    // A voice sweeps its delay over 4096 samples (at 48 kHz) behind a fixed 256; over the top 256
    // of the sweep it fades over to a tap 4096 samples shorter, which meets the first tap's
    // position at the bottom of the sweep, so the saw's jump makes no click.
    static constexpr float voiceBaseDelay = 256.0f;
    static constexpr float voiceSweep = 4096.0f;
    static constexpr float crossfadeFrom = voiceSweep - voiceBaseDelay;
    // The farthest a voice reads back, in samples at 48 kHz.
    static constexpr float farthestRead = voiceBaseDelay + voiceSweep;

    float r;
    std::int32_t baseDelay;
    float crossfadeStart;
    float crossfadeLength;
};

// The two-tap read of a swept voice (sweep 0 to 4096 samples at 48 kHz); both taps read whole
// samples.
inline StereoLanes readCrossfaded(const MemoryView& m, std::uint32_t start, float sweep, const VoiceReadScale& v)
{
    const std::int32_t n = wholeSamples(v.r * sweep);
    const std::int32_t d = v.baseDelay + n;
    const StereoLanes first = m.pairAt(start + static_cast<std::uint32_t>(d));

    const float whole = static_cast<float>(n);
    if (!(whole >= v.crossfadeStart))
        return first;
    const float y = whole - v.crossfadeStart;
    const StereoLanes t = StereoLanes::both(y / v.crossfadeLength);
    const StereoLanes second = m.pairAt(start + static_cast<std::uint32_t>(wholeSamples(y)));
    return t * second + (StereoLanes::both(1.0f) - t) * first;
}

// Where each voice's read stands in its sweep this sample, in samples at 48 kHz: the outputs of
// the voices' saws.
struct VoiceSweeps
{
    float octaveDown, fifth, octaveUp, clean;
};

// The four voices: octave down, fifth, octave up and clean, each a swept read of the voice region
// (a delay whose length runs down or up makes the pitch rise or fall), the three shifted ones
// through a low-pass of their own, mixed at the record's levels. Its steps are inline: the voices
// run at the start of the feedback loop, where a call would cost the chain its registers.
class Voices
{
public:
    explicit Voices(SampleRateRegistry& registry) : lowPasses {{Lpf1 {registry}, Lpf1 {registry}, Lpf1 {registry}}} {}
    Voices(const Voices&) = delete;
    Voices& operator=(const Voices&) = delete;

    // The record's low-pass cut-offs (Hz) and levels.
    void prepare(const AlgoValues& a)
    {
        lowPasses[octaveDown].setFrequency(a.MIX_OCTDN_kLPF);
        lowPasses[fifth].setFrequency(a.MIX_QUINT_kLPF);
        lowPasses[octaveUp].setFrequency(a.MIX_OCT_kLPF);
        octaveDownLevel = StereoLanes::both(a.MIX_OCTDN_VOL);
        fifthLevel = StereoLanes::both(a.MIX_QUINT_VOL);
        octaveUpLevel = StereoLanes::both(a.MIX_OCT_VOL);
        cleanLevel = StereoLanes::both(a.MIX_CLEAN_VOL);
    }

    // Forgets the low-passes' states.
    void clear()
    {
        for (Lpf1& filter : lowPasses)
            filter.outL = filter.outR = 0.0f;
    }

    // One sample: writes `input` into the voice region at `start`, then reads the four voices and
    // returns their mix.
    VETRA_FORCE_INLINE StereoLanes process(const MemoryView& m, std::uint32_t start, StereoLanes input,
                                           const VoiceSweeps& sweeps, float rateRatio)
    {
        m.write(start, input);
        const VoiceReadScale scale(rateRatio);
        const StereoLanes down = lowPasses[octaveDown].process(readCrossfaded(m, start, sweeps.octaveDown, scale));
        const StereoLanes fifthVoice = lowPasses[fifth].process(readCrossfaded(m, start, sweeps.fifth, scale));
        const StereoLanes up = lowPasses[octaveUp].process(readCrossfaded(m, start, sweeps.octaveUp, scale));
        const StereoLanes clean = readCrossfaded(m, start, sweeps.clean, scale);
        return octaveDownLevel * down + fifthLevel * fifthVoice + octaveUpLevel * up + cleanLevel * clean;
    }

    // What a test may look at: the three low-passes (octave down, fifth, octave up).
    struct Probe
    {
        const FixedArray<Lpf1, 3>& lowPasses;
    };
    Probe probe() const { return {lowPasses}; }

private:
    enum LowPass { octaveDown = 0, fifth = 1, octaveUp = 2 };
    // Registered with the engine's rate clients where the voices are declared in it.
    FixedArray<Lpf1, 3> lowPasses;
    StereoLanes octaveDownLevel = StereoLanes::both(0.0f);
    StereoLanes fifthLevel = StereoLanes::both(0.0f);
    StereoLanes octaveUpLevel = StereoLanes::both(0.0f);
    StereoLanes cleanLevel = StereoLanes::both(0.0f);
};
