#pragma once

#include <juce_core/juce_core.h>

// Host-facing texts of BOOST and TIME, in both directions. TIME's text depends on the oscillator
// range of the algorithm the engine runs, so the caller passes it in.
namespace ParameterTexts
{
struct TimeRange
{
    float lfoMainMin = 0.0f;
    float lfoMainMax = 0.0f;
};

juce::String boostToText (float gain, int maximumLength);
float textToBoost (const juce::String& text);

juce::String timeToText (float position, TimeRange range);
float textToTime (const juce::String& text, TimeRange range);

// The manual oscillator rate for a TIME position: the curve the TIME text shows.
float timePositionToRate (float position, TimeRange range);
} // namespace ParameterTexts
