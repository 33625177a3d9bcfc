/*
 * Builds the full parameter set for the processor's value tree state. Small helpers make the
 * percent knobs, switches and selectors, while boost and time are built by hand because they need
 * their own ranges and text conversions. The float parameters are of the meta kind; the switches
 * and selectors are plain JUCE classes. Selector and time texts are worked out when asked for, so
 * what the sources refer to must outlive the parameters.
 */
#include "params/ParameterLayout.h"

#include "params/MetaParameter.h"
#include "params/ParameterIds.h"
#include "params/ParameterTexts.h"
#include "params/PublishedChoices.h"

namespace
{
using Float = MetaParameter<juce::AudioParameterFloat>;
using juce::AudioParameterBool;
using juce::AudioParameterChoice;
using juce::ParameterID;

constexpr int versionHint = 0;

ParameterID idOf (const juce::String& identifier) { return ParameterID { identifier, versionHint }; }

std::unique_ptr<Float> percent (const juce::String& id, const juce::String& name, float defaultValue)
{
    // The default is in the range's own units: 49 becomes a normalised 0.49, the form that
    // ParameterSmoothing reads.
    return std::make_unique<Float> (idOf (id), name, 0.0f, 100.0f, defaultValue);
}

std::unique_ptr<AudioParameterBool> toggle (const juce::String& id, const juce::String& name)
{
    return std::make_unique<AudioParameterBool> (idOf (id), name, false);
}

// The parameter keeps a copy of the list as it is now (it fixes the number of choices and turns
// typed text back into an index); its texts follow the live list.
std::unique_ptr<AudioParameterChoice> selector (const juce::String& id,
                                                const juce::String& name,
                                                const PublishedChoices& liveChoices)
{
    // The lambda holds a reference to the list, not a copy, so a text asked for after the list is
    // replaced comes from the new one. Index 0 is the default choice.
    return std::make_unique<AudioParameterChoice> (
        idOf (id), name, liveChoices.copy(), 0,
        juce::AudioParameterChoiceAttributes().withStringFromValueFunction (
            [&liveChoices] (int index, int) { return choiceText (liveChoices, index); }));
}
} // namespace

juce::String choiceText (const PublishedChoices& choices, int index)
{
    return choices.text (index);
}

juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout (const ParameterTextSources& sources)
{
    namespace P = ParameterIds;

    // The step of the two continuous knobs that snap: a thousandth of the time knob's travel.
    constexpr float knobStep = 0.001f;
    // Boost is a gain factor whose knob middle lands on twice the gain: skew = ln 2 / ln 3.
    const juce::NormalisableRange<float> boostRange { 1.0f, 3.98f, knobStep, 0.63092977f };
    // From 0 to 1 with a skew of 1, the plain value equals the normalised one, so the time texts
    // are computed from the knob's position itself.
    const juce::NormalisableRange<float> timeRange { 0.0f, 1.0f, knobStep, 1.0f };

    // At half travel the skew gives 0.5^(1 / 0.63092977) = 1/3 of the range, and 1 + 2.98 / 3 is
    // about 1.993. The default of 1 is the bottom of the range.
    auto boost = std::make_unique<Float> (
        idOf (P::vol), P::volName, boostRange, 1.0f,
        juce::AudioParameterFloatAttributes()
            .withStringFromValueFunction ([] (float value, int maximumLength)
                                          { return ParameterTexts::boostToText (value, maximumLength); })
            .withValueFromStringFunction ([] (const juce::String& text)
                                          { return ParameterTexts::textToBoost (text); }));

    // Inside the lambdas timeRange is the callable copied from the sources, not the knob range of
    // the same name above. It is called at each conversion, so both directions use the range in
    // force at that moment.
    auto time = std::make_unique<Float> (
        idOf (P::time), P::timeName, timeRange, 0.5f,
        juce::AudioParameterFloatAttributes()
            .withStringFromValueFunction ([timeRange = sources.timeRange] (float value, int)
                                          { return ParameterTexts::timeToText (value, timeRange()); })
            .withValueFromStringFunction ([timeRange = sources.timeRange] (const juce::String& text)
                                          { return ParameterTexts::textToTime (text, timeRange()); }));

    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    // The order of this list is the order in which the processor holds the parameters, so moving
    // an entry changes the index of those around it.
    layout.add (toggle (P::bp, P::bpName),
                selector (P::algocombo, P::algocomboName, sources.algorithms),
                percent (P::mix, P::mixName, 50.0f),
                toggle (P::mixlock, P::mixlockName),
                std::move (boost),
                percent (P::dk, P::dkName, 50.0f),
                percent (P::rvlpf, P::rvlpfName, 100.0f),
                percent (P::freq, P::freqName, 50.0f),
                percent (P::depth, P::depthName, 50.0f),
                percent (P::reso, P::resoName, 100.0f),
                std::move (time),
                selector (P::scalecombo, P::scalecomboName, sources.scales),
                selector (P::clockcombo, P::clockcomboName, sources.clocks),
                percent (P::stereo, P::stereoName, 50.0f),
                percent (P::detune, P::detuneName, 49.0f),
                toggle (P::detuneon, P::detuneonName),
                selector (P::beatcombo, P::beatcomboName, sources.beats),
                toggle (P::ramdomBtn, P::ramdomBtnName),
                toggle (P::resetlfo, P::resetlfoName),
                toggle (P::tap, P::tapName));
    return layout;
}
