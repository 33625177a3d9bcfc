#pragma once

#include <juce_core/juce_core.h>

// The elements and attributes of the saved state, which preset files share. The parameters'
// own elements belong to the parameter state; their names are the framework's.
namespace StateNames
{
extern const juce::Identifier parameterTag;
extern const juce::Identifier parameterId;
extern const juce::Identifier parameterValue;

extern const juce::Identifier presetTag;
extern const juce::Identifier presetName;
extern const juce::Identifier presetFolder;
extern const juce::Identifier presetChanged;

extern const juce::Identifier editorTag;
extern const juce::Identifier editorWidth;
extern const juce::Identifier editorHeight;

extern const juce::Identifier monoInTag;
extern const juce::Identifier monoInState;

extern const juce::Identifier clockTag;
extern const juce::Identifier tapRate;
} // namespace StateNames
