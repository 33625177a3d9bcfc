#pragma once

#include "dsp/AlgoData.h"
#include "dsp/FixedArray.h"
#include "dsp/ForceInline.h"
#include "dsp/StereoLanes.h"

#include <cstdint>

// The sample-rate reduction: a 32-bit phase advances by the record's step every sample, and each
// time it wraps the pair passing through is held; the output blends the held pair with the
// current one. The step comes from a table of semitones below the engine's rate, picked by the
// record's SRR.
class SampleRateReduction
{
public:
    static constexpr int stepCount = 49;

    // Phase steps at 48 kHz: entry j makes a 32-bit phase wrap 48000 * 2^(-j/12) times per
    // second. Entry 36 is one below 2^29 in the pedal's table.
    static constexpr std::uint32_t steps48k[stepCount] = {
        0u,          4053909304u, 3826380858u, 3611622602u, 3408917801u, 3217589947u, 3037000499u,
        2866546759u, 2705659852u, 2553802833u, 2410468894u, 2275179670u, 2147483648u, 2026954652u,
        1913190429u, 1805811301u, 1704458900u, 1608794973u, 1518500249u, 1433273379u, 1352829926u,
        1276901416u, 1205234447u, 1137589835u, 1073741824u, 1013477326u, 956595214u,  902905650u,
        852229450u,  804397486u,  759250124u,  716636689u,  676414963u,  638450708u,  602617223u,
        568794917u,  536870911u,  506738663u,  478297607u,  451452825u,  426114725u,  402198743u,
        379625062u,  358318344u,  338207481u,  319225354u,  301308611u,  284397458u,  268435456u};

    // Index into the steps for an SRR setting. SRR runs from 0 to 1; a setting outside that range
    // (or not a number) is held at the nearest end of the table instead of reading past it.
    static int stepIndex(float srr);

    // The table rescaled to the rate ratio, and the record's SRR and SRR_BLEND.
    void prepare(const AlgoValues& a, float rateRatio);

    // Forgets the phase and the held and last pairs.
    void clear();

    // One sample: the held pair is renewed each time the phase wraps, or on every sample when the
    // step is 0.
    VETRA_FORCE_INLINE StereoLanes process(StereoLanes input)
    {
        const std::uint32_t previousPhase = phase;
        phase += step;
        if (phase < previousPhase || holdsEverySample)
            input.store(held);
        const StereoLanes reduced = blend * StereoLanes::load(held) + dry * input;
        reduced.store(lastOutput);
        return reduced;
    }

    // What a test may look at: the rescaled table, the held pair and the last output.
    struct Probe
    {
        const FixedArray<std::uint32_t, stepCount>& steps;
        const float* held;
        const float* output;
    };
    Probe probe() const { return {steps, held, lastOutput}; }

private:
    FixedArray<std::uint32_t, stepCount> steps {};
    std::uint32_t step = 0;
    bool holdsEverySample = true;
    std::uint32_t phase = 0;
    StereoLanes blend = StereoLanes::both(0.0f);
    StereoLanes dry = StereoLanes::both(1.0f);
    float held[2] {};
    float lastOutput[2] {};
};
