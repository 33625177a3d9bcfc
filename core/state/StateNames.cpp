/*
 * Defines the one shared object for each name that the saved state and preset files use. The
 * strings are part of the stored format: with one changed, states and presets already saved would
 * no longer match it.
 */
#include "state/StateNames.h"

namespace StateNames
{
const juce::Identifier parameterTag { "PARAM" };
const juce::Identifier parameterId { "id" };
const juce::Identifier parameterValue { "value" };

const juce::Identifier presetTag { "preset" };
const juce::Identifier presetName { "name" };
const juce::Identifier presetFolder { "subdir" };
const juce::Identifier presetChanged { "changed" };

const juce::Identifier editorTag { "editor" };
const juce::Identifier editorWidth { "sizeX" };
const juce::Identifier editorHeight { "sizeY" };

const juce::Identifier monoInTag { "monoIn" };
const juce::Identifier monoInState { "monoInState" };

const juce::Identifier clockTag { "clock" };
const juce::Identifier tapRate { "tap" };
} // namespace StateNames
