/*
 * Reads a stereo pair out of the delay memory into workL and workR, interpolated per channel or
 * crossfaded along one sweep.
 */
#include "dsp/DspCore.h"

#include "dsp/MemoryPairs.h"

void DspCore::readDelay(EmulatorState& s, std::uint32_t start, float delayL, float delayR)
{
    readInterpolated(MemoryView(s), start, delayL, delayR, s.rateRatio).store(s.workL, s.workR);
}

void DspCore::readDelayCrossfaded(EmulatorState& s, std::uint32_t start, float sweep)
{
    readCrossfaded(MemoryView(s), start, sweep, VoiceReadScale(s.rateRatio)).store(s.workL, s.workR);
}
