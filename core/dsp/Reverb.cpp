#include "dsp/Reverb.h"

#include <cmath>

void Reverb::clear()
{
    for (Lpf1& filter : tankLpf)
        filter.outL = filter.outR = 0.0f;
    volume = decay = blend = 0.0f;
    for (float* pair : {lastInput, lastDiffused, lastOutput})
        pair[0] = pair[1] = 0.0f;
}

bool Reverb::places(const DelayRegions::Memories& memories, const DelayRegions::Offsets& offsets, const AlgoValues& a,
                    float rateRatio, std::int64_t period, MemoryOrder::Group& group)
{
    using R = DelayRegions;
    const auto startOf = [&memories](int k) { return static_cast<std::int64_t>(memories[k].start); };
    const auto endOf = [&memories](int k) { return static_cast<std::int64_t>(memories[k].end); };

    // Each diffuser reads its region's end, the right channel shorter by its offset, and writes
    // its start.
    for (int d = 0; d < ReverbConstants::diffuserCount; ++d)
    {
        const int region = R::firstDiffuserMemory + d;
        group.reads.add(endOf(region));
        group.reads.add(endOf(region) - offsets[R::firstDiffuserShortening + d].offset);
        group.writes.add(startOf(region));
    }
    // The tank halves read their all-passes' and delays' ends and write their starts.
    for (const int region : {R::tankAllPassA, R::tankDelayA, R::tankAllPassB, R::tankDelayB})
    {
        group.reads.add(endOf(region));
        group.writes.add(startOf(region));
    }
    // The chorused tap reads tank delay A up to its deeper sine's depth back and writes inside
    // tank delay B.
    const double chorusDepth = std::fmax(std::abs(static_cast<double>(a.RV_SIN0R)), std::abs(static_cast<double>(a.RV_SIN1R)));
    MemoryOrder::Span reach {};
    if (!MemoryOrder::interpolatedReach(memories[R::tankDelayA].start, -chorusDepth, chorusDepth, rateRatio, period, reach))
        return false;
    group.reads.add(reach);
    group.writes.add(startOf(R::tankDelayB) + offsets[R::chorusTapOffset].offset);
    return true;
}
