#include "dsp/TailLength.h"

#include "dsp/DspCore.h"

#include <cmath>
#include <limits>

namespace
{
// The tank's recirculating path: half A's input takes the chorused tap at the end of tank delay B
// at this gain, and half A's output passes the decay factor.
constexpr float tankFeedback = ReverbConstants::tankFeedback;

// RV-DECAY below one step of the pedal's knob takes the reverb out of the mix.
constexpr float reverbOffThreshold = 0.0009775171f;

// A round trip of the tank, in seconds at any rate: tank delay A, tank delay B up to the chorus
// tap, and half A's all-pass, which holds part of what passes it for its own length. Renders of
// the factory algorithms decay by the loop gain about every 0.36 s; the all-pass's share that
// goes round more than once makes the slowest frequencies take longer, which the bound allows for.
constexpr double roundTripSeconds = 0.42;

// How far the tank's level falls before the reverb counts as silent: from a full-scale input to
// 100 dB below full scale at the output, with room for the gains around the tank.
constexpr double audibleRangeDecibels = 110.0;


} // namespace

namespace TailLength
{
float reverbLoopGain(const AlgoValues& record, float decayPosition) noexcept
{
    const float decay = (decayPosition * 0.85f + 0.15f) * record.RV_kDK;
    return tankFeedback * std::fabs(decay);
}

double seconds(const AlgoValues& record, float decayPosition) noexcept
{
    const bool reverbHeard = record.RV_BLEND != 0.0f && !(decayPosition < reverbOffThreshold);
    if (!reverbHeard)
        return withoutReverbSeconds;

    const float gain = reverbLoopGain(record, decayPosition);
    if (!std::isfinite(gain))
        return fixedBoundSeconds;
    if (gain >= 1.0f)
        return std::numeric_limits<double>::infinity();
    if (gain <= 0.0f)
        return withoutReverbSeconds;

    const double roundTrips = audibleRangeDecibels / (-20.0 * std::log10(static_cast<double>(gain)));
    return withoutReverbSeconds + roundTrips * roundTripSeconds;
}
} // namespace TailLength
