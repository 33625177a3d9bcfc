#pragma once

#include "dsp/AlgoData.h"
#include "dsp/ModulatedFilterKernel.h"
#include "dsp/StereoLanes.h"
#include "dsp/SvfState.h"

#include <cstdint>

// The running algorithm's gains, blends and filter settings in both lanes, taken once per
// preparation (the record changes nowhere else) so that the per-sample path multiplies pairs by
// them without spreading each number over the lanes first. The filters' damping words of filters
// 0 to 3 follow RESO and are renewed by the control stage every sample.
struct ChainLanes
{
    void take(const AlgoValues& a, const FilterRecords& filterRecords)
    {
        inGain = StereoLanes::both(a.IN_GAIN);
        feedbackLevel = StereoLanes::both(a.feedback_f0_f1_f2_mod1);
        outGain = StereoLanes::both(a.OUT_GAIN);
        for (int k = 0; k < filterCount; ++k)
            filters[k] = FilterLanes(filterRecords[k]);
        thirdAndFourthFilters = FilterPairLanes(filterRecords[3], filterRecords[4]);
    }

    static constexpr int filterCount = 6;
    static_assert(filterCount <= filterRecordCount, "every filter lane has its record");

    StereoLanes inGain;
    StereoLanes feedbackLevel;
    StereoLanes outGain;
    FixedArray<FilterLanes, filterCount> filters {};
    // Filters 3 and 4 side by side: a run of samples passes one sample through filter 3 while the
    // one before it passes through filter 4.
    FilterPairLanes thirdAndFourthFilters;
};
