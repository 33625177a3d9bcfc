#include "dsp/DspCore.h"

#include "dsp/FixedArray.h"
#include "dsp/MemoryPairs.h"

#include <cmath>
#include <cstdlib>

// A block may run the first halves of several samples before the second halves of the earlier
// ones, and the second half's own steps a few samples apart. The memory is the one thing the
// steps share, so no two accesses to one place of it may change their order: a pair a step writes
// for a later sample must not be one a step still reads or writes for an earlier sample, and the
// reverse. With the write position moving one pair per sample, a place that sample n + k reaches
// at position p is position p - k for sample n.
//
// Positions are in stereo pairs and wrap at half the memory's length in floats.
//
// The order a run of samples n, n + 1, ... takes (restLag and the filter lags in DspCore.h):
//
//     first halves   n  n+1  n+2 ... n+31                            (voices, filters 0-2, mod 1)
//     second halves                       reverb n, n+1, ...          (diffusers, tank, chorus tap)
//                                                   rest n, n+1, ...  (mod 2), restLag behind
//     input delay written for every sample after its whole chain, by the front
//
// Three pairs of groups change order against a sample-by-sample run, and each is proven apart:
// first halves of n + 1 .. n + 31 against the second half of n; reverbs of n + 1 .. n + restLag
// against the rest of n; and every step of the run against the input pairs the front writes.
// Every region read or written is listed below with the reach of its delay (the reverb's by the
// reverb itself, Reverb::places, beside the steps that make them); a change to the chain
// that touches the memory must add its places here, or the proof no longer covers it, and the
// memory-order test (which holds every access the chain really makes against these places, and
// the order of every place's accesses against a sample-by-sample run) fails.

namespace
{
using MemoryOrder::Places;
using MemoryOrder::Span;

// Whether steps of sample n + k, for every k from nearest to farthest, may run before the steps
// of sample n that come first in a sample-by-sample run.
bool mayRunAhead(const Places& aheadReads, const Places& aheadWrites, const Places& behindReads,
                 const Places& behindWrites, std::int64_t nearest, std::int64_t farthest, std::int64_t period)
{
    if (aheadWrites.overflowed || behindWrites.overflowed)
        return false;
    // What the earlier sample reads or writes is not yet overwritten by the later one.
    for (int i = 0; i < aheadWrites.count; ++i)
    {
        const Span& w = aheadWrites.spans[static_cast<std::size_t>(i)];
        const Span moved {w.first - farthest, w.last - nearest};
        if (behindReads.overlapsAny(moved, period) || behindWrites.overlapsAny(moved, period))
            return false;
    }
    // What the later sample reads is not yet to be written by the earlier one.
    for (int i = 0; i < behindWrites.count; ++i)
    {
        const Span& w = behindWrites.spans[static_cast<std::size_t>(i)];
        if (aheadReads.overlapsAny({w.first + nearest, w.last + farthest}, period))
            return false;
    }
    return true;
}

// A modulation delay's sweep: the predelay plus the record's depth and the DEPTH knob's extra
// depth (up to MOD_POT_DEPTH x 4096) times a sine between 0 and 1.
bool modulationDelayReach(std::uint32_t start, std::int32_t predelay, std::int32_t depth, float potDepth,
                          float rateRatio, std::int64_t period, Span& reach)
{
    const double sweep = std::abs(static_cast<double>(depth))
                         + std::abs(static_cast<double>(potDepth)) * static_cast<double>(ControlCurves::potDepthSamples);
    return MemoryOrder::interpolatedReach(start, static_cast<double>(predelay) - sweep, static_cast<double>(predelay) + sweep,
                             rateRatio, period, reach);
}
} // namespace

MemoryOrder::Layout DspCore::memoryLayout() const
{
    MemoryOrder::Layout layout;
    if (fv == nullptr)
        return layout;

    const std::int64_t period = static_cast<std::int64_t>(requiredMemoryLength() / 2u);
    layout.period = period;
    const AlgoValues& a = algoData;
    const float r = fv->rateRatio;
    const auto startOf = [this](int k) { return static_cast<std::int64_t>(delayMemory.region(k).start); };
    const auto endOf = [this](int k) { return static_cast<std::int64_t>(delayMemory.region(k).end); };

    // The first half with the front before it: the input delay's read, the voices, modulation delay 1.
    Places& firstReads = layout.first.reads;
    firstReads.add(endOf(inputDelayMemory));
    firstReads.add({startOf(voiceMemory),
                    startOf(voiceMemory) + static_cast<std::int64_t>(std::ceil(VoiceReadScale::farthestRead * r)) + 2});
    Span reach {};
    if (!modulationDelayReach(delayMemory.region(mod1Memory).start, a.MOD1_PREDELAY, a.MOD1_DEPTH, a.MOD_POT_DEPTH, r, period,
                              reach))
        return layout;
    firstReads.add(reach);
    layout.first.writes.add(startOf(voiceMemory));
    layout.first.writes.add(startOf(mod1Memory));

    // The second half's reverb.
    if (!Reverb::places(delayMemory.regions(), delayMemory.taps(), a, r, period, layout.reverb))
        return layout;

    // The second half's modulation delay 2, restLag samples behind its reverb.
    if (!modulationDelayReach(delayMemory.region(mod2Memory).start, a.MOD2_PREDELAY, a.MOD2_DEPTH, a.MOD_POT_DEPTH, r, period,
                              reach))
        return layout;
    layout.rest.reads.add(reach);
    layout.rest.writes.add(startOf(mod2Memory));

    // The input pair each sample writes into the input delay.
    layout.input.writes.add(startOf(inputDelayMemory));
    layout.bounded = true;
    return layout;
}

bool DspCore::overlapMemorySafe(int samples) const
{
    if (samples <= 1)
        return true;
    const MemoryOrder::Layout layout = memoryLayout();
    if (!layout.bounded)
        return false;

    const std::int64_t period = layout.period;
    const std::int64_t later = samples - 1;
    const MemoryOrder::Group& first = layout.first;
    const MemoryOrder::Group& reverbGroup = layout.reverb;
    const MemoryOrder::Group& rest = layout.rest;

    Places secondReads = reverbGroup.reads, secondWrites = reverbGroup.writes;
    secondReads.addAll(rest.reads);
    secondWrites.addAll(rest.writes);

    // The input pair each sample writes lands after every step of the run.
    Places everyRead = first.reads, everyWrite = first.writes;
    everyRead.addAll(secondReads);
    everyWrite.addAll(secondWrites);

    return mayRunAhead(first.reads, first.writes, secondReads, secondWrites, 1, later, period)
           && mayRunAhead(reverbGroup.reads, reverbGroup.writes, rest.reads, rest.writes, 1, restLag, period)
           && mayRunAhead(everyRead, everyWrite, {}, layout.input.writes, 0, later, period);
}
