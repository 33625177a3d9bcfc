#pragma once

#include "dsp/MemoryOrder.h"
#include "dsp/MemoryTrace.h"

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

// The two checks of a recorded run: that every place of the memory sees its accesses in the same
// order as in a sample-by-sample run (the condition for the same bits), and that every access lies
// in a place its step declares to the memory-order proof (so an access added to the chain without
// its place fails even where, for the records at hand, it happens to keep its order).
namespace MemoryTraceCheck
{
using MemoryTrace::Access;
using MemoryTrace::Entry;
using MemoryTrace::Step;

// A trace's samples are named by their write positions, which step down one pair per sample from
// the first sample's.
struct Samples
{
    std::uint32_t firstWritePos;
    std::uint32_t mask; // memory length in floats - 1

    std::uint32_t of(const Entry& e) const { return ((firstWritePos - e.writePos) & mask) / 2u; }
    std::int64_t position(const Entry& e) const { return static_cast<std::int64_t>(((e.index - e.writePos) & mask) / 2u); }
};

inline const char* nameOf(Step step)
{
    switch (step)
    {
    case Step::outside: return "outside any step";
    case Step::front: return "front";
    case Step::firstHalf: return "first half";
    case Step::reverb: return "reverb";
    case Step::filters: return "filters 3 and 4";
    case Step::rest: return "rest of the second half";
    }
    return "?";
}

inline std::string describe(const Entry& e, const Samples& samples)
{
    std::ostringstream text;
    text << (e.access == Access::read ? "read" : "write") << " by sample " << samples.of(e) << " (" << nameOf(e.step)
         << ", position " << samples.position(e) << ")";
    return text.str();
}

// The trace's entries grouped by memory index, each index's in the order they happened.
inline std::vector<Entry> byIndex(const std::vector<Entry>& trace)
{
    std::vector<Entry> sorted(trace);
    std::stable_sort(sorted.begin(), sorted.end(), [](const Entry& a, const Entry& b) { return a.index < b.index; });
    return sorted;
}

// Empty when every memory index sees the same accesses (sample, step, read or write) in the same
// order in both traces; else the first difference.
inline std::string firstOrderDifference(const std::vector<Entry>& bySample, const std::vector<Entry>& inRuns,
                                        const Samples& samples)
{
    const std::vector<Entry> a = byIndex(bySample);
    const std::vector<Entry> b = byIndex(inRuns);
    const auto same = [&](const Entry& x, const Entry& y)
    {
        return x.index == y.index && samples.of(x) == samples.of(y) && x.step == y.step && x.access == y.access;
    };
    for (std::size_t i = 0; i < a.size() || i < b.size(); ++i)
    {
        if (i < a.size() && i < b.size() && same(a[i], b[i]))
            continue;
        std::ostringstream text;
        const Entry& at = i < a.size() ? a[i] : b[i];
        text << "at memory index " << at.index << ": sample by sample "
             << (i < a.size() ? describe(a[i], samples) : "nothing more") << ", in runs "
             << (i < b.size() ? describe(b[i], samples) : "nothing more");
        return text.str();
    }
    return {};
}

// The places the proof declares for an access of this step and kind; null for a step that
// declares none.
inline const MemoryOrder::Places* declaredFor(const MemoryOrder::Layout& layout, Step step, Access access)
{
    const auto of = [access](const MemoryOrder::Group& g) { return access == Access::read ? &g.reads : &g.writes; };
    switch (step)
    {
    case Step::front: return access == Access::read ? &layout.first.reads : &layout.input.writes;
    case Step::firstHalf: return of(layout.first);
    case Step::reverb: return of(layout.reverb);
    case Step::rest: return of(layout.rest);
    case Step::outside:
    case Step::filters: return nullptr;
    }
    return nullptr;
}

// Empty when every access lies in a place its step declares; else the first that does not.
inline std::string firstUndeclaredAccess(const std::vector<Entry>& trace, const MemoryOrder::Layout& layout,
                                         const Samples& samples)
{
    for (const Entry& e : trace)
    {
        const MemoryOrder::Places* places = declaredFor(layout, e.step, e.access);
        if (places == nullptr || !places->holds(samples.position(e), layout.period))
            return describe(e, samples) + " lies in no place its step declares";
    }
    return {};
}
} // namespace MemoryTraceCheck
