#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// The parameters' entries in a restored state tree, before and after the parameter state takes
// it over.
namespace ParameterValues
{
// Replaces each entry's value text by the number it reads as, so the parameter state takes
// numbers rather than reading texts itself. An entry is any child whose "id" names a parameter,
// whatever its tag, as the parameter state finds them. A value that is not a number would reach
// the parameter and every listener as one; such an entry counts as having no value, so the
// parameter takes its default.
void readValues (juce::ValueTree& state, juce::AudioProcessorValueTreeState& parameters);

// Appends an entry with the current value for every parameter the state has none for. The
// parameter state would otherwise add the entry itself and, finding no value in it, reset the
// parameter to its default; a parameter the state does not mention keeps its value.
void addMissing (juce::ValueTree& state, juce::AudioProcessorValueTreeState& parameters);

// Writes each parameter's value into its entry as the parameter took it (limited to its range,
// on its grid, the default where the entry had no value), so the tree's copy, which the editor
// reads, agrees with what plays before the parameter state's own update comes round. Safe on any
// thread but the audio thread.
void writeCurrent (juce::AudioProcessorValueTreeState& parameters);

// The three steps above around the parameter state's replaceState: how a restored state and a
// loaded preset become the parameters.
void replaceState (juce::ValueTree state, juce::AudioProcessorValueTreeState& parameters);
} // namespace ParameterValues
