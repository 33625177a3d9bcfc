#pragma once

#include <juce_core/juce_core.h>

class AfxProcessor;

// Loading a preset file into the processor's parameters under the mix-lock rule.
namespace PresetLoading
{
enum class Outcome
{
    loaded,
    // Nothing there, or a folder in its place.
    missing,
    // Not a regular file, too large, no text, no XML the reader takes, another root, or a mix line
    // too long to rewrite. The parameters are as they were.
    unreadable
};

Outcome loadPresetFile (AfxProcessor& processor, const juce::File& file);
} // namespace PresetLoading
