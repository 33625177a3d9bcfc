#pragma once

#include "dsp/StereoLanes.h"
#include "dsp/SvfState.h"

#include <cstddef>

// The pairs of a filter record lie side by side, so each is loaded and stored as one value.
static_assert(offsetof(SvfState, inR) == offsetof(SvfState, inL) + sizeof(float), "inL, inR side by side");
static_assert(offsetof(SvfState, outR) == offsetof(SvfState, outL) + sizeof(float), "outL, outR side by side");
static_assert(offsetof(SvfState, lowR) == offsetof(SvfState, lowL) + sizeof(float), "lowL, lowR side by side");
static_assert(offsetof(SvfState, highR) == offsetof(SvfState, highL) + sizeof(float), "highL, highR side by side");
static_assert(offsetof(SvfState, bandR) == offsetof(SvfState, bandL) + sizeof(float), "bandL, bandR side by side");
static_assert(offsetof(SvfState, notchR) == offsetof(SvfState, notchL) + sizeof(float), "notchL, notchR side by side");

// A filter record's settings in both lanes, so the per-sample path multiplies by them directly.
struct FilterLanes
{
    FilterLanes() = default;
    explicit FilterLanes(const SvfState& f)
        : scale(StereoLanes::both(f.SCALE)),
          bias(StereoLanes::both(f.BIAS)),
          q(StereoLanes::both(f.Q)),
          blend(StereoLanes::both(f.BLEND)),
          dry(StereoLanes::both(1.0f - f.BLEND)),
          lowPass(StereoLanes::both(f.MIX_LPF)),
          highPass(StereoLanes::both(f.MIX_HPF)),
          bandPass(StereoLanes::both(f.MIX_BPF)),
          notch(StereoLanes::both(f.MIX_APF)),
          tremolo(StereoLanes::both(f.MIX_TREMOLO))
    {
    }

    StereoLanes scale, bias, q, blend, dry, lowPass, highPass, bandPass, notch, tremolo;
};

// What every filter of a sample shares: the modulation pair, the tremolo's gain 1 - trem^2 and
// the rate ratio in both lanes.
struct FilterControls
{
    FilterControls(StereoLanes modulation, StereoLanes tremolo, float rateRatio)
        : FilterControls(modulation, StereoLanes::both(1.0f) - tremolo * tremolo, StereoLanes::both(rateRatio))
    {
    }

    // Controls taken earlier in the same sample, kept as the modulation and the tremolo's gain.
    static FilterControls kept(StereoLanes modulation, StereoLanes gain, float rateRatio)
    {
        return FilterControls(modulation, gain, StereoLanes::both(rateRatio));
    }

    StereoLanes mod, tremoloGain, ratio;

private:
    FilterControls(StereoLanes modulation, StereoLanes gain, StereoLanes ratioLanes)
        : mod(modulation), tremoloGain(gain), ratio(ratioLanes)
    {
    }
};

// One modulated state-variable filter on both channels at once: the input pair x and the sample's
// shared controls, with the record's settings in lanes. Stores the input, the states, the taps and
// the output in the record and returns the output pair. Each channel gets exactly the arithmetic
// of the filter run on that channel alone.
inline StereoLanes runModulatedFilter(SvfState& f, const FilterLanes& k, StereoLanes q, StereoLanes x,
                                      const FilterControls& c)
{
    // A cut-off above 1 is held at the largest float below 1 (exactly 1 is kept as it is).
    constexpr float largestCutoff = 0.99999994f;
    constexpr float modulationScale = 1.66f;
    using L = StereoLanes;

    x.store(&f.inL);

    L cutoff = (c.mod * k.scale * L::both(modulationScale) + k.bias) * L::both(0.5f);
    cutoff = raisedTo(cutoff, L::both(0.0f));
    cutoff = replacedAbove(cutoff, L::both(1.0f), L::both(largestCutoff));
    const L g = cutoff * cutoff / c.ratio;

    // Four passes on the same input; low and band carry the state in and out.
    L low = L::load(&f.lowL);
    L band = L::load(&f.bandL);
    L high;
    L thirdHigh;
    for (int pass = 0; pass < 4; ++pass)
    {
        low = low + g * band;
        high = x - q * band - low;
        band = band + g * high;
        if (pass == 2)
            thirdHigh = high;
    }
    low.store(&f.lowL);
    band.store(&f.bandL);
    high.store(&f.highL);
    // The pedal's notch pairs the third pass's high-pass with the fourth pass's low-pass.
    const L notch = thirdHigh + low;
    notch.store(&f.notchL);

    const L wet = k.lowPass * low + k.highPass * high + k.bandPass * band + k.notch * notch
                  + k.tremolo * c.tremoloGain * x;
    const L out = k.blend * wet + k.dry * x;
    out.store(&f.outL);
    return out;
}

inline StereoLanes runModulatedFilter(SvfState& f, const FilterLanes& k, StereoLanes x, const FilterControls& c)
{
    return runModulatedFilter(f, k, k.q, x, c);
}
