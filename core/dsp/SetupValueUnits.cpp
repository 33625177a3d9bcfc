/*
 * Converts setup file numbers to record units and back, with the key's kind choosing the formula.
 * Levels are squared on reading and rooted on writing, while cut-offs below 1 follow c = 1 -
 * exp(-2 pi f / 48000). The two directions are not exact inverses: a cut-off read from 1 is
 * written back as 23999.
 */
#include "dsp/SetupValueUnits.h"

#include <cmath>

namespace
{
// The pedal works at 48 kHz and uses -2 pi rounded to single precision.
constexpr float pedalRate = 48000.0f;
constexpr float minusTwoPi = -6.2831855f;

// The first float at or beyond 2^31: everything from here up is out of the 32-bit range.
constexpr float int32Limit = 2147483648.0f;
} // namespace

namespace SetupValueUnits
{
float cutoffFromFile(float fileValue) noexcept
{
    if (fileValue == 1.0f)
        return unityCutoffHz;
    if (fileValue > 1.0f)
        return fileValue;
    // A file value of 0.5 gives log(0.5) * 48000 / -2 pi, about 5295 Hz.
    const float logarithm = std::log(1.0f - fileValue);
    const float scaled = logarithm * pedalRate;
    return scaled / minusTwoPi;
}

float cutoffToFile(float hz) noexcept
{
    if (!(hz < 1.0f))
        return hz;
    const float product = minusTwoPi * hz;
    const float exponent = product / pedalRate;
    return 1.0f - std::exp(exponent);
}

int32_t integerFromFile(float fileValue) noexcept
{
    if (std::isnan(fileValue))
        return 0;
    // Converting an out-of-range float to an integer is undefined, so both ends are caught before
    // the cast.
    if (fileValue >= int32Limit)
        return INT32_MAX;
    if (fileValue <= -int32Limit)
        return INT32_MIN;
    return static_cast<int32_t>(fileValue);
}

float floatFromFile(AlgoKeyKind kind, float fileValue) noexcept
{
    switch (kind)
    {
        case AlgoKeyKind::level:
            return fileValue * fileValue;
        case AlgoKeyKind::hz:
            return cutoffFromFile(fileValue);
        case AlgoKeyKind::plain:
        case AlgoKeyKind::integer:
            break;
    }
    return fileValue;
}

float floatToFile(AlgoKeyKind kind, float recordValue) noexcept
{
    switch (kind)
    {
        case AlgoKeyKind::level:
            return std::sqrt(recordValue);
        case AlgoKeyKind::hz:
            return cutoffToFile(recordValue);
        case AlgoKeyKind::plain:
        case AlgoKeyKind::integer:
            break;
    }
    return recordValue;
}
} // namespace SetupValueUnits
