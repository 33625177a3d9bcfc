/*
 * Forms 32-bit phases: degrees wrap past a full turn, while rescaled steps saturate.
 */
#include "dsp/PhaseArithmetic.h"

#include <cstdint>
#include <limits>

std::uint32_t degreesToPhase(float degrees)
{
    return truncatedLow32(degrees * phasePerDegree);
}

std::uint32_t rescaledPhaseStep(std::uint32_t step48k, float rateRatio)
{
    const double step = static_cast<double>(step48k) / static_cast<double>(rateRatio);
    constexpr double largest = static_cast<double>(std::numeric_limits<std::uint32_t>::max());
    // Negated so that a NaN, as from 0 / 0, also lands here and never reaches the cast.
    if (!(step < largest))
        return step48k == 0u ? 0u : std::numeric_limits<std::uint32_t>::max();
    return static_cast<std::uint32_t>(step);
}
