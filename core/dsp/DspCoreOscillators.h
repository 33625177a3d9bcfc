/*
 * Advances the phases, the held random value and the restart fade within a sample. The fade is one
 * ramp steered by resetLfoRequest: down while it is set, up to 1 after the ramp itself has cleared
 * it. The wave arithmetic sits in step functions that take a single oscillator, while the choice
 * of LFO3's wave is made here.
 */
#pragma once

// The oscillators' steps of a sample, inline: the signal chain runs them at its start and end.
// Included by DspCore.h.

#include "dsp/OscillatorSteps.h"
#include "dsp/RandomWord.h"

inline void DspCore::lfoRestartFade(EmulatorState& s)
{
    const float step = fadeStep;
    if (resetLfoRequest.load(std::memory_order_relaxed))
    {
        // A request that arrives during the fade-in turns the ramp round from its present level,
        // so the gain never jumps.
        lfoFadeLevel -= step;
        if (lfoFadeLevel < 0.0f)
        {
            // Silent now: restart the faded oscillators and LFO3 from their phases.
            lfoFadeLevel = 0.0f;
            // Requests repeated during the fade-out merge into this one restart, since the flag is
            // cleared only at the bottom.
            resetLfoRequest.store(false, std::memory_order_relaxed);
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
        lfoFadeLevel += step;
        if (lfoFadeLevel > 1.0f)
            lfoFadeLevel = 1.0f;
    }

    const float level = lfoFadeLevel;
    s.triangleLfos[mainLeft].gain = level;
    s.triangleLfos[mainRight].gain = level;
    for (int k = lfo2Left; k <= choirSine; ++k)
        s.sineLfos[k].gain = level;
}

inline void DspCore::advanceOscillators(EmulatorState& s)
{
    stepSaw(s.sawLfos[octaveUpSaw]);
    stepSaw(s.sawLfos[fifthSaw]);
    stepSaw(s.sawLfos[octaveDownSaw]);
    stepSaw(s.sawLfos[cleanSaw]);
    lfo3Step(s);
    for (int k = reverbSine0; k <= choirSine; ++k)
        stepSine(s.sineLfos[k], sineWave);
    stepTriangle(s.triangleLfos[mainLeft]);
    stepTriangle(s.triangleLfos[mainRight]);
}

inline void DspCore::sawStep(EmulatorState& s, int k)
{
    stepSaw(s.sawLfos[k]);
}

inline void DspCore::lfo3Step(EmulatorState& s)
{
    SawLfo& left = s.sawLfos[lfo3Left];
    SawLfo& right = s.sawLfos[lfo3Right];
    // Only the chosen wave advances; the other keeps its phase and goes on from there when
    // LFO3_WAVE changes.
    if (algoData.LFO3_WAVE == 0)
    {
        stepUnitSaw(left);
        stepUnitSaw(right);
        return;
    }

    RandomLfo& random = s.randomLfo;
    random.previousPhase = random.phase;
    random.phase += random.increment;
    if (random.previousPhase > random.phase)
    {
        // One draw serves both channels and is held until the next wrap, so the random wave has no
        // stereo offset.
        random.held = nextRandomWord(s.randomState);
        random.output = static_cast<float>(random.held) * twoToMinus32;
    }
    left.unitOutput = random.output;
    right.unitOutput = random.output;
}

inline void DspCore::lfoStep(EmulatorState& s, int k)
{
    stepSine(s.sineLfos[k], sineWave);
}

inline void DspCore::triangleStep(EmulatorState& s, int k)
{
    stepTriangle(s.triangleLfos[k]);
}
