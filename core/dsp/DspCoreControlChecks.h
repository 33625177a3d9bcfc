#pragma once

// Whether the control and detune stages have anything to do this sample, inline: most samples
// they have not, and a call to find that out would cost more than the check. Included by
// DspCore.h.

#include "dsp/FloatBits.h"

// The control stage's results are a function of these inputs alone: while each is the same bits
// as at the last computation, the results left in place are the ones it would compute again.
inline bool DspCore::controlInputsUnchanged() const
{
    constexpr auto relaxed = std::memory_order_relaxed;
    const EngineInputs& in = *inputs;
    const ControlInputs& last = lastControlInputs;
    return controlInputsKnown && sameBits(in.dk, last.dk) && sameBits(in.time, last.time)
           && sameBits(in.depth, last.depth) && sameBits(in.reso, last.reso) && sameBits(in.stereo, last.stereo)
           && in.clockSource.load(relaxed) == last.clockSource
           && sameBits(in.beatFactor.load(relaxed), last.beatFactor)
           && sameBits(in.scaleFactor.load(relaxed), last.scaleFactor)
           && sameBits(in.tapRate.load(relaxed), last.tapRate)
           && sameBits(fv[indexOfEmulator].rateRatio, last.rateRatio)
           && sameBits(in.hostTempo.load(relaxed), last.hostTempo);
}

// Settled and still off, with the same detune: the voice rates, the glide, the clean voice's
// accumulator and its increment are what the detune step would leave again.
inline bool DspCore::detuneSettled() const
{
    const DetuneFactors& f = detuneFactors;
    return f.settled && !inputs->detuneOn.load(std::memory_order_relaxed) && sameBits(inputs->detune, f.detune)
           && sameBits(detuneGlide, f.glide) && fv[indexOfEmulator].sawLfos[cleanSaw].accumulator == f.cleanAccumulator
           && sameBits(voiceRates[0], f.rates[0]) && sameBits(voiceRates[1], f.rates[1])
           && sameBits(voiceRates[2], f.rates[2]);
}
