#include "dsp/DspCore.h"

#include "dsp/MemoryPairs.h"
#include "dsp/ModulatedFilterKernel.h"

namespace
{
using L = StereoLanes;

constexpr int srrLastIndex = DspCore::srrStepCount - 1;
constexpr float srrIndexScale = 48.5f;

// Index into the sample-rate-reduction steps for an SRR setting. SRR runs from 0 to 1; a setting
// outside that range (or not a number) is held at the nearest end of the table instead of reading
// past it.
int srrIndex(float srr)
{
    const float position = srr * srrIndexScale;
    if (!(position > 0.0f))
        return 0;
    if (position >= static_cast<float>(srrLastIndex))
        return srrLastIndex;
    return static_cast<int>(position);
}

// The drives' curve sign(x) * |x|^(3/4) on both channels (DspCore::signedRoot for one).
L signedRoot(L x)
{
    return negatedWhereNegative(sqrt(sqrt(abs(x * x * x))), x);
}

L drive(L x, const ChainLanes::Drive& d)
{
    return d.blend * (d.volume * signedRoot(x)) + d.dry * x;
}

// The modulated filters first to first + 2 in series; returns the last one's output. Inline, as
// the next helper: a call in the middle of the chain would cost it its registers.
inline L filterChain(EmulatorState& s, const ChainLanes& lanes, const FilterControls& controls, int first, L x)
{
    for (int k = first; k < first + 3; ++k)
        x = runModulatedFilter(s.filters[k], lanes.filters[k], x, controls);
    return x;
}

// A modulation delay on its own region, swept by the modulation-delay oscillators (sines 4 and 5)
// and the DEPTH knob's extra depth. Leaves the delayed pair in the working registers.
inline L modulationDelay(const DspCore& core, EmulatorState& s, const MemoryView& m, const Mem& region,
                         const ChainLanes::ModulationDelay& w, L dry)
{
    m.write(region.start, dry * w.inGain);

    const float sweep = w.depth + core.modDepth;
    const float delayL = w.predelay + sweep * s.sineLfos[DspCore::modLeft].output;
    const float delayR = w.predelay + sweep * s.sineLfos[DspCore::modRight].output;
    const L delayed = readInterpolated(m, region.start, delayL, delayR, s.rateRatio) * w.outGain;
    delayed.store(s.workL, s.workR);

    return w.blend * delayed + w.dry * dry;
}
} // namespace

void DspCore::processAlgorithm()
{
    if (fv == nullptr)
        return;

    EmulatorState& s = state();
    const AlgoValues& a = algoData;
    const ChainLanes& lanes = chainLanes;

    lfoRestartFade(s);
    reverbSmoothing();
    filterModulation(s);

    const MemoryView m(s);

    // Input gain, into the voice memory.
    const std::uint32_t voiceStart = memories[voiceMemory].start;
    m.write(voiceStart, L(s.inputL, s.inputR) * lanes.inGain);

    // The four voices.
    const VoiceReadScale scale(s.rateRatio);
    const L octaveDown = voiceLpf[0].process(readCrossfaded(m, voiceStart, s.sawLfos[octaveDownSaw].output, scale));
    const L fifth = voiceLpf[1].process(readCrossfaded(m, voiceStart, s.sawLfos[fifthSaw].output, scale));
    const L octaveUp = voiceLpf[2].process(readCrossfaded(m, voiceStart, s.sawLfos[octaveUpSaw].output, scale));
    const L clean = readCrossfaded(m, voiceStart, s.sawLfos[cleanSaw].output, scale);

    const L mix = lanes.octaveDownLevel * octaveDown + lanes.fifthLevel * fifth + lanes.octaveUpLevel * octaveUp
                  + lanes.cleanLevel * clean + lanes.feedbackLevel * L::load(feedback);
    mix.store(mixOut);

    const FilterControls filterControls(L::load(&s.modL), L::load(&s.tremL), s.rateRatio);
    const L filtered = filterChain(s, lanes, filterControls, 0, mix);

    const L mod1 = modulationDelay(*this, s, m, memories[mod1Memory], lanes.mod1, filtered);
    mod1.store(feedback);

    drive(mod1, lanes.drive1).store(RV_IN);

    reverbStep(s);
    const L reverb = L::load(reverbOut);

    // Sample-rate reduction: the held pair is renewed each time the phase wraps, or on every sample
    // when the step is 0.
    const int i = srrIndex(a.SRR);
    const std::uint32_t previousPhase = srrPhase;
    srrPhase += srrSteps[i];
    if (srrPhase < previousPhase || i == 0)
        reverb.store(srrHeld);
    const L reduced = lanes.srrBlend * L::load(srrHeld) + lanes.srrDry * reverb;
    reduced.store(srrOut);

    const L lastFilter = filterChain(s, lanes, filterControls, 3, reduced);

    const L driven = drive(lastFilter, lanes.drive2);
    driven.store(drive2Out);

    const L mod2 = modulationDelay(*this, s, m, memories[mod2Memory], lanes.mod2, driven);

    const L output = dcBlocker.process(outputShelf.process(mod2)) * lanes.outGain;
    output.store(s.DACL, s.DACR);

    voiceIncrements(s);
    advanceOscillators(s);
}
