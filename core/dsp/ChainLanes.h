#pragma once

#include "dsp/AlgoData.h"
#include "dsp/StereoLanes.h"

// The chain's own gains in both lanes, taken once per preparation (the record changes nowhere
// else) so that the per-sample path multiplies pairs by them without spreading each number over
// the lanes first. The units keep their own settings.
struct ChainLanes
{
    void take(const AlgoValues& a)
    {
        inGain = StereoLanes::both(a.IN_GAIN);
        feedbackLevel = StereoLanes::both(a.feedback_f0_f1_f2_mod1);
        outGain = StereoLanes::both(a.OUT_GAIN);
    }

    StereoLanes inGain;
    StereoLanes feedbackLevel; // the first modulation delay's share in the voices' mix
    StereoLanes outGain;
};
