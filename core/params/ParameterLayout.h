#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class AfxProcessor;
class PublishedChoices;

// The 20 parameters in the order hosts list them. The selectors' and TIME's text functions keep a
// reference to the processor and read from it each time a text is asked for.
juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout (AfxProcessor& processor);

// The entry of a choice list, or an empty text outside it.
juce::String choiceText (const PublishedChoices& choices, int index);
