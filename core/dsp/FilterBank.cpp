/*
 * Loads the settings of the six filters into their records and spreads them over the lanes that
 * the per-sample path multiplies by. prepare must therefore come before the first run, and a
 * setting later written straight into a record does not reach the lanes. tick is the exception: it
 * builds its lanes from the record at each call.
 */
#include "dsp/FilterBank.h"

namespace
{
// The brace lists in prepare fill these by position, so their order must match: the eighth value,
// such as F0_Q, becomes q. Two swapped floats would still compile.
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
} // namespace

void FilterBank::prepare(const AlgoValues& a, FilterRecords& records)
{
    loadFilter(records[0], {a.F0_SCALE, a.F0_BIAS, a.F0_MIX_LPF, a.F0_MIX_HPF, a.F0_MIX_BPF, a.F0_MIX_APF,
                            a.F0_MIX_TREMOLO, a.F0_Q, a.F0_BLEND});
    loadFilter(records[1], {a.F1_SCALE, a.F1_BIAS, a.F1_MIX_LPF, a.F1_MIX_HPF, a.F1_MIX_BPF, a.F1_MIX_APF,
                            a.F1_MIX_TREMOLO, a.F1_Q, a.F1_BLEND});
    loadFilter(records[2], {a.F2_SCALE, a.F2_BIAS, a.F2_MIX_LPF, a.F2_MIX_HPF, a.F2_MIX_BPF, a.F2_MIX_APF,
                            a.F2_MIX_TREMOLO, a.F2_Q, a.F2_BLEND});
    loadFilter(records[3], {a.F3_SCALE, a.F3_BIAS, a.F3_MIX_LPF, a.F3_MIX_HPF, a.F3_MIX_BPF, a.F3_MIX_APF,
                            a.F3_MIX_TREMOLO, a.F3_Q, a.F3_BLEND});
    loadFilter(records[4], {a.F4_SCALE, a.F4_BIAS, a.F4_MIX_LPF, a.F4_MIX_HPF, a.F4_MIX_BPF, a.F4_MIX_APF,
                            a.F4_MIX_TREMOLO, a.F4_Q, a.F4_BLEND});
    loadFilter(records[5], {a.F5_SCALE, a.F5_BIAS, a.F5_MIX_LPF, a.F5_MIX_HPF, a.F5_MIX_BPF, a.F5_MIX_APF,
                            a.F5_MIX_TREMOLO, a.F5_Q, a.F5_BLEND});
    // The lanes are taken from the records, so this has to follow the loading of all six.
    for (int k = 0; k < count; ++k)
        lanes[k] = FilterLanes(records[k]);
    // setDamping does not renew this pair's damping, which is why runThirdAndFourth is handed its
    // q by the caller.
    thirdAndFourth = FilterPairLanes(records[3], records[4]);
}

void FilterBank::clear(FilterRecords& records)
{
    // Runs over every record, not just the bank's six. Clearing the states ends the filters'
    // ringing, while the settings stay valid without another prepare.
    for (SvfState& f : records)
    {
        f.inL = f.inR = 0.0f;
        f.outL = f.outR = 0.0f;
        f.lowL = f.lowR = 0.0f;
        f.highL = f.highR = 0.0f;
        f.bandL = f.bandR = 0.0f;
        f.notchL = f.notchR = 0.0f;
    }
}

StereoLanes FilterBank::tick(SvfState& f, StereoLanes modulation, StereoLanes tremolo, float rateRatio)
{
    return runModulatedFilter(f, FilterLanes(f), StereoLanes::load(&f.inL), FilterControls(modulation, tremolo, rateRatio));
}
