#include "dsp/DspCore.h"

#include "dsp/ControlCurves.h"
#include "dsp/FloatBits.h"
#include "dsp/PhaseArithmetic.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr auto relaxed = std::memory_order_relaxed;

// Below this RV-DECAY (one step of the pedal's 10-bit knob) the reverb leaves the mix.
constexpr float reverbOffThreshold = 0.0009775171f;

// Just below 1, so that RESO at 0 leaves a trace of every filter's damping word.
constexpr float resonanceOpen = 0.99999994f;

// How much faster the voices glide back than away while detune is off.
constexpr int returnSpeed = 8;

} // namespace

float DspCore::mainOscillatorRate(const ControlInputs& in, const AlgoValues& a)
{
    switch (in.clockSource)
    {
        case clockManual:
        {
            const float t = in.time;
            return t * t * t * a.LFO_MAIN_MAX + a.LFO_MAIN_MIN;
        }
        case clockTap:
            return in.scaleFactor * in.tapRate;
        default:
            return static_cast<float>(in.hostTempo) * in.scaleFactor / ControlCurves::secondsPerMinute;
    }
}

void DspCore::computeControls()
{
    EmulatorState& s = state();
    const EngineInputs& in = *inputs;
    const AlgoValues& a = algoData;

    const ControlInputs current {in.dk,
                                 in.time,
                                 in.depth,
                                 in.reso,
                                 in.stereo,
                                 in.clockSource.load(relaxed),
                                 in.beatFactor.load(relaxed),
                                 in.scaleFactor.load(relaxed),
                                 in.tapRate.load(relaxed),
                                 s.rateRatio,
                                 in.hostTempo.load(relaxed)};
    lastControlInputs = current;
    controlInputsKnown = true;

    using namespace ControlCurves;
    const float dk = current.dk;
    K_DECAY = (dk * decaySpan + decayFloor) * a.RV_kDK;
    K_VOL = (1.0f - dk * volumeCut) * volumeScale * a.RV_OUT_GAIN;
    RV_BC = dk < reverbOffThreshold ? 0.0f : a.RV_BLEND;

    baseRate = mainOscillatorRate(current, a);
    float beat = current.beatFactor;
    if (beat == 0.0f)
        beat = 1.0f;
    const float rate = baseRate / beat;
    lfoRate.store(rate, relaxed);

    const float r = s.rateRatio;
    const std::uint32_t mainStep = phaseIncrement(rate, r);
    const std::uint32_t lfo2Step = phaseIncrement(a.LFO2_FSCALE * rate + a.LFO2_RATE, r);
    const std::uint32_t modStep = phaseIncrement(a.MOD_FSCALE * rate + a.MOD_RATE, r);
    const std::uint32_t lfo3Step = phaseIncrement(a.LFO3_FSCALE * rate, r);
    s.triangleLfos[mainLeft].increment = mainStep;
    s.triangleLfos[mainRight].increment = mainStep;
    s.sineLfos[lfo2Left].increment = lfo2Step;
    s.sineLfos[lfo2Right].increment = lfo2Step;
    s.sineLfos[modLeft].increment = modStep;
    s.sineLfos[modRight].increment = modStep;
    s.sawLfos[lfo3Left].increment = static_cast<std::int32_t>(lfo3Step);
    s.sawLfos[lfo3Right].increment = static_cast<std::int32_t>(lfo3Step);
    s.randomLfo.increment = lfo3Step;

    modDepth = a.MOD_POT_DEPTH * potDepthSamples * current.depth * current.depth;

    // A whole turn (stereo 1) truncates to 2^32, whose low 32 bits put the channels back in phase.
    stereoOffset = truncatedLow32(current.stereo * wholeTurn);
    TriangleLfo& mainR = s.triangleLfos[mainRight];
    mainR.phaseOffset = mainR.basePhase + stereoOffset;
    s.sineLfos[lfo2Right].phaseOffset = s.sineLfos[lfo2Right].basePhase + stereoOffset;
    s.sineLfos[modRight].phaseOffset = s.sineLfos[modRight].basePhase + stereoOffset;

    // Each of the RESO-controlled filters takes its own damping word; filters 4 and 5 keep the
    // word the preparation copied.
    const float j = resonanceOpen - current.reso;
    const float words[4] = {a.F0_Q, a.F1_Q, a.F2_Q, a.F3_Q};
    for (int k = 0; k < 4; ++k)
    {
        s.filters[k].Q = words[k] + (1.0f - words[k]) * j;
        chainLanes.filters[k].q = StereoLanes::both(s.filters[k].Q);
    }
}

void DspCore::stepDetune()
{
    EmulatorState& s = state();
    SawLfo& clean = s.sawLfos[cleanSaw];
    const bool detuneOn = inputs->detuneOn.load(relaxed);

    DetuneFactors& f = detuneFactors;
    const float detune = inputs->detune;
    if (!sameBits(detune, f.detune))
    {
        using namespace ControlCurves;
        const float g = (detune - detuneCentre) / centsPerSemitone / semitonesPerOctave;
        f.a = 1.0f - g / rateRatio;
        f.c = 1.0f - g / rateRatioRoot;
        f.h = (1.0f - f.c) * glideScale / rateRatioRoot;
        f.detune = detune;
        f.settled = false;
    }
    const float a = f.a;
    const float c = f.c;
    const float h = f.h;

    const float before[4] = {voiceRates[0], voiceRates[1], voiceRates[2], detuneGlide};
    const std::uint32_t accumulatorBefore = clean.accumulator;

    if (detuneOn)
    {
        for (float& rate : voiceRates)
            rate = rate / a;
        detuneGlide += h;
    }
    else
    {
        for (int i = 0; i < returnSpeed; ++i)
            detuneGlide -= h;
        for (float& rate : voiceRates)
            for (int i = 0; i < returnSpeed; ++i)
                rate *= a;
        clean.accumulator = truncatedLow32(static_cast<float>(clean.accumulator) / cleanReturnDivisor);
    }

    // The glide keeps the sign of the detune direction: it never crosses 0 on its way back.
    if (c > 1.0f)
    {
        if (!(detuneGlide < 0.0f))
            detuneGlide = 0.0f;
    }
    else if (!(detuneGlide > 0.0f))
    {
        detuneGlide = 0.0f;
    }

    // A voice glides only away from its nominal rate while detune is on and stops there on its
    // way back. Held on, it stops at the bound above, or, toward unison, at a small share of its
    // nominal rate: shrinking further would end in subnormal numbers that the way back could no
    // longer multiply up, leaving the voice stuck at unison.
    const float* nominal = nominalVoiceRates;
    if (a > 1.0f)
    {
        voiceRates[0] = std::clamp(voiceRates[0], nominal[0] * unisonShare, nominal[0]);
        voiceRates[1] = std::clamp(voiceRates[1], nominal[1] * unisonShare, nominal[1]);
        voiceRates[2] = std::clamp(voiceRates[2], nominal[2], nominal[2] * unisonShare);
    }
    else
    {
        voiceRates[0] = std::clamp(voiceRates[0], nominal[0], maxVoiceRate);
        voiceRates[1] = std::clamp(voiceRates[1], nominal[1], maxVoiceRate);
        voiceRates[2] = std::clamp(voiceRates[2], -maxVoiceRate, nominal[2]);
    }
    detuneGlide = std::clamp(detuneGlide, -maxVoiceRate, maxVoiceRate);

    // Off, and nothing moved: the same inputs will leave everything as it is next time too.
    f.settled = !detuneOn && sameBits(voiceRates[0], before[0]) && sameBits(voiceRates[1], before[1])
                && sameBits(voiceRates[2], before[2]) && sameBits(detuneGlide, before[3])
                && clean.accumulator == accumulatorBefore;
    f.rates[0] = voiceRates[0];
    f.rates[1] = voiceRates[1];
    f.rates[2] = voiceRates[2];
    f.glide = detuneGlide;
    f.cleanAccumulator = clean.accumulator;

    clean.increment = static_cast<std::int32_t>(phaseIncrement(detuneGlide, s.rateRatio));
}
