#include "dsp/DspCore.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>

// A block may run the first halves of several samples before the second halves of the earlier
// ones. The memory is the one thing both halves share, so the order of two accesses to one place
// of it must not change: a pair written by a later sample's first half must not be one an earlier
// sample's second half still reads, and the reverse. With the write position moving one pair per
// sample, a place that sample n + k reaches at position p is position p - k for sample n.
//
// Positions are in stereo pairs and wrap at half the memory's length in floats.

namespace
{
// Positions first to last inclusive, first <= last.
struct Span
{
    std::int64_t first;
    std::int64_t last;
};

std::int64_t wrapped(std::int64_t x, std::int64_t period)
{
    x %= period;
    return x < 0 ? x + period : x;
}

bool overlap(Span a, Span b, std::int64_t period)
{
    if (a.last - a.first + 1 >= period || b.last - b.first + 1 >= period)
        return true;
    return wrapped(b.first - a.first, period) <= a.last - a.first
           || wrapped(a.first - b.first, period) <= b.last - b.first;
}

// The positions an interpolated read at `start` may reach with delays between low and high (in
// samples at 48 kHz): both neighbours of every delay, with a position to spare for rounding.
// False for delays too long to bound.
bool interpolatedReach(std::uint32_t start, double low, double high, float rateRatio, std::int64_t period,
                       Span& reach)
{
    low *= rateRatio;
    high *= rateRatio;
    if (!(std::abs(low) < static_cast<double>(period) && std::abs(high) < static_cast<double>(period)))
        return false;
    reach = {static_cast<std::int64_t>(start) + static_cast<std::int64_t>(std::floor(low)) - 1,
             static_cast<std::int64_t>(start) + static_cast<std::int64_t>(std::ceil(high)) + 2};
    return true;
}

// A modulation delay's sweep: the predelay plus the record's depth and the DEPTH knob's extra
// depth (up to MOD_POT_DEPTH x 4096) times a sine between 0 and 1.
bool modulationDelayReach(std::uint32_t start, std::int32_t predelay, std::int32_t depth, float potDepth,
                          float rateRatio, std::int64_t period, Span& reach)
{
    const double sweep = std::abs(static_cast<double>(depth)) + std::abs(static_cast<double>(potDepth)) * 4096.0;
    return interpolatedReach(start, static_cast<double>(predelay) - sweep, static_cast<double>(predelay) + sweep,
                             rateRatio, period, reach);
}
} // namespace

bool DspCore::overlapMemorySafe(int samples) const
{
    if (samples <= 1)
        return true;
    if (fv == nullptr)
        return false;

    const std::int64_t period = static_cast<std::int64_t>(requiredMemoryLength() / 2u);
    const AlgoValues& a = algoData;
    const float r = fv->rateRatio;
    const std::int64_t later = samples - 1; // how many samples ahead a first half may run

    // What the second half reads and writes: modulation delay 2.
    const Mem& mod2 = memories[mod2Memory];
    Span secondHalfReads {};
    if (!modulationDelayReach(mod2.start, a.MOD2_PREDELAY, a.MOD2_DEPTH, a.MOD_POT_DEPTH, r, period, secondHalfReads))
        return false;
    const std::int64_t secondHalfWrite = mod2.start;

    // What the first half reaches through delays the record sets: modulation delay 1 and the
    // reverb's chorused tap. Its other reads are fixed places inside regions of its own.
    Span mod1Reads {};
    if (!modulationDelayReach(memories[mod1Memory].start, a.MOD1_PREDELAY, a.MOD1_DEPTH, a.MOD_POT_DEPTH, r, period,
                              mod1Reads))
        return false;
    const double chorusDepth = std::fmax(std::abs(static_cast<double>(a.RV_SIN0R)), std::abs(static_cast<double>(a.RV_SIN1R)));
    Span chorusReads {};
    if (!interpolatedReach(memories[tankDelayA].start, -chorusDepth, chorusDepth, r, period, chorusReads))
        return false;

    // A later first half reads what an earlier second half has not written yet.
    const Span writtenLate {secondHalfWrite + 1, secondHalfWrite + later};
    for (const Span& reads : {mod1Reads, chorusReads})
        if (overlap(reads, writtenLate, period))
            return false;

    // A later first half writes where an earlier second half still reads or writes.
    const std::int64_t chorusWrite =
        static_cast<std::int64_t>(memories[tankDelayB].start) + offsets[ReverbConstants::chorusTapOffset].offset;
    for (int k = 0; k < memoryCount; ++k)
    {
        if (k == mod2Memory)
            continue;
        for (const std::int64_t write : {static_cast<std::int64_t>(memories[k].start), chorusWrite})
        {
            const Span early {write - later, write - 1};
            if (overlap(early, secondHalfReads, period) || overlap(early, {secondHalfWrite, secondHalfWrite}, period))
                return false;
        }
    }
    return true;
}
