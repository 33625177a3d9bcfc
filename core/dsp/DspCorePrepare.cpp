#include "dsp/DspCore.h"

#include "dsp/FloatBits.h"
#include "dsp/PhaseArithmetic.h"

#include <cmath>

namespace
{
// The output high-pass that keeps DC out of the engine's output.
constexpr float dcBlockerFrequency = 2.1f;

// Start phases of the octave-up and fifth voices, apart so that their crossfades never coincide.
constexpr std::uint32_t octaveUpStartPhase = 1000000001u;
constexpr std::uint32_t fifthStartPhase = 1500000001u;

// Steps written at 48 kHz: 2^20 (11.71875 Hz), 5.839348 Hz, 2^19 (5.859375 Hz) and 0.5 Hz.
constexpr float octaveUpStep = 1048576.0f;
constexpr float fifthStep = 522496.0f;
constexpr float octaveDownStep = 524288.0f;
constexpr float halfHertzStep = 44739.242f;

struct FilterWords
{
    float scale, bias, lpf, hpf, bpf, apf, tremolo, q, blend;
};

void loadFilter(SvfState& filter, const FilterWords& w)
{
    filter.SCALE = w.scale;
    filter.BIAS = w.bias;
    filter.MIX_LPF = w.lpf;
    filter.MIX_HPF = w.hpf;
    filter.MIX_BPF = w.bpf;
    filter.MIX_APF = w.apf;
    filter.MIX_TREMOLO = w.tremolo;
    filter.Q = w.q;
    filter.BLEND = w.blend;
}

void loadFilters(FilterRecords& filters, const AlgoValues& a)
{
    loadFilter(filters[0], {a.F0_SCALE, a.F0_BIAS, a.F0_MIX_LPF, a.F0_MIX_HPF, a.F0_MIX_BPF, a.F0_MIX_APF,
                            a.F0_MIX_TREMOLO, a.F0_Q, a.F0_BLEND});
    loadFilter(filters[1], {a.F1_SCALE, a.F1_BIAS, a.F1_MIX_LPF, a.F1_MIX_HPF, a.F1_MIX_BPF, a.F1_MIX_APF,
                            a.F1_MIX_TREMOLO, a.F1_Q, a.F1_BLEND});
    loadFilter(filters[2], {a.F2_SCALE, a.F2_BIAS, a.F2_MIX_LPF, a.F2_MIX_HPF, a.F2_MIX_BPF, a.F2_MIX_APF,
                            a.F2_MIX_TREMOLO, a.F2_Q, a.F2_BLEND});
    loadFilter(filters[3], {a.F3_SCALE, a.F3_BIAS, a.F3_MIX_LPF, a.F3_MIX_HPF, a.F3_MIX_BPF, a.F3_MIX_APF,
                            a.F3_MIX_TREMOLO, a.F3_Q, a.F3_BLEND});
    loadFilter(filters[4], {a.F4_SCALE, a.F4_BIAS, a.F4_MIX_LPF, a.F4_MIX_HPF, a.F4_MIX_BPF, a.F4_MIX_APF,
                            a.F4_MIX_TREMOLO, a.F4_Q, a.F4_BLEND});
    loadFilter(filters[5], {a.F5_SCALE, a.F5_BIAS, a.F5_MIX_LPF, a.F5_MIX_HPF, a.F5_MIX_BPF, a.F5_MIX_APF,
                            a.F5_MIX_TREMOLO, a.F5_Q, a.F5_BLEND});
}

// A sine oscillator with both phases 0 for now; the caller sets a left phase afterwards.
void setSine(SineLfo& sine, float amplitude, float hz, float r)
{
    sine.phaseOffset = 0u;
    sine.amplitude = amplitude * twoToMinus16;
    sine.increment = phaseIncrement(hz, r);
}

void setLeftPhase(SineLfo& sine, float degrees)
{
    sine.basePhase = degreesToPhase(degrees);
    sine.phaseOffset = sine.basePhase;
}
} // namespace

DspCore::LfoMainRange DspCore::lfoMainRange() const noexcept
{
    const std::uint64_t bits = lfoMainRangeBits.load(std::memory_order_acquire);
    return {bitsToFloat(static_cast<std::uint32_t>(bits)), bitsToFloat(static_cast<std::uint32_t>(bits >> 32))};
}

void DspCore::prepare(EmulatorState& s, const EngineInputs& engineInputs, const AlgoValues& record,
                      std::int32_t algorithmIndex, float sampleRate)
{
    inputs = &engineInputs;
    fv = &s;
    indexOfEmulator = 0;
    sampleRate = engineSampleRate(sampleRate);
    rateRatio = rateRatioFor(sampleRate);
    s.rateRatio = rateRatio;
    fadeStep = restartFadeStep(rateRatio);
    rateRatioRoot = std::sqrt(rateRatio);
    cleanReturnDivisor = cleanReturnDivisorFor(rateRatioRoot);
    // The record and the rates change here: nothing the control stage kept still holds.
    controlInputsKnown = false;
    detuneFactors = {};

    algorithmInUse = algorithmIndex;
    algoData = record;
    const AlgoValues& a = algoData;

    outputShelf.setFrequency(a.OUT_kHPF);
    outputShelf.setShelf(a.OUT_sHPF);
    voiceLpf[0].setFrequency(a.MIX_OCTDN_kLPF);
    voiceLpf[1].setFrequency(a.MIX_QUINT_kLPF);
    voiceLpf[2].setFrequency(a.MIX_OCT_kLPF);
    reverb.prepare(a);
    modulationLpf.setFrequency(a.LFO_kLPF);
    dcBlocker.setFrequency(dcBlockerFrequency, referenceSampleRate);

    applySampleRate(sampleRate);

    sampleRateReduction.prepare(a, rateRatio);
    drives.prepare(a);

    // Oscillators. The control stage replaces every rate that follows the main oscillator at the
    // next sample; the choir and the reverb modulation keep the rates set here.
    const float r = s.rateRatio;

    SawLfo& octaveUp = s.sawLfos[octaveUpSaw];
    octaveUp.increment = static_cast<std::int32_t>(truncatedLow32(octaveUpStep / r));
    octaveUp.phaseOffset = octaveUp.basePhase = octaveUpStartPhase;
    SawLfo& fifth = s.sawLfos[fifthSaw];
    fifth.increment = static_cast<std::int32_t>(truncatedLow32(fifthStep / r));
    fifth.phaseOffset = fifth.basePhase = fifthStartPhase;
    s.sawLfos[octaveDownSaw].increment = -static_cast<std::int32_t>(truncatedLow32(octaveDownStep / r));
    s.sawLfos[cleanSaw].phaseOffset = 0u;
    s.sawLfos[cleanSaw].increment = 0;

    setSine(s.sineLfos[choirSine], a.CHOIR_DEPTH, a.CHOIR_RATE, r);

    const std::uint32_t halfHertz = truncatedLow32(halfHertzStep / r);
    for (int k : {mainLeft, mainRight})
    {
        s.triangleLfos[k].amplitude = 1.0f;
        s.triangleLfos[k].increment = halfHertz;
    }
    s.randomLfo.increment = halfHertz;
    TriangleLfo& left = s.triangleLfos[mainLeft];
    left.basePhase = degreesToPhase(a.LFO_MAIN_PHASE_L);
    left.phaseOffset = left.basePhase;
    s.triangleLfos[mainRight].basePhase = degreesToPhase(a.LFO_MAIN_PHASE_R);

    setSine(s.sineLfos[lfo2Left], a.LFO2_AMP, a.LFO2_RATE, r);
    setSine(s.sineLfos[lfo2Right], a.LFO2_AMP, a.LFO2_RATE, r);
    setLeftPhase(s.sineLfos[lfo2Left], a.LFO2_PHASE_L);
    s.sineLfos[lfo2Right].basePhase = degreesToPhase(a.LFO2_PHASE_R);

    setSine(s.sineLfos[modLeft], 1.0f, a.MOD_RATE, r);
    setSine(s.sineLfos[modRight], 1.0f, a.MOD_RATE, r);
    setLeftPhase(s.sineLfos[modLeft], a.MOD_PHASE_L);
    s.sineLfos[modRight].basePhase = degreesToPhase(a.MOD_PHASE_R);

    setSine(s.sineLfos[reverbSine0], a.RV_SIN0R, a.RV_SIN0F, r);
    setSine(s.sineLfos[reverbSine1], a.RV_SIN1R, a.RV_SIN1F, r);

    loadFilters(s.filters, a);
    chainLanes.take(a, s.filters);

    lfoMainRangeBits.store(static_cast<std::uint64_t>(floatBits(a.LFO_MAIN_MIN))
                               | static_cast<std::uint64_t>(floatBits(a.LFO_MAIN_MAX)) << 32,
                           std::memory_order_release);
    detuneGlide = 0.0f;
    for (int v = 0; v < 3; ++v)
        voiceRates[v] = nominalVoiceRates[v];
}
