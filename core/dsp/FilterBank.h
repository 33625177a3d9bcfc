#pragma once

#include "dsp/AlgoData.h"
#include "dsp/FixedArray.h"
#include "dsp/ForceInline.h"
#include "dsp/ModulatedFilterKernel.h"
#include "dsp/StereoLanes.h"
#include "dsp/StereoLanesPair.h"
#include "dsp/SvfState.h"

// The six modulated state-variable filters F0 to F5: filters 0 to 2 in the feedback loop, 3 to 5
// after the sample-rate reduction. Each keeps its words and states in its record of the engine's
// state, which the engine hands in; the bank keeps the records' settings spread over the lanes, so
// that the per-sample path multiplies by them directly. The kernel is ModulatedFilterKernel.h. Its
// steps are inline: the filters run in the middle of every sample, where a call would cost the
// chain its registers.
class FilterBank
{
public:
    static constexpr int count = 6;
    static_assert(count <= filterRecordCount, "every filter has its record");

    // Loads the record's words into the filter records and takes their lanes.
    void prepare(const AlgoValues& a, FilterRecords& records);

    // Filter k's damping word, into its record and its lanes: the control stage renews those of
    // the RESO-controlled filters.
    void setDamping(FilterRecords& records, int k, float q)
    {
        records[k].Q = q;
        lanes[k].q = StereoLanes::both(q);
    }

    // Forgets every filter's input, states, taps and output; the words stay.
    static void clear(FilterRecords& records);

    // Filter k on its record with its own damping, or with the damping q.
    VETRA_FORCE_INLINE StereoLanes run(FilterRecords& records, int k, StereoLanes x, const FilterControls& c) const
    {
        return runModulatedFilter(records[k], lanes[k], x, c);
    }
    VETRA_FORCE_INLINE StereoLanes run(FilterRecords& records, int k, StereoLanes q, StereoLanes x,
                                       const FilterControls& c) const
    {
        return runModulatedFilter(records[k], lanes[k], q, x, c);
    }
    // Filter k's damping as its lanes hold it.
    StereoLanes damping(int k) const { return lanes[k].q; }

    // Filters 3 and 4 side by side, each on its own sample: a run of samples passes one sample
    // through filter 3 while the one before it passes through filter 4.
    VETRA_FORCE_INLINE StereoLanesPair runThirdAndFourth(FilterRecords& records, StereoLanesPair q, StereoLanesPair x,
                                                         const FilterPairControls& c) const
    {
        return runModulatedFilterOn(FilterRecordPair {records[3], records[4]}, thirdAndFourth, q, x, c);
    }

    // One filter alone on its record: the input the record holds, its own words, and the
    // sample's modulation and tremolo pairs.
    static StereoLanes tick(SvfState& f, StereoLanes modulation, StereoLanes tremolo, float rateRatio);

private:
    FixedArray<FilterLanes, count> lanes {};
    FilterPairLanes thirdAndFourth;
};
