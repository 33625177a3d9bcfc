#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class AfxProcessor;

// The plug-in's window for a processor. The editor lies above the processor and defines this, so
// the processor opens its window without knowing the window's class.
juce::AudioProcessorEditor* createPluginEditor (AfxProcessor& processor);
