/*
 * Takes one stereo sample through the engine's chain in two halves. The first half covers the
 * voices, filters 0 to 2 and the first modulation delay, and notes in a Handover the values that
 * the second half must see as they stood for that sample. The second half runs from the reverb
 * through filters 3 to 5 to the output pair. processAlgorithm runs both back to back; the other
 * two entry points let several first halves run before their second halves are worked off
 * together. Filter states and delay memory carry over between samples, so each stage must meet the
 * samples in order.
 */
#include "dsp/DspCore.h"

#include "dsp/ForceInline.h"

#include "dsp/MemoryPairs.h"
#include "dsp/ModulatedFilterKernel.h"

namespace
{
using L = StereoLanes;
} // namespace

VETRA_FORCE_INLINE void DspCore::firstHalf(Handover& handover)
{
    MemoryTrace::enter(MemoryTrace::Step::firstHalf);
    EmulatorState& s = state();
    const ChainLanes& lanes = chainLanes;

    controlStage.restartFade(s);
    controlStage.filterModulation(s, *inputs, algoData);

    const MemoryView m(s);

    // The input, through the input gain, into the voices; their mix with the first modulation
    // delay's output of the sample before.
    const VoiceSweeps sweeps {s.sawLfos[octaveDownSaw].output, s.sawLfos[fifthSaw].output, s.sawLfos[octaveUpSaw].output,
                              s.sawLfos[cleanSaw].output};
    const L voiced = voices.process(m, delayMemory.region(voiceMemory).start, L(s.inputL, s.inputR) * lanes.inGain, sweeps,
                                    s.rateRatio);
    const L mix = voiced + lanes.feedbackLevel * modulationDelays.feedback();

    const FilterControls filterControls(L::load(&s.modL), L::load(&s.tremL), s.rateRatio);
    L filtered = mix;
    for (int k = 0; k < 3; ++k)
        filtered = filterBank.run(s.filters, k, filtered, filterControls);

    // Taken before advanceOscillators moves the oscillators on, and handed over as well, so that
    // both modulation delays of a sample work from the same sines.
    const float sineL = s.sineLfos[modLeft].output;
    const float sineR = s.sineLfos[modRight].output;
    const L mod1 = modulationDelays.first(m, delayMemory.region(mod1Memory).start, filtered, controlStage.modDepth(), sineL, sineR,
                                          s.rateRatio);

    handover.mod1 = mod1;
    handover.reverbTargets[0] = controlStage.reverbVolume();
    handover.reverbTargets[1] = controlStage.reverbDecay();
    handover.reverbTargets[2] = controlStage.reverbBlend();
    // Copied by value because the front rewrites the inputs for each sample, and this sample's
    // reverb may run only after later samples have come in.
    handover.reverbBypass = inputs->rvlpf;
    handover.reverbSines[0] = s.sineLfos[reverbSine0].output;
    handover.reverbSines[1] = s.sineLfos[reverbSine1].output;
    handover.modulation = filterControls.mod;
    handover.tremoloGain = filterControls.tremoloGain;
    handover.lastModulatedQ = s.filters[3].Q;
    handover.modDepth = controlStage.modDepth();
    handover.modSines[0] = sineL;
    handover.modSines[1] = sineR;
    handover.writePos = s.writePos;

    // The oscillators move on here, not after the second half: it reads none of them but the
    // sines it was handed.
    controlStage.voiceIncrements(s, algoData);
    controlStage.advanceOscillators(s, algoData);
}

VETRA_FORCE_INLINE L DspCore::secondHalfReverb(EmulatorState& s, const Handover& handover)
{
    MemoryTrace::enter(MemoryTrace::Step::reverb);
    reverb.smoothToward(handover.reverbTargets[0], handover.reverbTargets[1], handover.reverbTargets[2]);
    const L driven = drives.first(handover.mod1);

    // Positions count from the sample's own write position, which s.writePos may have left by now.
    // With a memory of 8 floats and a sample taken at 6, position 1 is index (6 + 2) & 7 = 0;
    // counted from the next sample's write position, 4, it would be index 6, a different pair.
    const MemoryView m(s, handover.writePos);
    const L reverbed = reverb.process(m, delayMemory.regions(), delayMemory.taps(), driven, handover.reverbBypass, handover.reverbSines[0],
                                      handover.reverbSines[1], s.rateRatio);
    return sampleRateReduction.process(reverbed);
}

namespace
{
// Rebuilds the filter controls from what the first half handed over. Loading modL and tremL from
// the state again could pick up a later sample's modulation.
FilterControls keptControls(const DspCore::Handover& handover, float rateRatio)
{
    return FilterControls::kept(handover.modulation, handover.tremoloGain, rateRatio);
}
} // namespace

// Filter 3's damping word follows RESO, which a later first half may already have moved: it comes
// with the sample.
VETRA_FORCE_INLINE L DspCore::secondHalfFilter(EmulatorState& s, int k, const Handover& handover, L input)
{
    MemoryTrace::enter(MemoryTrace::Step::filters);
    const L q = k == 3 ? L::both(handover.lastModulatedQ) : filterBank.damping(k);
    return filterBank.run(s.filters, k, q, input, keptControls(handover, s.rateRatio));
}

// Gives each handover what secondHalfFilter would give it, filter 3 for the one and filter 4 for
// the other, in one paired run. The two must be different samples, since each one's between is
// both its input and the place of its result.
VETRA_FORCE_INLINE void DspCore::secondHalfThirdAndFourthFilters(EmulatorState& s, Handover& third, Handover& fourth)
{
    MemoryTrace::enter(MemoryTrace::Step::filters);
    const FilterPairControls controls(keptControls(third, s.rateRatio), keptControls(fourth, s.rateRatio));
    // The first half of every pair here belongs to filter 3 and the second to filter 4; damping,
    // input, controls and results must keep that order.
    const StereoLanesPair q(L::both(third.lastModulatedQ), filterBank.damping(4));
    const StereoLanesPair out =
        filterBank.runThirdAndFourth(s.filters, q, StereoLanesPair(third.between, fourth.between), controls);
    third.between = out.first();
    fourth.between = out.second();
}

// From filter 5 to the output pair.
VETRA_FORCE_INLINE L DspCore::secondHalfRest(EmulatorState& s, const Handover& handover, L input)
{
    MemoryTrace::enter(MemoryTrace::Step::rest);
    const ChainLanes& lanes = chainLanes;
    const L filtered = filterBank.run(s.filters, 5, input, keptControls(handover, s.rateRatio));

    const L driven = drives.second(filtered);

    const MemoryView m(s, handover.writePos);
    const L mod2 = modulationDelays.second(m, delayMemory.region(mod2Memory).start, driven, handover.modDepth, handover.modSines[0],
                                           handover.modSines[1], s.rateRatio);

    return dcBlocker.process(outputShelf.process(mod2)) * lanes.outGain;
}

// One sample from input to output, with a handover that lives only for this call. Without fv
// nothing runs, and DACL and DACR keep their last values.
void DspCore::processAlgorithm()
{
    if (fv == nullptr)
        return;

    EmulatorState& s = state();
    Handover handover;
    firstHalf(handover);
    L x = secondHalfReverb(s, handover);
    x = secondHalfFilter(s, 3, handover, x);
    x = secondHalfFilter(s, 4, handover, x);
    secondHalfRest(s, handover, x).store(s.DACL, s.DACR);
}

void DspCore::processAlgorithmFirstHalf(Handover& handover)
{
    if (fv != nullptr)
        firstHalf(handover);
}

// The handovers must stand in sample order, oldest first, each filled by its first half. A
// sample's between carries it from stage to stage, and its output holds the result at the end. The
// early return for an empty run also keeps the last line from indexing before the array.
void DspCore::processAlgorithmSecondHalves(Handover* handovers, int count)
{
    if (fv == nullptr || count <= 0)
        return;

    EmulatorState& s = state();
    // The skewed passes drawn beside restLag in DspCore.h: the end of the chain for one sample
    // beside filter 4 of the next, filter 3 of the one after and the reverb of the one after that,
    // so that none waits for the result of another (and filters 3 and 4 share their instructions).
    for (int i = 0; i < count + restLag; ++i)
    {
        // With lags of 1, 2 and 3, a run of two samples takes five passes: reverb of 0; reverb of
        // 1 and filter 3 of 0; filter 3 of 1 with filter 4 of 0; filter 4 of 1 and the rest of 0;
        // the rest of 1. The passes beyond count take in no new sample and only finish those under
        // way.
        if (i < count)
        {
            Handover& h = handovers[i];
            h.between = secondHalfReverb(s, h);
        }
        const bool third = i >= thirdFilterLag && i - thirdFilterLag < count;
        const bool fourth = i >= fourthFilterLag && i - fourthFilterLag < count;
        if (third && fourth)
            secondHalfThirdAndFourthFilters(s, handovers[i - thirdFilterLag], handovers[i - fourthFilterLag]);
        else if (third)
        {
            Handover& h = handovers[i - thirdFilterLag];
            h.between = secondHalfFilter(s, 3, h, h.between);
        }
        else if (fourth)
        {
            Handover& h = handovers[i - fourthFilterLag];
            h.between = secondHalfFilter(s, 4, h, h.between);
        }
        // By now the reverb of a later sample has already used the delay memory, which
        // sample-by-sample processing would do only after this step. The run therefore gives the
        // same result only if the two touch no common place that either writes, the kind of clash
        // MemoryOrder's spans are there to find.
        if (i >= restLag)
        {
            Handover& h = handovers[i - restLag];
            h.output = secondHalfRest(s, h, h.between);
        }
    }
    // Leaves the registers as processAlgorithm would after the newest sample; the earlier outputs
    // are found only in their handovers.
    handovers[count - 1].output.store(s.DACL, s.DACR);
}
