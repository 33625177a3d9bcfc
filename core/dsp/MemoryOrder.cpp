/*
 * Tells whether stretches of the circular delay memory share a position, and bounds how far an
 * interpolated read can reach, so that steps can be checked before their order is changed.
 */
#include "dsp/MemoryOrder.h"

#include <cmath>
#include <cstdlib>

namespace MemoryOrder
{
std::int64_t wrapped(std::int64_t x, std::int64_t period)
{
    // The remainder keeps the sign of x: with a period of 8, -3 stays -3 and becomes 5 below.
    x %= period;
    return x < 0 ? x + period : x;
}

bool overlap(Span a, Span b, std::int64_t period)
{
    if (a.last - a.first + 1 >= period || b.last - b.first + 1 >= period)
        return true;
    // Two spans meet when one starts inside the other. With a period of 8, 6 to 8 and 0 to 1 meet:
    // 0 - 6 wraps to 2, which is within 8 - 6.
    return wrapped(b.first - a.first, period) <= a.last - a.first
           || wrapped(a.first - b.first, period) <= b.last - b.first;
}

bool Places::overlapsAny(Span span, std::int64_t period) const
{
    if (overflowed)
        return true;
    for (int i = 0; i < count; ++i)
        if (overlap(span, spans[static_cast<std::size_t>(i)], period))
            return true;
    return false;
}

bool Places::holds(std::int64_t position, std::int64_t period) const
{
    return overlapsAny({position, position}, period);
}

bool interpolatedReach(std::uint32_t start, double low, double high, float rateRatio, std::int64_t period,
                       Span& reach)
{
    low *= rateRatio;
    high *= rateRatio;
    // Written as a negated test so that a not-a-number is refused too, before the conversions to
    // integers below.
    if (!(std::abs(low) < static_cast<double>(period) && std::abs(high) < static_cast<double>(period)))
        return false;
    // With start 100, delays of 10 to 20.5 and a ratio of 1, this gives 109 to 123.
    reach = {static_cast<std::int64_t>(start) + static_cast<std::int64_t>(std::floor(low)) - 1,
             static_cast<std::int64_t>(start) + static_cast<std::int64_t>(std::ceil(high)) + 2};
    return true;
}
} // namespace MemoryOrder
