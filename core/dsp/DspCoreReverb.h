#pragma once

// The reverb stage, inline: it runs in the middle of every sample, where a call would cost the
// signal chain its registers. Included by DspCore.h.

#include "dsp/MemoryPairs.h"

namespace ReverbConstants
{
constexpr float allPassGain = 0.6f;
constexpr float tankFeedback = 0.85f;
constexpr int diffuserCount = RegionLengths::diffuserCount;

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

// The inputs of the two tank halves (A's in the first pair, B's in the second): the diffused pair
// plus the other half's delayed output, through the half's low-pass as far as RV-FILTER leaves it
// in (at 1 the low-pass is bypassed).
inline StereoLanesPair DspCore::tankInputs(StereoLanes diffusedPair, StereoLanesPair returned, float bypass)
{
    using P = StereoLanesPair;
    const P preFilter = P(diffusedPair, diffusedPair) + P::both(ReverbConstants::tankFeedback) * returned;
    const P lowPassed = Lpf1::process(tankLpf[0], tankLpf[1], preFilter);
    return P::both(1.0f - bypass) * lowPassed + P::both(bypass) * preFilter;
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

    // The two tank halves side by side in one register of four lanes, A's pair in the first two
    // and B's in the last two:
    //
    //     diffused --+--> [A: + 0.85 x B's return, low-pass, all-pass A, x decay] --> delay A --+
    //                |                                                                          |
    //                +--> [B: + 0.85 x A's return, low-pass, all-pass B, x decay] --> delay B --+--> out
    //                         ^ A's return: end of delay A        ^ B's return: end of delay B
    //
    // A half's input is the other half's output of earlier samples, read at the end of a delay
    // region (at least the region's length back), never what the other half writes in this
    // sample: so both halves may run at once, and each lane does exactly the arithmetic a
    // one-half-after-the-other run would do. Their all-passes have opposite signs: x - g * y is
    // x + (-g) * y to the bit, and g * y + x is x + g * y, so one multiply-add per step serves
    // both halves without changing a bit.
    using P = StereoLanesPair;
    const Mem& allPassA = memories[tankAllPassA];
    const Mem& allPassB = memories[tankAllPassB];
    const P returned(m.pairAt(memories[tankDelayB].end), m.pairAt(memories[tankDelayA].end));
    P tank = tankInputs(diffusedPair, returned, bypass);
    const P read(m.pairAt(allPassA.end), m.pairAt(allPassB.end));
    tank = tank + P::both(-allPassGain, allPassGain) * read;
    tank.store(m.at(allPassA.start), m.at(allPassB.start));
    tank = read + P::both(allPassGain, -allPassGain) * tank;
    tank = tank * P::both(K_DECAY_POLISHED);
    tank.store(m.at(memories[tankDelayA].start), m.at(memories[tankDelayB].start));
    work = tank.second();

    work = work * L::both(K_VOL_POLISHED);
    const L blend = L::both(RV_BC_POLISHED);
    (blend * work + (L::both(1.0f) - blend) * rvIn).store(reverbOut);

    // The chorused tap: half A's output, read 0 to RV_SIN0R / RV_SIN1R samples back, overwrites
    // what half B wrote into tank delay B that many samples ago. Only this tap recirculates into
    // half A; what half B writes there reaches the output alone.
    const L tap = readInterpolated(m, memories[tankDelayA].start, sine0, sine1, s.rateRatio);
    m.write(memories[tankDelayB].start + static_cast<std::uint32_t>(offsets[DspCore::chorusTapOffset].offset), tap);

    // The working registers end as the step-by-step description leaves them.
    tap.store(s.workL, s.workR);
}
