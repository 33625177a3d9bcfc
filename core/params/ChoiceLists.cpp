#include "params/ChoiceLists.h"

namespace ChoiceLists
{
juce::StringArray initialAlgorithmChoices()
{
    juce::StringArray choices;
    for (int i = 1; i <= numAlgorithms; ++i)
        choices.add (juce::String (i));
    return choices;
}

juce::StringArray beatChoices() { return { "1/4", "1/8*", "1/3" }; }

juce::StringArray scaleChoices()
{
    return { "1/32", "1/16", "1/8", "1/4", "1/2", "x1", "x2", "x4", "x8", "x16", "x32" };
}

juce::StringArray clockChoices() { return { "Manual", "Tap", "Sync" }; }
} // namespace ChoiceLists
