#pragma once

#include <juce_core/juce_core.h>

// Writing preset files so that a failure never costs the user a preset.
namespace PresetFileWriting
{
// The file with ".VetraPreset" added when its name lacks it, so every saved preset shows in the
// menu. The extension is compared as the system compares file names.
juce::File withPresetExtension (const juce::File& chosen);

// Writes the text whole or not at all: into a new file beside the target, which then takes the
// target's place in one step. On failure the target is as it was and false is returned.
bool replaceWithText (const juce::File& target, const juce::String& text);
} // namespace PresetFileWriting
