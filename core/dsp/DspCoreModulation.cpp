#include "dsp/DspCore.h"

#include "dsp/PhaseArithmetic.h"

#include <algorithm>
#include <cmath>

namespace
{
// The main triangle plus LFO2, weighted by LFO3, centred, scaled and limited to 0 to 1, then
// scaled by DEPTH and lifted by the FREQ offset.
float modulationValue(const AlgoValues& a, float triangle, float lfo2, float lfo3, float depth, float offset)
{
    float m = (triangle + lfo2) * (a.LFO3_AMP * lfo3 + a.LFO3_AMP_BIAS);
    m = (m - 0.5f) * a.LFO_ASCALE;
    m = std::clamp(m, -0.5f, 0.5f) + 0.5f;
    return m * depth + offset;
}
} // namespace

void DspCore::filterModulation(EmulatorState& s)
{
    const float freq = inputs->freq;
    const float offset = std::sqrt(freq * freq * freq);
    const float depth = inputs->depth;

    const float left = modulationValue(algoData, s.triangleLfos[mainLeft].output, s.sineLfos[lfo2Left].output,
                                       s.sawLfos[lfo3Left].unitOutput, depth, offset);
    const float right = modulationValue(algoData, s.triangleLfos[mainRight].output, s.sineLfos[lfo2Right].output,
                                        s.sawLfos[lfo3Right].unitOutput, depth, offset);
    modulationLpf.process(left, right);
    s.modL = modulationLpf.outL;
    s.modR = modulationLpf.outR;
    s.tremL = s.modL - offset;
    s.tremR = s.modR - offset;
}

void DspCore::voiceIncrements(EmulatorState& s)
{
    // The choir swings the three shifted voices by +-CHOIR_DEPTH/2 around their rates.
    const float k = s.sineLfos[choirSine].output + 1.0f - algoData.CHOIR_DEPTH * 0.5f;
    for (int v = 0; v < 3; ++v)
        s.sawLfos[v].increment = static_cast<std::int32_t>(phaseIncrement(k * voiceRates[v], s.rateRatio));
}
