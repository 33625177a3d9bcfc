#include "dsp/DspCore.h"

#include "dsp/PhaseArithmetic.h"

namespace
{
// The output high-pass that keeps DC out of the engine's output.
constexpr float dcBlockerFrequency = 2.1f;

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
} // namespace

void DspCore::prepare(EmulatorState& s, const EngineInputs& engineInputs, const AlgoValues& record,
                      std::int32_t algorithmIndex, float sampleRate)
{
    inputs = &engineInputs;
    fv = &s;
    indexOfEmulator = 0;
    sampleRate = engineSampleRate(sampleRate);
    rateRatio = rateRatioFor(sampleRate);
    s.rateRatio = rateRatio;

    algorithmInUse = algorithmIndex;
    algoData = record;
    const AlgoValues& a = algoData;

    outputShelf.setFrequency(a.OUT_kHPF);
    outputShelf.setShelf(a.OUT_sHPF);
    voices.prepare(a);
    reverb.prepare(a);
    controlStage.prepare(s, a);
    dcBlocker.setFrequency(dcBlockerFrequency, referenceSampleRate);

    applySampleRate(sampleRate);

    sampleRateReduction.prepare(a, rateRatio);
    drives.prepare(a);
    modulationDelays.prepare(a);

    loadFilters(s.filters, a);
    chainLanes.take(a, s.filters);
}
