#pragma once

// The reverb stage, inline: it runs in the middle of every sample, where a call would cost the
// signal chain its registers. Included by DspCore.h.

#include "dsp/MemoryPairs.h"

namespace ReverbConstants
{
constexpr float allPassGain = 0.6f;
constexpr float tankFeedback = 0.85f;
constexpr int diffuserCount = 4;
constexpr int chorusTapOffset = 4;

// The decay and the output gain follow their targets within a few dozen samples; the blend glides
// a hundred times slower, so switching the reverb out of the mix never clicks.
constexpr float gainSmoothing = 0.082f;
constexpr float blendSmoothing = 0.00082f;

} // namespace ReverbConstants

// Toward the targets the control stage set for the sample (K_VOL, K_DECAY and RV_BC then).
inline void DspCore::reverbSmoothing(float volume, float decay, float blend)
{
    using namespace ReverbConstants;
    K_VOL_POLISHED += (volume - K_VOL_POLISHED) * gainSmoothing;
    K_DECAY_POLISHED += (decay - K_DECAY_POLISHED) * gainSmoothing;
    RV_BC_POLISHED += (blend - RV_BC_POLISHED) * blendSmoothing;
}

// The input of a tank half: the diffused pair plus the other half's delayed output, through the
// half's low-pass as far as RV-FILTER leaves it in (at 1 the low-pass is bypassed).
inline StereoLanes DspCore::tankInput(Lpf1& lowPass, StereoLanes diffusedPair, StereoLanes returned, float bypass)
{
    using L = StereoLanes;
    const L preFilter = diffusedPair + L::both(ReverbConstants::tankFeedback) * returned;
    preFilter.store(tankPreFilter);
    const L lowPassed = lowPass.process(preFilter);
    return L::both(1.0f - bypass) * lowPassed + L::both(bypass) * preFilter;
}

// On the memory as the sample saw it, with the sample's RV-FILTER and chorus sines.
inline void DspCore::reverbStep(EmulatorState& s, const MemoryView& m, float bypass, float sine0, float sine1)
{
    using namespace ReverbConstants;
    using L = StereoLanes;
    const L gain = L::both(allPassGain);
    const L rvIn = L::load(RV_IN);

    L work = rvIn * chainLanes.reverbInGain;

    // Four all-pass diffusers; each right channel reads its region shorter by its offset, which
    // decorrelates the two channels.
    for (int d = 0; d < diffuserCount; ++d)
    {
        const Mem& region = memories[firstDiffuserMemory + d];
        const L read = m.pairAt(region.end, region.end - static_cast<std::uint32_t>(offsets[d].offset));
        work = work + gain * read;
        m.write(region.start, work);
        work = read - gain * work;
    }
    const L diffusedPair = work;
    diffusedPair.store(diffused);

    const L decay = L::both(K_DECAY_POLISHED);

    // Half A, fed by the chorused tap at the end of tank delay B; its all-pass has the opposite sign.
    work = tankInput(tankLpf[0], diffusedPair, m.pairAt(memories[tankDelayB].end), bypass);
    const Mem& allPassA = memories[tankAllPassA];
    L read = m.pairAt(allPassA.end);
    work = work - gain * read;
    m.write(allPassA.start, work);
    work = gain * work + read;
    work = work * decay;
    m.write(memories[tankDelayA].start, work);

    // Half B hears half A through tank delay A and feeds the output.
    work = tankInput(tankLpf[1], diffusedPair, m.pairAt(memories[tankDelayA].end), bypass);
    const Mem& allPassB = memories[tankAllPassB];
    read = m.pairAt(allPassB.end);
    work = work + gain * read;
    m.write(allPassB.start, work);
    work = read - gain * work;
    work = work * decay;
    m.write(memories[tankDelayB].start, work);

    work = work * L::both(K_VOL_POLISHED);
    const L blend = L::both(RV_BC_POLISHED);
    (blend * work + (L::both(1.0f) - blend) * rvIn).store(reverbOut);

    // The chorused tap: half A's output, read 0 to RV_SIN0R / RV_SIN1R samples back, overwrites
    // what half B wrote into tank delay B that many samples ago. Only this tap recirculates into
    // half A; what half B writes there reaches the output alone.
    const L tap = readInterpolated(m, memories[tankDelayA].start, sine0, sine1, s.rateRatio);
    m.write(memories[tankDelayB].start + static_cast<std::uint32_t>(offsets[chorusTapOffset].offset), tap);

    // The working registers end as the step-by-step description leaves them.
    read.store(s.readL, s.readR);
    tap.store(s.workL, s.workR);
}
