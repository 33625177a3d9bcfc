#include "dsp/PhaseArithmetic.h"

#include <cstdint>
#include <limits>

std::uint32_t truncatedLow32(float x)
{
    // Both bounds are exactly 2^63 in single precision.
    constexpr float limit = 9223372036854775808.0f;
    if (!(x > -limit && x < limit))
        return 0u;
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(static_cast<std::int64_t>(x)));
}

std::uint32_t phaseIncrement(float hz, float rateRatio)
{
    return truncatedLow32(hz * phaseStepPerHz / rateRatio);
}

std::uint32_t degreesToPhase(float degrees)
{
    return truncatedLow32(degrees * phasePerDegree);
}

std::uint32_t rescaledPhaseStep(std::uint32_t step48k, float rateRatio)
{
    const double step = static_cast<double>(step48k) / static_cast<double>(rateRatio);
    constexpr double largest = static_cast<double>(std::numeric_limits<std::uint32_t>::max());
    if (!(step < largest))
        return step48k == 0u ? 0u : std::numeric_limits<std::uint32_t>::max();
    return static_cast<std::uint32_t>(step);
}
