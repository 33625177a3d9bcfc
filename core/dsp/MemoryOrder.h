#pragma once

#include "dsp/FixedArray.h"

#include <cstdint>

// The places of the delay memory that each group of the chain's steps reads and writes, as the
// memory-order proof (DspCore::overlapMemorySafe) uses them and the memory-order test checks them
// against every access the chain really makes. Positions are in stereo pairs from the sample's
// own write position and wrap at the period, half the memory's length in floats.
namespace MemoryOrder
{
// Positions first to last inclusive, first <= last.
struct Span
{
    std::int64_t first;
    std::int64_t last;
};

std::int64_t wrapped(std::int64_t x, std::int64_t period);
// Whether two spans share a position, modulo the period.
bool overlap(Span a, Span b, std::int64_t period);

// The places one group of steps reads or writes. Room for every access of a sample's chain; a
// list that would overflow marks itself, and the proof answers "unsafe" for a marked list rather
// than forget a place.
struct Places
{
    void add(Span span)
    {
        if (count < static_cast<int>(spans.size()))
            spans[static_cast<std::size_t>(count++)] = span;
        else
            overflowed = true;
    }
    void add(std::int64_t position) { add({position, position}); }
    void addAll(const Places& other)
    {
        for (int i = 0; i < other.count; ++i)
            add(other.spans[static_cast<std::size_t>(i)]);
        overflowed = overflowed || other.overflowed;
    }
    // Whether a place of the list holds the position (a marked list holds every one).
    bool holds(std::int64_t position, std::int64_t period) const;
    bool overlapsAny(Span span, std::int64_t period) const;

    FixedArray<Span, 32> spans {};
    int count = 0;
    bool overflowed = false;
};

// The positions an interpolated read at `start` may reach with delays between low and high (in
// samples at 48 kHz): both neighbours of every delay, with a position to spare for rounding.
// False for delays too long to bound.
bool interpolatedReach(std::uint32_t start, double low, double high, float rateRatio, std::int64_t period,
                       Span& reach);

struct Group
{
    Places reads;
    Places writes;
};

// Every group of the run's order: the first half with the front's read of the input delay before
// it; the second half's reverb; the rest of the second half from filter 5 on; and the front's
// write of the input pair. Filters 3 and 4 touch no memory and have no group.
struct Layout
{
    Group first;
    Group reverb;
    Group rest;
    Group input;
    std::int64_t period = 0;
    // False when a delay of the running record reaches too far to bound: no run is then safe.
    bool bounded = false;
};
} // namespace MemoryOrder
