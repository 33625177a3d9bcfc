#include "dsp/ControlStage.h"

#include "dsp/SineTable.h"

#include <algorithm>

namespace
{
constexpr auto relaxed = std::memory_order_relaxed;

// Below this RV-DECAY (one step of the pedal's 10-bit knob) the reverb leaves the mix.
constexpr float reverbOffThreshold = 0.0009775171f;

// Just below 1, so that RESO at 0 leaves a trace of every filter's damping word.
constexpr float resonanceOpen = 0.99999994f;

// How much faster the voices glide back than away while detune is off.
constexpr int returnSpeed = 8;

// Start phases of the octave-up and fifth voices, apart so that their crossfades never coincide.
constexpr std::uint32_t octaveUpStartPhase = 1000000001u;
constexpr std::uint32_t fifthStartPhase = 1500000001u;

// Steps written at 48 kHz: 2^20 (11.71875 Hz), 5.839348 Hz, 2^19 (5.859375 Hz) and 0.5 Hz.
constexpr float octaveUpStep = 1048576.0f;
constexpr float fifthStep = 522496.0f;
constexpr float octaveDownStep = 524288.0f;
constexpr float halfHertzStep = 44739.242f;

// A sine oscillator with both phases 0 for now; the caller sets a left phase afterwards.
void setSine(SineLfo& sine, float amplitude, float hz, float r)
{
    sine.phaseOffset = 0u;
    sine.amplitude = amplitude * twoToMinus16;
    sine.increment = phaseIncrement(hz, r);
}

void setLeftPhase(SineLfo& sine, float degrees)
{
    sine.basePhase = degreesToPhase(degrees);
    sine.phaseOffset = sine.basePhase;
}
} // namespace

ControlStage::ControlStage(SampleRateRegistry& registry) : sineWave(sineWaveTable()), modulationLpf(registry)
{
}

void ControlStage::prepare(EmulatorState& s, const AlgoValues& a)
{
    const float r = s.rateRatio;
    rateRatio = r;
    fadeStep = restartFadeStep(r);
    rateRatioRoot = std::sqrt(r);
    cleanReturnDivisor = cleanReturnDivisorFor(rateRatioRoot);
    // The record and the rates change here: nothing the stage kept still holds.
    inputsKnown = false;
    detuneFactors = {};

    modulationLpf.setFrequency(a.LFO_kLPF);

    // Oscillators. The next update replaces every rate that follows the main oscillator; the
    // choir and the reverb modulation keep the rates set here.
    SawLfo& octaveUp = s.sawLfos[octaveUpSaw];
    octaveUp.increment = static_cast<std::int32_t>(truncatedLow32(octaveUpStep / r));
    octaveUp.phaseOffset = octaveUp.basePhase = octaveUpStartPhase;
    SawLfo& fifth = s.sawLfos[fifthSaw];
    fifth.increment = static_cast<std::int32_t>(truncatedLow32(fifthStep / r));
    fifth.phaseOffset = fifth.basePhase = fifthStartPhase;
    s.sawLfos[octaveDownSaw].increment = -static_cast<std::int32_t>(truncatedLow32(octaveDownStep / r));
    s.sawLfos[cleanSaw].phaseOffset = 0u;
    s.sawLfos[cleanSaw].increment = 0;

    setSine(s.sineLfos[choirSine], a.CHOIR_DEPTH, a.CHOIR_RATE, r);

    const std::uint32_t halfHertz = truncatedLow32(halfHertzStep / r);
    for (int k : {mainLeft, mainRight})
    {
        s.triangleLfos[k].amplitude = 1.0f;
        s.triangleLfos[k].increment = halfHertz;
    }
    s.randomLfo.increment = halfHertz;
    TriangleLfo& left = s.triangleLfos[mainLeft];
    left.basePhase = degreesToPhase(a.LFO_MAIN_PHASE_L);
    left.phaseOffset = left.basePhase;
    s.triangleLfos[mainRight].basePhase = degreesToPhase(a.LFO_MAIN_PHASE_R);

    setSine(s.sineLfos[lfo2Left], a.LFO2_AMP, a.LFO2_RATE, r);
    setSine(s.sineLfos[lfo2Right], a.LFO2_AMP, a.LFO2_RATE, r);
    setLeftPhase(s.sineLfos[lfo2Left], a.LFO2_PHASE_L);
    s.sineLfos[lfo2Right].basePhase = degreesToPhase(a.LFO2_PHASE_R);

    setSine(s.sineLfos[modLeft], 1.0f, a.MOD_RATE, r);
    setSine(s.sineLfos[modRight], 1.0f, a.MOD_RATE, r);
    setLeftPhase(s.sineLfos[modLeft], a.MOD_PHASE_L);
    s.sineLfos[modRight].basePhase = degreesToPhase(a.MOD_PHASE_R);

    setSine(s.sineLfos[reverbSine0], a.RV_SIN0R, a.RV_SIN0F, r);
    setSine(s.sineLfos[reverbSine1], a.RV_SIN1R, a.RV_SIN1F, r);

    lfoMainRangeBits.store(static_cast<std::uint64_t>(floatBits(a.LFO_MAIN_MIN))
                               | static_cast<std::uint64_t>(floatBits(a.LFO_MAIN_MAX)) << 32,
                           std::memory_order_release);
    detuneGlide = 0.0f;
    for (int v = 0; v < 3; ++v)
        voiceRates[v] = nominalVoiceRates[v];
}

void ControlStage::clearHistory()
{
    modulationLpf.outL = modulationLpf.outR = 0.0f;
}

ControlStage::LfoMainRange ControlStage::lfoMainRange() const noexcept
{
    const std::uint64_t bits = lfoMainRangeBits.load(std::memory_order_acquire);
    return {bitsToFloat(static_cast<std::uint32_t>(bits)), bitsToFloat(static_cast<std::uint32_t>(bits >> 32))};
}

float ControlStage::mainOscillatorRate(const Inputs& in, const AlgoValues& a)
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

void ControlStage::compute(EmulatorState& s, const EngineInputs& in, const AlgoValues& a)
{
    const Inputs current {in.dk,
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
    lastInputs = current;
    inputsKnown = true;

    using namespace ControlCurves;
    const float dk = current.dk;
    decayTarget = (dk * decaySpan + decayFloor) * a.RV_kDK;
    volumeTarget = (1.0f - dk * volumeCut) * volumeScale * a.RV_OUT_GAIN;
    blendTarget = dk < reverbOffThreshold ? 0.0f : a.RV_BLEND;

    baseRate = mainOscillatorRate(current, a);
    float beat = current.beatFactor;
    if (beat == 0.0f)
        beat = 1.0f;
    const float rate = baseRate / beat;
    publishedRate.store(rate, relaxed);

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

    depthSamples = a.MOD_POT_DEPTH * potDepthSamples * current.depth * current.depth;

    // A whole turn (stereo 1) truncates to 2^32, whose low 32 bits put the channels back in phase.
    stereoOffset = truncatedLow32(current.stereo * wholeTurn);
    TriangleLfo& mainR = s.triangleLfos[mainRight];
    mainR.phaseOffset = mainR.basePhase + stereoOffset;
    s.sineLfos[lfo2Right].phaseOffset = s.sineLfos[lfo2Right].basePhase + stereoOffset;
    s.sineLfos[modRight].phaseOffset = s.sineLfos[modRight].basePhase + stereoOffset;

    // Each of the RESO-controlled filters takes its own damping word; filters 4 and 5 keep the
    // word the preparation copied.
    const float j = resonanceOpen - current.reso;
    const float words[dampedFilterCount] = {a.F0_Q, a.F1_Q, a.F2_Q, a.F3_Q};
    for (int k = 0; k < dampedFilterCount; ++k)
        dampingWords[k] = words[k] + (1.0f - words[k]) * j;
}

void ControlStage::stepDetune(EmulatorState& s, const EngineInputs& in)
{
    SawLfo& clean = s.sawLfos[cleanSaw];
    const bool detuneOn = in.detuneOn.load(relaxed);

    DetuneFactors& f = detuneFactors;
    const float detune = in.detune;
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
