#include "editor/export/KnobKeys.h"

#include "dsp/EngineInputs.h"
#include "params/ChoiceLists.h"
#include "params/ParameterIds.h"

#include <juce_core/juce_core.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace KnobKeys
{
const std::array<Key, keyCount>& table()
{
    static const std::array<Key, keyCount> keys { {
        { &ParameterIds::clockcombo, "#TapMode", Conversion::clockSource },
        { &ParameterIds::beatcombo, "#SwBeat", Conversion::whole },
        { &ParameterIds::freq, "#Pot1", Conversion::percent },
        { &ParameterIds::reso, "#PotAlt1", Conversion::percent },
        { &ParameterIds::stereo, "#PotCtrl1", Conversion::percent },
        { &ParameterIds::depth, "#Pot2", Conversion::percent },
        { &ParameterIds::dk, "#PotAlt2", Conversion::percent },
        { &ParameterIds::rvlpf, "#PotCtrl2", Conversion::percent },
        { &ParameterIds::mix, "#Pot4", Conversion::percent },
        { &ParameterIds::vol, "#PotAlt4", Conversion::volume },
        { &ParameterIds::time, "#Pot5", Conversion::time },
        { &ParameterIds::scalecombo, "#PotAlt5", Conversion::timeScale },
        { &ParameterIds::detune, "#PotCtrl5", Conversion::percent },
    } };
    return keys;
}

const Key* find (const juce::String& parameterId)
{
    for (const auto& key : table())
        if (*key.parameterId == parameterId)
            return &key;
    return nullptr;
}

int32_t truncatedToInt32 (double value)
{
    if (std::isnan (value))
        return 0;
    if (value >= static_cast<double> (std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (value <= static_cast<double> (std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t> (value);
}

namespace
{
// The knob's top is 1023.
constexpr float knobTop = 1023.0f;
constexpr float percentTop = 100.0f;

// The pedal reads the knob position 2 steps above the table's.
constexpr int32_t timeScaleOffset = 2;

int32_t timeScaleValue (float v)
{
    const auto choice = truncatedToInt32 (v);
    // No choice lies below the first; a value there takes the first.
    if (choice < 0)
        return timeScalePositions.front() + timeScaleOffset;
    const auto count = static_cast<int32_t> (timeScalePositions.size());
    return timeScalePositions[static_cast<size_t> (choice % count)] + timeScaleOffset;
}
} // namespace

int32_t writtenValue (Conversion conversion, float v)
{
    switch (conversion)
    {
        case Conversion::clockSource:
            return followsHostTempo (v) ? 1 : truncatedToInt32 (v);
        case Conversion::whole:
            return truncatedToInt32 (v);
        case Conversion::percent:
            return truncatedToInt32 (v * knobTop / percentTop);
        case Conversion::volume:
        {
            const float position = (std::sqrt (v) - 1.0f) * knobTop;
            return position > 0.0f ? truncatedToInt32 (position) : 0;
        }
        case Conversion::time:
            return truncatedToInt32 (v * knobTop);
        case Conversion::timeScale:
            return timeScaleValue (v);
    }
    return 0;
}

bool followsHostTempo (float clockSource)
{
    // A stored value that is not a number gives the selector its default, Manual.
    if (std::isnan (clockSource))
        return false;
    // The plug-in's clock selector, the framework's choice parameter, takes the choice nearest a
    // stored value inside its range (a hand-edited 1.5 plays as Sync, 1.2 as Tap); the export
    // writes the tempo the plug-in plays, snapping as that parameter's range does.
    const auto lastChoice = static_cast<float> (ChoiceLists::clockChoices().size() - 1);
    return juce::roundToInt (juce::jlimit (0.0f, lastChoice, clockSource)) == clockSync;
}

std::string tabsAfter (const char* pedalKey)
{
    constexpr size_t firstTabStop = 8;
    return std::strlen (pedalKey) < firstTabStop ? "\t\t" : "\t";
}

int32_t beatLengthInSamples (double tapRate)
{
    constexpr double referenceRate = 48000.0;
    constexpr double beatOfRateZero = 0.5;
    if (tapRate == 0.0 || std::isnan (tapRate))
        return truncatedToInt32 (referenceRate * beatOfRateZero);
    return truncatedToInt32 (referenceRate / tapRate);
}
} // namespace KnobKeys
