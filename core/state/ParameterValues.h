#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// The parameters' entries in a restored state tree, before and after the parameter state takes
// it over.
namespace ParameterValues
{
// Appends an entry with the current value for every parameter the state has none for. The
// parameter state would otherwise add the entry itself and, finding no value in it, reset the
// parameter to its default; a parameter the state does not mention keeps its value.
void addMissing (juce::ValueTree& state, juce::AudioProcessorValueTreeState& parameters);

// Writes each parameter's value into its entry as the parameter took it (limited to its range,
// on its grid, the default where the entry had no value), so the tree's copy, which the editor
// reads, agrees with what plays before the parameter state's own update comes round. Safe on any
// thread but the audio thread.
void writeCurrent (juce::AudioProcessorValueTreeState& parameters);

// The two steps above around the parameter state's replaceState: how a restored state and a
// loaded preset, read into a tree by StateTree, become the parameters.
void replaceState (juce::ValueTree state, juce::AudioProcessorValueTreeState& parameters);
} // namespace ParameterValues
