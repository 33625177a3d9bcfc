#pragma once

#include "algorithms/AlgorithmTable.h"

#include <juce_core/juce_core.h>

#include <array>
#include <cstddef>

// The texts the four selectors start with; the algorithm list is later replaced by the names of the
// algorithm records, the other three never change. The engine front's tables by selector index
// take their sizes from here, so a choice added or removed changes both.
namespace ChoiceLists
{
constexpr int numAlgorithms = AlgorithmTable::recordCount;

constexpr std::array<const char*, 3> beatTexts { "1/4", "1/8*", "1/3" };
constexpr std::array<const char*, 11> scaleTexts { "1/32", "1/16", "1/8", "1/4", "1/2", "x1",
                                                   "x2",   "x4",   "x8",  "x16", "x32" };
constexpr std::array<const char*, 3> clockTexts { "Manual", "Tap", "Sync" };

juce::StringArray initialAlgorithmChoices();
juce::StringArray beatChoices();
juce::StringArray scaleChoices();
juce::StringArray clockChoices();

// A selector's value as an index of a table of `size` entries: truncated, and held inside the
// table whatever arrives (a value out of range or not a number gives the nearest end, or 0).
inline std::size_t boundedIndex (float value, std::size_t size) noexcept
{
    if (! (value > 0.0f))
        return 0;
    const auto last = static_cast<float> (size - 1);
    return value >= last ? size - 1 : static_cast<std::size_t> (value);
}
} // namespace ChoiceLists
