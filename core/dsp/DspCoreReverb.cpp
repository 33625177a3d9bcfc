#include "dsp/DspCore.h"

#include "dsp/MemoryPairs.h"

namespace
{
constexpr float allPassGain = 0.6f;
constexpr float tankFeedback = 0.85f;
constexpr int diffuserCount = 4;
constexpr int chorusTapOffset = 4;

// The decay and the output gain follow their targets within a few dozen samples; the blend glides
// a hundred times slower, so switching the reverb out of the mix never clicks.
constexpr float gainSmoothing = 0.082f;
constexpr float blendSmoothing = 0.00082f;
} // namespace

void DspCore::reverbSmoothing()
{
    K_VOL_POLISHED += (K_VOL - K_VOL_POLISHED) * gainSmoothing;
    K_DECAY_POLISHED += (K_DECAY - K_DECAY_POLISHED) * gainSmoothing;
    RV_BC_POLISHED += (RV_BC - RV_BC_POLISHED) * blendSmoothing;
}

namespace
{
// The input of a tank half: the diffused pair plus the other half's delayed output, through the
// half's low-pass as far as RV-FILTER leaves it in (at 1 the low-pass is bypassed).
void tankInput(DspCore& core, EmulatorState& s, Lpf1& lowPass, std::uint32_t returnPosition)
{
    s.readL = leftAt(s, returnPosition);
    s.readR = rightAt(s, returnPosition);
    s.workL = core.diffused[0] + tankFeedback * s.readL;
    s.workR = core.diffused[1] + tankFeedback * s.readR;

    core.tankPreFilter[0] = s.workL;
    core.tankPreFilter[1] = s.workR;
    lowPass.process(s.workL, s.workR);
    const float bypass = core.inputs->rvlpf;
    s.workL = (1.0f - bypass) * lowPass.outL + bypass * core.tankPreFilter[0];
    s.workR = (1.0f - bypass) * lowPass.outR + bypass * core.tankPreFilter[1];
}
} // namespace

void DspCore::reverbStep(EmulatorState& s)
{
    const AlgoValues& a = algoData;

    s.workL = RV_IN[0] * a.RV_IN_GAIN;
    s.workR = RV_IN[1] * a.RV_IN_GAIN;

    // Four all-pass diffusers; each right channel reads its region shorter by its offset, which
    // decorrelates the two channels.
    for (int d = 0; d < diffuserCount; ++d)
    {
        const Mem& m = memories[firstDiffuserMemory + d];
        s.readL = leftAt(s, m.end);
        s.workL = s.workL + allPassGain * s.readL;
        s.readR = rightAt(s, m.end - static_cast<std::uint32_t>(offsets[d].offset));
        s.workR = s.workR + allPassGain * s.readR;
        writePair(s, m.start, s.workL, s.workR);
        s.workL = s.readL - allPassGain * s.workL;
        s.workR = s.readR - allPassGain * s.workR;
    }
    diffused[0] = s.workL;
    diffused[1] = s.workR;

    // Half A, fed by the chorused tap at the end of tank delay B; its all-pass has the opposite sign.
    tankInput(*this, s, tankLpf[0], memories[tankDelayB].end);
    const Mem& allPassA = memories[tankAllPassA];
    s.readL = leftAt(s, allPassA.end);
    s.readR = rightAt(s, allPassA.end);
    s.workL = s.workL - allPassGain * s.readL;
    s.workR = s.workR - allPassGain * s.readR;
    writePair(s, allPassA.start, s.workL, s.workR);
    s.workL = allPassGain * s.workL + s.readL;
    s.workR = allPassGain * s.workR + s.readR;
    s.workL = s.workL * K_DECAY_POLISHED;
    s.workR = s.workR * K_DECAY_POLISHED;
    writePair(s, memories[tankDelayA].start, s.workL, s.workR);

    // Half B hears half A through tank delay A and feeds the output.
    tankInput(*this, s, tankLpf[1], memories[tankDelayA].end);
    const Mem& allPassB = memories[tankAllPassB];
    s.readL = leftAt(s, allPassB.end);
    s.readR = rightAt(s, allPassB.end);
    s.workL = s.workL + allPassGain * s.readL;
    s.workR = s.workR + allPassGain * s.readR;
    writePair(s, allPassB.start, s.workL, s.workR);
    s.workL = s.readL - allPassGain * s.workL;
    s.workR = s.readR - allPassGain * s.workR;
    s.workL = s.workL * K_DECAY_POLISHED;
    s.workR = s.workR * K_DECAY_POLISHED;
    writePair(s, memories[tankDelayB].start, s.workL, s.workR);

    s.workL = s.workL * K_VOL_POLISHED;
    s.workR = s.workR * K_VOL_POLISHED;
    reverbOut[0] = RV_BC_POLISHED * s.workL + (1.0f - RV_BC_POLISHED) * RV_IN[0];
    reverbOut[1] = RV_BC_POLISHED * s.workR + (1.0f - RV_BC_POLISHED) * RV_IN[1];

    // The chorused tap: half A's output, read 0 to RV_SIN0R / RV_SIN1R samples back, overwrites
    // what half B wrote into tank delay B that many samples ago. Only this tap recirculates into
    // half A; what half B writes there reaches the output alone.
    readDelay(s, memories[tankDelayA].start, s.sineLfos[reverbSine0].output, s.sineLfos[reverbSine1].output);
    writePair(s, memories[tankDelayB].start + static_cast<std::uint32_t>(offsets[chorusTapOffset].offset),
              s.workL, s.workR);
}
