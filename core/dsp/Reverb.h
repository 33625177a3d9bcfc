#pragma once

#include "dsp/AlgoData.h"
#include "dsp/DelayRegions.h"
#include "dsp/FixedArray.h"
#include "dsp/ForceInline.h"
#include "dsp/MemoryOrder.h"
#include "dsp/MemoryPairs.h"
#include "dsp/OnePoleFilters.h"
#include "dsp/StereoLanes.h"
#include "dsp/StereoLanesPair.h"

#include <cstdint>

class SampleRateRegistry;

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

// The reverb: four all-pass diffusers, then a tank of two halves that feed each other through
// their delays, with a chorused tap that recirculates into the first half. It works in the
// diffuser and tank regions of the engine's memory, which the engine lays out and hands in; it
// keeps its smoothed gains and its low-passes' states itself. Its steps are inline: it runs in the
// middle of every sample, where a call would cost the signal chain its registers.
class Reverb
{
public:
    explicit Reverb(SampleRateRegistry& registry) : tankLpf {{Lpf1 {registry}, Lpf1 {registry}}} {}
    Reverb(const Reverb&) = delete;
    Reverb& operator=(const Reverb&) = delete;

    // The record's input gain and the tanks' low-pass cut-off (RV_LPF, Hz).
    void prepare(const AlgoValues& a)
    {
        inGain = StereoLanes::both(a.RV_IN_GAIN);
        tankLpf[0].setFrequency(a.RV_LPF);
        tankLpf[1].setFrequency(a.RV_LPF);
    }

    // Forgets the smoothed gains, the low-passes' states and the last pairs.
    void clear();

    // Moves the smoothed output gain, decay and blend toward the targets the control stage set
    // for the sample.
    void smoothToward(float volumeTarget, float decayTarget, float blendTarget)
    {
        using namespace ReverbConstants;
        volume += (volumeTarget - volume) * gainSmoothing;
        decay += (decayTarget - decay) * gainSmoothing;
        blend += (blendTarget - blend) * blendSmoothing;
    }

    // One sample on the memory as the sample saw it: `input` is drive 1's output, `bypass` the
    // sample's RV-FILTER (1 bypasses the tanks' low-passes), sine0 and sine1 the chorus sines.
    // Returns the blend of the reverb and its input.
    StereoLanes process(const MemoryView& m, const DelayRegions::Memories& memories,
                        const DelayRegions::Offsets& offsets, StereoLanes input, float bypass, float sine0, float sine1,
                        float rateRatio);

    // The places of the memory that process() reads and writes for one sample, for the
    // memory-order proof: a change to process() that touches the memory changes these with it.
    // False when the record's chorus reaches too far to bound.
    static bool places(const DelayRegions::Memories& memories, const DelayRegions::Offsets& offsets,
                       const AlgoValues& a, float rateRatio, std::int64_t period, MemoryOrder::Group& group);

    // What a test may look at after a sample: the pairs that went in, out of the diffusers and out
    // of the reverb, the smoothed gains and the tanks' low-passes.
    struct Probe
    {
        const float* input;
        const float* diffused;
        const float* output;
        float volume, decay, blend;
        const FixedArray<Lpf1, 2>& tankLowPasses;
    };
    Probe probe() const { return {lastInput, lastDiffused, lastOutput, volume, decay, blend, tankLpf}; }

private:
    StereoLanesPair tankInputs(StereoLanes diffusedPair, StereoLanesPair returned, float bypass);

    // Registered with the engine's rate clients where this reverb is declared in it.
    FixedArray<Lpf1, 2> tankLpf;
    StereoLanes inGain = StereoLanes::both(0.0f);
    float volume = 0.0f; // smoothed output gain
    float decay = 0.0f;  // smoothed tank decay
    float blend = 0.0f;  // smoothed share of the reverb in the output
    float lastInput[2] {};
    float lastDiffused[2] {};
    float lastOutput[2] {};
};

// The inputs of the two tank halves (A's in the first pair, B's in the second): the diffused pair
// plus the other half's delayed output, through the half's low-pass as far as RV-FILTER leaves it
// in (at 1 the low-pass is bypassed).
VETRA_FORCE_INLINE StereoLanesPair Reverb::tankInputs(StereoLanes diffusedPair, StereoLanesPair returned, float bypass)
{
    using P = StereoLanesPair;
    const P preFilter = P(diffusedPair, diffusedPair) + P::both(ReverbConstants::tankFeedback) * returned;
    const P lowPassed = Lpf1::process(tankLpf[0], tankLpf[1], preFilter);
    return P::both(1.0f - bypass) * lowPassed + P::both(bypass) * preFilter;
}

VETRA_FORCE_INLINE StereoLanes Reverb::process(const MemoryView& m, const DelayRegions::Memories& memories,
                                               const DelayRegions::Offsets& offsets, StereoLanes input, float bypass,
                                               float sine0, float sine1, float rateRatio)
{
    using namespace ReverbConstants;
    using L = StereoLanes;
    using R = DelayRegions;
    const L gain = L::both(allPassGain);
    input.store(lastInput);

    L work = input * inGain;

    // Four all-pass diffusers; each right channel reads its region shorter by its offset, which
    // decorrelates the two channels.
    for (int d = 0; d < diffuserCount; ++d)
    {
        const Mem& region = memories[R::firstDiffuserMemory + d];
        const L read = m.pairAt(region.end, region.end - static_cast<std::uint32_t>(offsets[R::firstDiffuserShortening + d].offset));
        work = work + gain * read;
        m.write(region.start, work);
        work = read - gain * work;
    }
    const L diffusedPair = work;
    diffusedPair.store(lastDiffused);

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
    const Mem& allPassA = memories[R::tankAllPassA];
    const Mem& allPassB = memories[R::tankAllPassB];
    const P returned(m.pairAt(memories[R::tankDelayB].end), m.pairAt(memories[R::tankDelayA].end));
    P tank = tankInputs(diffusedPair, returned, bypass);
    const P read(m.pairAt(allPassA.end), m.pairAt(allPassB.end));
    tank = tank + P::both(-allPassGain, allPassGain) * read;
    m.write(allPassA.start, allPassB.start, tank);
    tank = read + P::both(allPassGain, -allPassGain) * tank;
    tank = tank * P::both(decay);
    m.write(memories[R::tankDelayA].start, memories[R::tankDelayB].start, tank);
    work = tank.second();

    work = work * L::both(volume);
    const L share = L::both(blend);
    const L output = share * work + (L::both(1.0f) - share) * input;
    output.store(lastOutput);

    // The chorused tap: half A's output, read 0 to RV_SIN0R / RV_SIN1R samples back, overwrites
    // what half B wrote into tank delay B that many samples ago. Only this tap recirculates into
    // half A; what half B writes there reaches the output alone.
    const L tap = readInterpolated(m, memories[R::tankDelayA].start, sine0, sine1, rateRatio);
    m.write(memories[R::tankDelayB].start + static_cast<std::uint32_t>(offsets[R::chorusTapOffset].offset), tap);
    return output;
}
