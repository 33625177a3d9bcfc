#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Prints one line per check and counts the failures the host reports at the end.
void check (bool condition, const juce::String& what);
int hostCheckFailures();

// Every factory algorithm through the loaded plug-in: finite, bounded, audible, bypassable, and
// switched without a jump.
void checkEveryAlgorithm (juce::AudioPluginInstance& plugin);

// Opens the plug-in's editor in a window as a host does, resizes it within and beyond its limits
// and closes it; holdMilliseconds keeps the window open at its design size for a look.
void checkEditor (juce::AudioPluginInstance& plugin, int holdMilliseconds);
