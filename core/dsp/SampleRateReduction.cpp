/*
 * Turns a record's SRR and SRR_BLEND into the step, hold flag and mix weights that process reads
 * for each sample.
 */
#include "dsp/SampleRateReduction.h"

#include "dsp/PhaseArithmetic.h"

namespace
{
constexpr int lastIndex = SampleRateReduction::stepCount - 1;
constexpr float indexScale = 48.5f;
} // namespace

int SampleRateReduction::stepIndex(float srr)
{
    const float position = srr * indexScale;
    // Written negated so that NaN also lands on entry 0.
    if (!(position > 0.0f))
        return 0;
    if (position >= static_cast<float>(lastIndex))
        return lastIndex;
    // SRR 0.5 gives 24.25, hence entry 24: 12000 wraps per second at 48 kHz.
    return static_cast<int>(position);
}

void SampleRateReduction::prepare(const AlgoValues& a, float rateRatio)
{
    for (int j = 0; j < stepCount; ++j)
        steps[j] = rescaledPhaseStep(steps48k[j], rateRatio);
    const int i = stepIndex(a.SRR);
    step = steps[i];
    holdsEverySample = i == 0;
    blend = StereoLanes::both(a.SRR_BLEND);
    dry = StereoLanes::both(1.0f - a.SRR_BLEND);
}

void SampleRateReduction::clear()
{
    phase = 0u;
    held[0] = held[1] = 0.0f;
    lastOutput[0] = lastOutput[1] = 0.0f;
}
