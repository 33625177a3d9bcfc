#include "state/ParameterValues.h"

#include "state/StateNames.h"

#include <algorithm>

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
    // The tree is the message thread's, where the parameter state's timer writes into it: it is
    // only copied and replaced, both under the parameter state's own lock. The parameter state
    // brings the parameters that changed up to date itself; the others are written into the copy.
    auto copy = parameters.copyState();
    bool changed = false;
    // The parameter state binds each parameter to the last entry that names it.
    juce::StringArray bound;
    for (int i = copy.getNumChildren(); --i >= 0;)
    {
        auto entry = copy.getChild (i);
        const auto id = entry[StateNames::parameterId].toString();
        if (bound.contains (id))
            continue;
        if (auto* value = parameters.getRawParameterValue (id))
        {
            bound.add (id);
            const juce::var current (value->load());
            if (! entry.hasProperty (StateNames::parameterValue) || entry[StateNames::parameterValue] != current)
            {
                entry.setProperty (StateNames::parameterValue, current, nullptr);
                changed = true;
            }
        }
    }
    // Every entry already holding its parameter's value, the replacement changes no parameter.
    if (changed)
        parameters.replaceState (copy);
}

void replaceState (juce::ValueTree state, juce::AudioProcessorValueTreeState& parameters)
{
    addMissing (state, parameters);
    parameters.replaceState (state);
    writeCurrent (parameters);
}
} // namespace ParameterValues
