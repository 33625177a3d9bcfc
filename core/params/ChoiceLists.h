#pragma once

#include <juce_core/juce_core.h>

// The texts the four selectors start with; the algorithm list is later replaced by the names of the
// algorithm records, the other three never change.
namespace ChoiceLists
{
constexpr int numAlgorithms = 22;

juce::StringArray initialAlgorithmChoices();
juce::StringArray beatChoices();
juce::StringArray scaleChoices();
juce::StringArray clockChoices();

} // namespace ChoiceLists
