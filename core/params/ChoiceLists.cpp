/*
 * Copies the fixed selector texts into JUCE string arrays, and fills the first algorithm list with
 * the numbers from 1 to numAlgorithms, so that it has one entry per record before the names
 * replace them.
 */
#include "params/ChoiceLists.h"

namespace ChoiceLists
{
namespace
{
template <std::size_t size>
juce::StringArray listOf (const std::array<const char*, size>& texts)
{
    juce::StringArray choices;
    for (const char* text : texts)
        choices.add (text);
    return choices;
}
} // namespace

juce::StringArray initialAlgorithmChoices()
{
    juce::StringArray choices;
    for (int i = 1; i <= numAlgorithms; ++i)
        choices.add (juce::String (i));
    return choices;
}

juce::StringArray beatChoices() { return listOf (beatTexts); }
juce::StringArray scaleChoices() { return listOf (scaleTexts); }
juce::StringArray clockChoices() { return listOf (clockTexts); }
} // namespace ChoiceLists
