#pragma once

#include "dsp/AlgoData.h"
#include "dsp/ControlCurves.h"
#include "dsp/EmulatorState.h"
#include "dsp/EngineInputs.h"
#include "dsp/FloatBits.h"
#include "dsp/OnePoleFilters.h"
#include "dsp/OscillatorRoles.h"
#include "dsp/OscillatorSteps.h"
#include "dsp/PhaseArithmetic.h"
#include "dsp/StereoLanes.h"

#include <atomic>
#include <cmath>
#include <cstdint>
#include <limits>

class SampleRateRegistry;

// The control stage: the clock sources and the main oscillator's rate, the oscillators (their
// rates, phases, stereo offset, steps and the restart fade), detune and the filter modulation
// signal. It turns the knobs, the clock and the running record into what the signal chain reads:
// the oscillators' outputs in the state, the filter modulation pair, the voices' increments and a
// few numbers through the accessors below. The oscillator records live in the state beside the rest
// of the engine's per-sample values; everything else it keeps to itself.
//
// Per sample the chain calls update and updateDetune before the signal chain, restartFade and
// filterModulation at its start, voiceIncrements and advanceOscillators at the end of its first
// half. The per-sample steps are inline and take the inputs and the record by reference from the
// chain, so the chain keeps its working values in registers across them.
class ControlStage : public OscillatorRoles
{
public:
    // Rates of the octave-up, fifth and octave-down voices in Hz: a voice's pitch ratio is
    // 1 + rate / 11.71875.
    static constexpr float nominalVoiceRates[3] = {11.71875f, 5.839348f, -5.859375f};

    // Bound of every voice rate and of the clean voice's glide while detune is held on. At
    // 187.5 Hz a voice's sweep cycle is 256 samples at 48 kHz, as short as the crossfade of its
    // reader, so nothing musical lies beyond; the bound keeps every rate and increment finite.
    static constexpr float maxVoiceRate = 187.5f;
    // Toward unison a voice rate stops at this share of its nominal rate (a pitch 0.4 cent from
    // unison for the octave up).
    static constexpr float unisonShare = 1.0f / 4096.0f;

    // A restart fades out and back in over 240 samples each at 48 kHz (5 ms at any rate); the step
    // per sample is taken at preparation.
    static float restartFadeStep(float rateRatio) { return 1.0f / (rateRatio * 240.0f); }

    // The modulation low-pass registers with the engine's rate clients where this stage is
    // declared in it.
    explicit ControlStage(SampleRateRegistry& registry);
    ControlStage(const ControlStage&) = delete;
    ControlStage& operator=(const ControlStage&) = delete;

    // Takes the record and the rate (the state's rateRatio, already set): the oscillators' rates,
    // amplitudes and phases, the modulation low-pass, the detune and fade steps. Voice rates and
    // glide go back to nominal; the accumulators keep their phases. Forgets the inputs it last
    // computed from and publishes the record's main-oscillator range. Allocates nothing.
    void prepare(EmulatorState& s, const AlgoValues& a);

    // Forgets the modulation low-pass's state.
    void clearHistory();

    // The clock, the knobs and the rates into the oscillators' increments, the stereo offset, the
    // reverb's targets, the modulation depth and the damping words. Most samples leave the inputs
    // as they were, and then it returns false at once; true when it computed.
    bool update(EmulatorState& s, const EngineInputs& in, const AlgoValues& a)
    {
        if (inputsUnchanged(s, in))
            return false;
        compute(s, in, a);
        return true;
    }

    // One step of detune's glide: the voice rates, the clean voice's glide and, while detune is
    // off, its way back to unison. Returns at once once settled.
    void updateDetune(EmulatorState& s, const EngineInputs& in)
    {
        if (!detuneSettled(s, in))
            stepDetune(s, in);
    }

    // The signal chain's steps, in its order.
    void restartFade(EmulatorState& s);
    void filterModulation(EmulatorState& s, const EngineInputs& in, const AlgoValues& a);
    void voiceIncrements(EmulatorState& s, const AlgoValues& a);
    // Saws 0, 1, 2 and 5; LFO3; sines 0 to 6; triangles 0 and 1: the oscillators' advance at the
    // end of a sample.
    void advanceOscillators(EmulatorState& s, const AlgoValues& a);

    // What the chain reads after update: the reverb's targets (output gain, decay, blend), the
    // samples at 48 kHz the DEPTH knob adds to both modulation delays, and the RESO-controlled
    // filters' damping words (filters 0 to 3).
    float reverbVolume() const { return volumeTarget; }
    float reverbDecay() const { return decayTarget; }
    float reverbBlend() const { return blendTarget; }
    float modDepth() const { return depthSamples; }
    static constexpr int dampedFilterCount = 4;
    float dampingWord(int k) const { return dampingWords[k]; }

    // Any thread. LFO_MAIN_MIN and LFO_MAIN_MAX of the running record, for the TIME parameter's
    // text conversions, which a host may ask for while the audio thread prepares another
    // algorithm. Published as one word, so a reader never pairs one record's minimum with
    // another's maximum.
    struct LfoMainRange
    {
        float min = 0.0f;
        float max = 0.0f;
    };
    LfoMainRange lfoMainRange() const noexcept;
    // Any thread. The main oscillator's rate after the beat factor, Hz; the editor shows it as a
    // tempo.
    float lfoRate() const noexcept { return publishedRate.load(std::memory_order_relaxed); }
    // Any thread. Asks for the oscillators to fade out, restart from their phases and fade back
    // in; pending until the fade has restarted them.
    void requestRestart() noexcept { restartRequest.store(true, std::memory_order_relaxed); }
    bool restartPending() const noexcept { return restartRequest.load(std::memory_order_relaxed); }

    // What a test may look at: the main oscillator's rate before the beat factor, the right
    // channel's phase after the left, the restart fade's level, the voice rates, the clean
    // voice's glide and the modulation low-pass.
    struct Probe
    {
        float baseRate;
        std::uint32_t stereoOffset;
        float fadeLevel;
        const float* voiceRates;
        float detuneGlide;
        const Lpf1& modulationLowPass;
    };
    Probe probe() const { return {baseRate, stereoOffset, fadeLevel, voiceRates, detuneGlide, modulationLpf}; }

private:
    // What the stage last computed its results from. Its results are a function of these alone
    // (and of what a preparation fixes), so while they stay the same bits the results left in
    // place are the ones it would compute again. A preparation forgets them.
    struct Inputs
    {
        float dk, time, depth, reso, stereo;
        std::int32_t clockSource;
        float beatFactor, scaleFactor, tapRate, rateRatio;
        double hostTempo;
    };
    static float mainOscillatorRate(const Inputs& in, const AlgoValues& a);
    bool inputsUnchanged(const EmulatorState& s, const EngineInputs& in) const;
    void compute(EmulatorState& s, const EngineInputs& in, const AlgoValues& a);

    // The detune stage's last factors and, while detune is off, the values it settled on: once a
    // sample leaves rates, glide and clean accumulator unchanged, the next with the same inputs
    // does too, and the stage has nothing to do.
    struct DetuneFactors
    {
        float detune = std::numeric_limits<float>::quiet_NaN();
        float a = 1.0f, c = 1.0f, h = 0.0f;
        bool settled = false;
        float rates[3] {};
        float glide = 0.0f;
        std::uint32_t cleanAccumulator = 0;
    };
    bool detuneSettled(const EmulatorState& s, const EngineInputs& in) const;
    void stepDetune(EmulatorState& s, const EngineInputs& in);

    // While detune is off the clean voice's accumulator is divided by this every sample.
    static float cleanReturnDivisorFor(float root) { return ControlCurves::cleanReturn / root + 1.0f; }

    // Taken at construction, so the table is built on the thread that builds the engine and never
    // in the middle of a sample.
    const float* sineWave;
    Lpf1 modulationLpf;

    Inputs lastInputs {};
    bool inputsKnown = false;
    float baseRate = 0.0f; // main oscillator rate before the beat factor, Hz
    std::uint32_t stereoOffset = 0;
    float volumeTarget = 0.0f;
    float decayTarget = 0.0f;
    float blendTarget = 0.0f;
    float depthSamples = 0.0f;
    float dampingWords[dampedFilterCount] {};

    DetuneFactors detuneFactors;
    float voiceRates[3] = {nominalVoiceRates[0], nominalVoiceRates[1], nominalVoiceRates[2]};
    float detuneGlide = 0.0f; // sweep rate of the clean voice, Hz

    float fadeLevel = 1.0f;

    // Values that depend only on what a preparation fixes, taken there once instead of per sample.
    float rateRatio = 1.0f;
    float rateRatioRoot = 1.0f;
    float fadeStep = restartFadeStep(1.0f);
    float cleanReturnDivisor = cleanReturnDivisorFor(1.0f);

    std::atomic<std::uint64_t> lfoMainRangeBits {0};
    std::atomic<float> publishedRate {0.0f};
    std::atomic<bool> restartRequest {false};
};

// The checks whether the control and detune stages have anything to do are inline: most samples
// they have not, and a call to find that out would cost more than the check.

inline bool ControlStage::inputsUnchanged(const EmulatorState& s, const EngineInputs& in) const
{
    constexpr auto relaxed = std::memory_order_relaxed;
    const Inputs& last = lastInputs;
    return inputsKnown && sameBits(in.dk, last.dk) && sameBits(in.time, last.time) && sameBits(in.depth, last.depth)
           && sameBits(in.reso, last.reso) && sameBits(in.stereo, last.stereo)
           && in.clockSource.load(relaxed) == last.clockSource
           && sameBits(in.beatFactor.load(relaxed), last.beatFactor)
           && sameBits(in.scaleFactor.load(relaxed), last.scaleFactor)
           && sameBits(in.tapRate.load(relaxed), last.tapRate) && sameBits(s.rateRatio, last.rateRatio)
           && sameBits(in.hostTempo.load(relaxed), last.hostTempo);
}

// Settled and still off, with the same detune: the voice rates, the glide, the clean voice's
// accumulator and its increment are what the detune step would leave again.
inline bool ControlStage::detuneSettled(const EmulatorState& s, const EngineInputs& in) const
{
    const DetuneFactors& f = detuneFactors;
    return f.settled && !in.detuneOn.load(std::memory_order_relaxed) && sameBits(in.detune, f.detune)
           && sameBits(detuneGlide, f.glide) && s.sawLfos[cleanSaw].accumulator == f.cleanAccumulator
           && sameBits(voiceRates[0], f.rates[0]) && sameBits(voiceRates[1], f.rates[1])
           && sameBits(voiceRates[2], f.rates[2]);
}

inline void ControlStage::restartFade(EmulatorState& s)
{
    const float step = fadeStep;
    if (restartRequest.load(std::memory_order_relaxed))
    {
        fadeLevel -= step;
        if (fadeLevel < 0.0f)
        {
            // Silent now: restart the faded oscillators and LFO3 from their phases.
            fadeLevel = 0.0f;
            restartRequest.store(false, std::memory_order_relaxed);
            s.triangleLfos[mainLeft].accumulator = 0u;
            s.triangleLfos[mainRight].accumulator = 0u;
            for (int k = lfo2Left; k <= choirSine; ++k)
                s.sineLfos[k].accumulator = 0u;
            s.sawLfos[lfo3Left].accumulator = 0u;
            s.sawLfos[lfo3Right].accumulator = 0u;
        }
    }
    else
    {
        fadeLevel += step;
        if (fadeLevel > 1.0f)
            fadeLevel = 1.0f;
    }

    const float level = fadeLevel;
    s.triangleLfos[mainLeft].gain = level;
    s.triangleLfos[mainRight].gain = level;
    for (int k = lfo2Left; k <= choirSine; ++k)
        s.sineLfos[k].gain = level;
}

inline void ControlStage::filterModulation(EmulatorState& s, const EngineInputs& in, const AlgoValues& a)
{
    using L = StereoLanes;
    const float freq = in.freq;
    const L offset = L::both(std::sqrt(freq * freq * freq));

    // The main triangle plus LFO2, weighted by LFO3, centred, scaled and limited to 0 to 1, then
    // scaled by DEPTH and lifted by the FREQ offset.
    const L triangle(s.triangleLfos[mainLeft].output, s.triangleLfos[mainRight].output);
    const L lfo2(s.sineLfos[lfo2Left].output, s.sineLfos[lfo2Right].output);
    const L lfo3(s.sawLfos[lfo3Left].unitOutput, s.sawLfos[lfo3Right].unitOutput);
    L m = (triangle + lfo2) * (L::both(a.LFO3_AMP) * lfo3 + L::both(a.LFO3_AMP_BIAS));
    m = (m - L::both(0.5f)) * L::both(a.LFO_ASCALE);
    m = loweredTo(raisedTo(m, L::both(-0.5f)), L::both(0.5f)) + L::both(0.5f);
    m = m * L::both(in.depth) + offset;

    const L modulation = modulationLpf.process(m);
    // Each pair as one store, so that the filters' load of the pair takes it straight from the
    // store instead of waiting for two stores to reach the cache.
    modulation.store(&s.modL);
    (modulation - offset).store(&s.tremL);
}

inline void ControlStage::voiceIncrements(EmulatorState& s, const AlgoValues& a)
{
    // The choir swings the three shifted voices by +-CHOIR_DEPTH/2 around their rates.
    const float k = s.sineLfos[choirSine].output + 1.0f - a.CHOIR_DEPTH * 0.5f;
    for (int v = 0; v < 3; ++v)
        s.sawLfos[v].increment = static_cast<std::int32_t>(phaseIncrement(k * voiceRates[v], s.rateRatio));
}

inline void ControlStage::advanceOscillators(EmulatorState& s, const AlgoValues& a)
{
    stepSaw(s.sawLfos[octaveUpSaw]);
    stepSaw(s.sawLfos[fifthSaw]);
    stepSaw(s.sawLfos[octaveDownSaw]);
    stepSaw(s.sawLfos[cleanSaw]);
    stepLfo3(s.sawLfos[lfo3Left], s.sawLfos[lfo3Right], s.randomLfo, s.randomState, a.LFO3_WAVE != 0);
    for (int k = reverbSine0; k <= choirSine; ++k)
        stepSine(s.sineLfos[k], sineWave);
    stepTriangle(s.triangleLfos[mainLeft]);
    stepTriangle(s.triangleLfos[mainRight]);
}
