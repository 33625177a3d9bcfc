#include "dsp/DspCore.h"

#include "dsp/MemoryPairs.h"

namespace
{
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

float drive(float x, float blend, float volume)
{
    return blend * (volume * DspCore::signedRoot(x)) + (1.0f - blend) * x;
}

// Filters first, first + 1 and first + 2 in series on the pair; returns the last one's output.
FloatPair filterChain(DspCore& core, EmulatorState& s, int first, float inL, float inR)
{
    for (int k = first; k < first + 3; ++k)
    {
        s.filters[k].inL = inL;
        s.filters[k].inR = inR;
        core.filterTick(s, k);
        inL = s.filters[k].outL;
        inR = s.filters[k].outR;
    }
    return {inL, inR};
}

struct ModulationDelayWords
{
    std::int32_t predelay;
    std::int32_t depth;
    float blend;
    float inGain;
    float outGain;
};

// A modulation delay on its own region, swept by the modulation-delay oscillators (sines 4 and 5)
// and the DEPTH knob's extra depth.
FloatPair modulationDelay(DspCore& core, EmulatorState& s, const Mem& region, const ModulationDelayWords& w,
                          FloatPair dry)
{
    s.workL = dry.left * w.inGain;
    s.workR = dry.right * w.inGain;
    writePair(s, region.start, s.workL, s.workR);

    const float sweep = static_cast<float>(w.depth) + core.modDepth;
    const float delayL = static_cast<float>(w.predelay) + sweep * s.sineLfos[DspCore::modLeft].output;
    const float delayR = static_cast<float>(w.predelay) + sweep * s.sineLfos[DspCore::modRight].output;
    core.readDelay(s, region.start, delayL, delayR);
    s.workL = s.workL * w.outGain;
    s.workR = s.workR * w.outGain;

    return {w.blend * s.workL + (1.0f - w.blend) * dry.left, w.blend * s.workR + (1.0f - w.blend) * dry.right};
}
} // namespace

void DspCore::processAlgorithm()
{
    if (fv == nullptr)
        return;

    EmulatorState& s = state();
    const AlgoValues& a = algoData;

    lfoRestartFade(s);
    reverbSmoothing();
    filterModulation(s);

    // Input gain, into the voice memory.
    s.workL = s.inputL * a.IN_GAIN;
    s.workR = s.inputR * a.IN_GAIN;
    const std::uint32_t voiceStart = memories[voiceMemory].start;
    writePair(s, voiceStart, s.workL, s.workR);

    // The four voices; the clean one stays in the work pair.
    readDelayCrossfaded(s, voiceStart, s.sawLfos[octaveDownSaw].output);
    voiceLpf[0].process(s.workL, s.workR);
    readDelayCrossfaded(s, voiceStart, s.sawLfos[fifthSaw].output);
    voiceLpf[1].process(s.workL, s.workR);
    readDelayCrossfaded(s, voiceStart, s.sawLfos[octaveUpSaw].output);
    voiceLpf[2].process(s.workL, s.workR);
    readDelayCrossfaded(s, voiceStart, s.sawLfos[cleanSaw].output);

    mixOut[0] = a.MIX_OCTDN_VOL * voiceLpf[0].outL + a.MIX_QUINT_VOL * voiceLpf[1].outL
                + a.MIX_OCT_VOL * voiceLpf[2].outL + a.MIX_CLEAN_VOL * s.workL
                + a.feedback_f0_f1_f2_mod1 * feedback[0];
    mixOut[1] = a.MIX_OCTDN_VOL * voiceLpf[0].outR + a.MIX_QUINT_VOL * voiceLpf[1].outR
                + a.MIX_OCT_VOL * voiceLpf[2].outR + a.MIX_CLEAN_VOL * s.workR
                + a.feedback_f0_f1_f2_mod1 * feedback[1];

    const FloatPair filtered = filterChain(*this, s, 0, mixOut[0], mixOut[1]);

    const FloatPair mod1 = modulationDelay(
        *this, s, memories[mod1Memory],
        {a.MOD1_PREDELAY, a.MOD1_DEPTH, a.MOD1_BLEND, a.MOD1_IN_GAIN, a.MOD1_OUT_GAIN}, filtered);
    feedback[0] = mod1.left;
    feedback[1] = mod1.right;

    RV_IN[0] = drive(mod1.left, a.DRIVE1_BLEND, a.DRIVE1_VOL);
    RV_IN[1] = drive(mod1.right, a.DRIVE1_BLEND, a.DRIVE1_VOL);

    reverbStep(s);

    // Sample-rate reduction: the held pair is renewed each time the phase wraps, or on every sample
    // when the step is 0.
    const int i = srrIndex(a.SRR);
    const std::uint32_t previousPhase = srrPhase;
    srrPhase += srrSteps[i];
    if (srrPhase < previousPhase || i == 0)
    {
        srrHeld[0] = reverbOut[0];
        srrHeld[1] = reverbOut[1];
    }
    srrOut[0] = a.SRR_BLEND * srrHeld[0] + (1.0f - a.SRR_BLEND) * reverbOut[0];
    srrOut[1] = a.SRR_BLEND * srrHeld[1] + (1.0f - a.SRR_BLEND) * reverbOut[1];

    const FloatPair lastFilter = filterChain(*this, s, 3, srrOut[0], srrOut[1]);

    drive2Out[0] = drive(lastFilter.left, a.DRIVE2_BLEND, a.DRIVE2_VOL);
    drive2Out[1] = drive(lastFilter.right, a.DRIVE2_BLEND, a.DRIVE2_VOL);

    const FloatPair mod2 = modulationDelay(
        *this, s, memories[mod2Memory],
        {a.MOD2_PREDELAY, a.MOD2_DEPTH, a.MOD2_BLEND, a.MOD2_IN_GAIN, a.MOD2_OUT_GAIN},
        {drive2Out[0], drive2Out[1]});

    outputShelf.process(mod2.left, mod2.right);
    dcBlocker.process(outputShelf.outL, outputShelf.outR);
    s.DACL = dcBlocker.outL * a.OUT_GAIN;
    s.DACR = dcBlocker.outR * a.OUT_GAIN;

    voiceIncrements(s);
    advanceOscillators(s);
}
