/*
 * Steps the oscillators by one sample and ramps the gain that hides an LFO restart. Phases are
 * 32-bit counters with a full turn of 2^32, so they wrap by plain overflow. The sine and triangle
 * steps multiply in the gain that lfoRestartFade sets, so a new level takes effect at their next
 * step.
 */
#include "dsp/DspCore.h"

#include "dsp/PhaseArithmetic.h"
#include "dsp/RandomWord.h"
#include "dsp/SineTable.h"

namespace
{
constexpr auto relaxed = std::memory_order_relaxed;

// A restart fades out and back in over 240 samples each at 48 kHz (5 ms at any rate).
constexpr float restartFadeSamples = 240.0f;

constexpr std::uint32_t halfTurn = 0x80000000u;
} // namespace

void DspCore::lfoRestartFade(EmulatorState& s)
{
    // At 48 kHz the ratio is 1 and the step 1/240; at 96 kHz it is 2 and the step 1/480, again 5
    // ms.
    const float step = 1.0f / (rateRatio * restartFadeSamples);
    if (resetLfoRequest.load(relaxed))
    {
        lfoFadeLevel -= step;
        if (lfoFadeLevel < 0.0f)
        {
            // Silent now: restart the faded oscillators and LFO3 from their phases.
            lfoFadeLevel = 0.0f;
            resetLfoRequest.store(false, relaxed);
            s.triangleLfos[mainLeft].accumulator = 0u;
            s.triangleLfos[mainRight].accumulator = 0u;
            for (int k = lfo2Left; k <= choirSine; ++k)
                s.sineLfos[k].accumulator = 0u;
            // LFO3 gets no fade gain of its own. Its jump stays unheard because it only weights
            // the sum of triangle and LFO2, which are at zero gain here.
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

    s.triangleLfos[mainLeft].gain = lfoFadeLevel;
    s.triangleLfos[mainRight].gain = lfoFadeLevel;
    for (int k = lfo2Left; k <= choirSine; ++k)
        s.sineLfos[k].gain = lfoFadeLevel;
}

void DspCore::advanceOscillators(EmulatorState& s)
{
    for (int k : {octaveUpSaw, fifthSaw, octaveDownSaw, cleanSaw})
        sawStep(s, k);
    lfo3Step(s);
    for (int k = reverbSine0; k <= choirSine; ++k)
        lfoStep(s, k);
    triangleStep(s, mainLeft);
    triangleStep(s, mainRight);
}

void DspCore::sawStep(EmulatorState& s, int k)
{
    SawLfo& saw = s.sawLfos[k];
    saw.accumulator -= static_cast<std::uint32_t>(saw.increment);
    // The phase maps to 0 up to 4096: half a turn, 0x80000000, gives 2048 at gain 1.
    saw.output = static_cast<float>(saw.phaseOffset + saw.accumulator) * twoToMinus20 * saw.gain;
}

void DspCore::lfo3Step(EmulatorState& s)
{
    SawLfo& left = s.sawLfos[lfo3Left];
    SawLfo& right = s.sawLfos[lfo3Right];
    if (algoData.LFO3_WAVE == 0)
    {
        // A falling saw; LFO3's phases and the stereo offset do not reach it.
        for (SawLfo* saw : {&left, &right})
        {
            saw->accumulator -= static_cast<std::uint32_t>(saw->increment);
            saw->unitOutput = static_cast<float>(saw->accumulator) * twoToMinus32;
        }
        return;
    }

    RandomLfo& random = s.randomLfo;
    random.previousPhase = random.phase;
    random.phase += random.increment;
    // The sum is smaller than before only when the phase wrapped: 0xF0000000 + 0x20000000 gives
    // 0x10000000, and a new value is drawn.
    if (random.previousPhase > random.phase)
    {
        random.held = nextRandomWord(s.randomState);
        random.output = static_cast<float>(random.held) * twoToMinus32;
    }
    left.unitOutput = random.output;
    right.unitOutput = random.output;
}

void DspCore::lfoStep(EmulatorState& s, int k)
{
    SineLfo& sine = s.sineLfos[k];
    sine.accumulator += sine.increment;
    // The top 16 bits of the phase pick the table position, so a quarter turn, 0x40000000, becomes
    // 0x4000.
    const std::uint32_t n = (sine.phaseOffset + sine.accumulator) >> 16;
    sine.output = static_cast<float>(sineFromQuarter(sineTable, n)) * sine.amplitude * sine.gain;
}

void DspCore::triangleStep(EmulatorState& s, int k)
{
    TriangleLfo& triangle = s.triangleLfos[k];
    triangle.accumulator += triangle.increment;
    triangle.phase = triangle.phaseOffset + triangle.accumulator;
    // The complement folds the second half back without a step: 0x7FFFFFFF is followed by
    // 0x80000000, which also gives 0x7FFFFFFF, and 0xFFFFFFFF gives 0.
    const std::uint32_t t = triangle.phase < halfTurn ? triangle.phase : ~triangle.phase;
    const float raw = static_cast<float>(t);
    triangle.rawTriangle.store(raw, relaxed);
    triangle.output = raw * triangle.amplitude * twoToMinus31 * triangle.gain;
}
