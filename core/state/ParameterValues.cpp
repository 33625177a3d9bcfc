#include "state/ParameterValues.h"

#include "state/StateAttributes.h"
#include "state/StateNames.h"

#include <algorithm>
#include <cmath>

namespace ParameterValues
{
namespace
{
template <typename Visit>
void forEachParameter (juce::AudioProcessorValueTreeState& parameters, Visit&& visit)
{
    for (auto* parameter : parameters.processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            if (auto* value = parameters.getRawParameterValue (ranged->getParameterID()))
                visit (ranged->getParameterID(), value->load());
}
} // namespace

void readValues (juce::ValueTree& state, juce::AudioProcessorValueTreeState& parameters)
{
    for (auto child : state)
    {
        if (parameters.getParameter (child[StateNames::parameterId].toString()) == nullptr
            || ! child.hasProperty (StateNames::parameterValue))
            continue;
        const double value = StateAttributes::readNumber (child[StateNames::parameterValue]);
        if (std::isnan (value))
            child.removeProperty (StateNames::parameterValue, nullptr);
        else
            child.setProperty (StateNames::parameterValue, value, nullptr);
    }
}

void addMissing (juce::ValueTree& state, juce::AudioProcessorValueTreeState& parameters)
{
    forEachParameter (parameters, [&] (const juce::String& id, float value)
    {
        const auto hasEntry = std::any_of (state.begin(), state.end(), [&] (const juce::ValueTree& child)
                                           { return child.hasType (StateNames::parameterTag) && child[StateNames::parameterId] == id; });
        if (! hasEntry)
            state.appendChild (juce::ValueTree (StateNames::parameterTag, { { StateNames::parameterId, id },
                                                                            { StateNames::parameterValue, value } }),
                               nullptr);
    });
}

void writeCurrent (juce::AudioProcessorValueTreeState& parameters)
{
    forEachParameter (parameters, [&] (const juce::String& id, float value)
                      { parameters.getParameterAsValue (id) = value; });
}

void replaceState (juce::ValueTree state, juce::AudioProcessorValueTreeState& parameters)
{
    readValues (state, parameters);
    addMissing (state, parameters);
    parameters.replaceState (state);
    writeCurrent (parameters);
}
} // namespace ParameterValues
