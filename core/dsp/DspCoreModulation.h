#pragma once

// The filter modulation signal and the voices' increments, inline steps of the signal chain.
// Included by DspCore.h.

#include "dsp/PhaseArithmetic.h"
#include "dsp/StereoLanes.h"

#include <cmath>

inline void DspCore::filterModulation(EmulatorState& s)
{
    using L = StereoLanes;
    const AlgoValues& a = algoData;
    const float freq = inputs->freq;
    const L offset = L::both(std::sqrt(freq * freq * freq));

    // The main triangle plus LFO2, weighted by LFO3, centred, scaled and limited to 0 to 1, then
    // scaled by DEPTH and lifted by the FREQ offset.
    const L triangle(s.triangleLfos[mainLeft].output, s.triangleLfos[mainRight].output);
    const L lfo2(s.sineLfos[lfo2Left].output, s.sineLfos[lfo2Right].output);
    const L lfo3(s.sawLfos[lfo3Left].unitOutput, s.sawLfos[lfo3Right].unitOutput);
    L m = (triangle + lfo2) * (L::both(a.LFO3_AMP) * lfo3 + L::both(a.LFO3_AMP_BIAS));
    m = (m - L::both(0.5f)) * L::both(a.LFO_ASCALE);
    m = loweredTo(raisedTo(m, L::both(-0.5f)), L::both(0.5f)) + L::both(0.5f);
    m = m * L::both(inputs->depth) + offset;

    const L modulation = modulationLpf.process(m);
    // Each pair as one store, so that the filters' load of the pair takes it straight from the
    // store instead of waiting for two stores to reach the cache.
    modulation.store(&s.modL);
    (modulation - offset).store(&s.tremL);
}

inline void DspCore::voiceIncrements(EmulatorState& s)
{
    // The choir swings the three shifted voices by +-CHOIR_DEPTH/2 around their rates.
    const float k = s.sineLfos[choirSine].output + 1.0f - algoData.CHOIR_DEPTH * 0.5f;
    for (int v = 0; v < 3; ++v)
        s.sawLfos[v].increment = static_cast<std::int32_t>(phaseIncrement(k * voiceRates[v], s.rateRatio));
}
