#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "params/ParameterTexts.h"

#include <functional>

class PublishedChoices;

// Where the parameters' texts come from. The selectors' and TIME's text functions keep these and
// read from them each time a text is asked for, so the lists and the range must outlive the
// parameters.
struct ParameterTextSources
{
    const PublishedChoices& algorithms;
    const PublishedChoices& beats;
    const PublishedChoices& scales;
    const PublishedChoices& clocks;
    // The range of the record the engine runs, which TIME's texts are measured in.
    std::function<ParameterTexts::TimeRange()> timeRange;
};

// The 20 parameters in the order hosts list them.
juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout (const ParameterTextSources& sources);

// The entry of a choice list, or an empty text outside it.
juce::String choiceText (const PublishedChoices& choices, int index);
