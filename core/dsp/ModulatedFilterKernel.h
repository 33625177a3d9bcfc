#pragma once

#include "dsp/StereoLanes.h"
#include "dsp/StereoLanesPair.h"
#include "dsp/SvfState.h"

#include <cstddef>

// The pairs of a filter record lie side by side, so each is loaded and stored as one value.
static_assert(offsetof(SvfState, inR) == offsetof(SvfState, inL) + sizeof(float), "inL, inR side by side");
static_assert(offsetof(SvfState, outR) == offsetof(SvfState, outL) + sizeof(float), "outL, outR side by side");
static_assert(offsetof(SvfState, lowR) == offsetof(SvfState, lowL) + sizeof(float), "lowL, lowR side by side");
static_assert(offsetof(SvfState, highR) == offsetof(SvfState, highL) + sizeof(float), "highL, highR side by side");
static_assert(offsetof(SvfState, bandR) == offsetof(SvfState, bandL) + sizeof(float), "bandL, bandR side by side");
static_assert(offsetof(SvfState, notchR) == offsetof(SvfState, notchL) + sizeof(float), "notchL, notchR side by side");

// A filter record's settings in both lanes, so the per-sample path multiplies by them directly;
// or, with StereoLanesPair, two records' settings side by side.
template <typename Lanes>
struct BasicFilterLanes
{
    BasicFilterLanes() = default;
    template <typename... Records>
    explicit BasicFilterLanes(const Records&... f)
        : scale(Lanes::both(f.SCALE...)),
          bias(Lanes::both(f.BIAS...)),
          q(Lanes::both(f.Q...)),
          blend(Lanes::both(f.BLEND...)),
          dry(Lanes::both((1.0f - f.BLEND)...)),
          lowPass(Lanes::both(f.MIX_LPF...)),
          highPass(Lanes::both(f.MIX_HPF...)),
          bandPass(Lanes::both(f.MIX_BPF...)),
          notch(Lanes::both(f.MIX_APF...)),
          tremolo(Lanes::both(f.MIX_TREMOLO...))
    {
    }

    Lanes scale, bias, q, blend, dry, lowPass, highPass, bandPass, notch, tremolo;
};
using FilterLanes = BasicFilterLanes<StereoLanes>;
using FilterPairLanes = BasicFilterLanes<StereoLanesPair>;

// The filter's four passes per sample keep it stable while g = cut-off^2 / rate ratio stays near
// 1, which holds from 44.1 kHz up. At lower rates g would grow to several times that and every
// filter would run away; there each sample runs the four passes as many times over as bring the
// ratio back up, each set with g divided by that count, so a cut-off keeps its frequency.
inline int filterRoundsFor(float rateRatio)
{
    // 44.1 kHz gives 0.91875 and keeps a single round, so rates from 44.1 kHz up run as they are.
    constexpr float lowestSingleRoundRatio = 0.9f;
    int rounds = 1;
    while (rateRatio * static_cast<float>(rounds) < lowestSingleRoundRatio)
        ++rounds;
    return rounds;
}

// What every filter of a sample shares: the modulation pair, the tremolo's gain 1 - trem^2, the
// rate ratio in both lanes (times the rounds) and the rounds of four passes.
struct FilterControls
{
    FilterControls(StereoLanes modulation, StereoLanes tremolo, float rateRatio)
        : FilterControls(modulation, StereoLanes::both(1.0f) - tremolo * tremolo, rateRatio, filterRoundsFor(rateRatio))
    {
    }

    // Controls taken earlier in the same sample, kept as the modulation and the tremolo's gain.
    static FilterControls kept(StereoLanes modulation, StereoLanes gain, float rateRatio)
    {
        return FilterControls(modulation, gain, rateRatio, filterRoundsFor(rateRatio));
    }

    StereoLanes mod, tremoloGain, ratio;
    int rounds;

private:
    FilterControls(StereoLanes modulation, StereoLanes gain, float rateRatio, int roundCount)
        : mod(modulation),
          tremoloGain(gain),
          ratio(StereoLanes::both(roundCount == 1 ? rateRatio : rateRatio * static_cast<float>(roundCount))),
          rounds(roundCount)
    {
    }
};

// Two samples' controls side by side, for two filters that run on different samples.
struct FilterPairControls
{
    FilterPairControls(const FilterControls& first, const FilterControls& second)
        : mod(first.mod, second.mod),
          tremoloGain(first.tremoloGain, second.tremoloGain),
          ratio(first.ratio, second.ratio),
          rounds(first.rounds)
    {
    }

    // Both samples run at the same rate.
    StereoLanesPair mod, tremoloGain, ratio;
    int rounds;
};

// Where a filter step keeps its pairs: one record, or two side by side.
struct FilterRecord
{
    SvfState& f;
    StereoLanes load(float SvfState::*left) const { return StereoLanes::load(&(f.*left)); }
    void store(float SvfState::*left, StereoLanes pair) const { pair.store(&(f.*left)); }
};

struct FilterRecordPair
{
    SvfState& first;
    SvfState& second;
    StereoLanesPair load(float SvfState::*left) const { return StereoLanesPair::load(&(first.*left), &(second.*left)); }
    void store(float SvfState::*left, StereoLanesPair pairs) const { pairs.store(&(first.*left), &(second.*left)); }
};

// One modulated state-variable filter on both channels at once (or two filters, each on its own
// record, with Lanes a StereoLanesPair): the input x and the sample's shared controls, with the
// record's settings in lanes and the damping q. Stores the input, the states, the taps and the
// output in the record and returns the output. Each lane gets exactly the arithmetic of the
// filter run on that channel alone.
template <typename Records, typename Lanes, typename Controls>
inline Lanes runModulatedFilterOn(const Records& r, const BasicFilterLanes<Lanes>& k, Lanes q, Lanes x,
                                  const Controls& c)
{
    // A cut-off above 1 is held at the largest float below 1 (exactly 1 is kept as it is).
    constexpr float largestCutoff = 0.99999994f;
    constexpr float modulationScale = 1.66f;

    r.store(&SvfState::inL, x);

    Lanes cutoff = (c.mod * k.scale * Lanes::both(modulationScale) + k.bias) * Lanes::both(0.5f);
    cutoff = raisedTo(cutoff, Lanes::both(0.0f));
    cutoff = replacedAbove(cutoff, Lanes::both(1.0f), Lanes::both(largestCutoff));
    const Lanes g = cutoff * cutoff / c.ratio;

    // Four passes on the same input; low and band carry the state in and out.
    Lanes low = r.load(&SvfState::lowL);
    Lanes band = r.load(&SvfState::bandL);
    Lanes high;
    Lanes thirdHigh;
    for (int round = 1; round < c.rounds; ++round)
    {
        for (int pass = 0; pass < 4; ++pass)
        {
            low = low + g * band;
            high = x - q * band - low;
            band = band + g * high;
        }
    }
    for (int pass = 0; pass < 4; ++pass)
    {
        low = low + g * band;
        high = x - q * band - low;
        band = band + g * high;
        if (pass == 2)
            thirdHigh = high;
    }
    r.store(&SvfState::lowL, low);
    r.store(&SvfState::bandL, band);
    r.store(&SvfState::highL, high);
    // The pedal's notch pairs the third pass's high-pass with the fourth pass's low-pass.
    const Lanes notch = thirdHigh + low;
    r.store(&SvfState::notchL, notch);

    const Lanes wet = k.lowPass * low + k.highPass * high + k.bandPass * band + k.notch * notch
                      + k.tremolo * c.tremoloGain * x;
    const Lanes out = k.blend * wet + k.dry * x;
    r.store(&SvfState::outL, out);
    return out;
}

inline StereoLanes runModulatedFilter(SvfState& f, const FilterLanes& k, StereoLanes q, StereoLanes x,
                                      const FilterControls& c)
{
    return runModulatedFilterOn(FilterRecord {f}, k, q, x, c);
}

inline StereoLanes runModulatedFilter(SvfState& f, const FilterLanes& k, StereoLanes x, const FilterControls& c)
{
    return runModulatedFilter(f, k, k.q, x, c);
}
