/*
 * Converts BOOST gains and TIME positions to host texts and back; both TIME directions must get
 * the same range to agree.
 */
#include "params/ParameterTexts.h"

#include <cmath>

namespace ParameterTexts
{
namespace
{
constexpr float silenceDecibels = -100.0f;
const juce::String decibelUnit { " dB" };
const juce::String hertzUnit { " Hz" };
} // namespace

juce::String boostToText (float gain, int)
{
    float decibels = silenceDecibels;
    // The logarithm of zero is not finite, so gains of 0 or less show the floor, which textToBoost
    // reads back as 0.
    if (gain > 0.0f)
        decibels = juce::jmax (silenceDecibels, 20.0f * std::log10 (gain));
    return juce::String (decibels, 2) + decibelUnit;
}

float textToBoost (const juce::String& text)
{
    const auto decibels = static_cast<float> (text.getDoubleValue());
    if (decibels > silenceDecibels)
        return std::pow (10.0f, decibels * 0.05f);
    return 0.0f;
}

float timePositionToRate (float position, TimeRange range)
{
    const float x = juce::jlimit (0.0f, 1.0f, position);
    // The top rate is minimum plus maximum: with 0.1 and 8, position 0.5 gives 0.125 * 8 + 0.1 =
    // 1.1 Hz.
    return x * range.lfoMainMax * x * x + range.lfoMainMin;
}

juce::String timeToText (float position, TimeRange range)
{
    float rate = timePositionToRate (position, range);
    if (rate < 0.0f)
        rate = 1e-12f;
    const double hundredths = std::round (static_cast<double> (rate) * 100.0) / 100.0;
    return juce::String (hundredths, 2) + hertzUnit;
}

float textToTime (const juce::String& text, TimeRange range)
{
    const auto hertz = static_cast<float> (text.getDoubleValue());
    float difference = hertz - range.lfoMainMin;
    // A negative base would make the fractional power below NaN, so rates under the minimum count
    // as just above it.
    if (difference < 0.00001f)
        difference = 0.00001f;
    const float divisor = range.lfoMainMax > 0.0f ? range.lfoMainMax : 1.0f;
    return std::pow (difference / divisor, 0.33333334f);
}
} // namespace ParameterTexts
