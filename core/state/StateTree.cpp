/*
 * Builds a fresh tree from a parsed state and copies into it only what is known, each value
 * converted to its type. fromXml walks the root's direct children once: parameterEntry takes the
 * parameters' entries, settingsElement the other known elements, guided by the table
 * settingsAttributes. A new setting therefore needs a row in that table, or it is dropped on
 * loading.
 */
#include "state/StateTree.h"

#include "params/ParameterIds.h"
#include "state/StateAttributes.h"
#include "state/StateNames.h"

#include <cmath>

namespace StateTree
{
namespace
{
enum class Kind
{
    text,
    integer,
    onOff,
    tapRate
};

struct KnownAttribute
{
    // References, not copies: the names are constructed in another source file, possibly after
    // this table. The table only binds to them, and they are read when a state is.
    const juce::Identifier& element;
    const juce::Identifier& name;
    Kind kind;
};

namespace N = StateNames;
const KnownAttribute settingsAttributes[] = {
    { N::presetTag, N::presetName, Kind::text },       { N::presetTag, N::presetFolder, Kind::text },
    { N::presetTag, N::presetChanged, Kind::integer }, { N::editorTag, N::editorWidth, Kind::integer },
    { N::editorTag, N::editorHeight, Kind::integer },  { N::monoInTag, N::monoInState, Kind::onOff },
    { N::clockTag, N::tapRate, Kind::tapRate },
};

bool isSettingsTag (const juce::String& tag)
{
    for (const auto& known : settingsAttributes)
        if (known.element.toString() == tag)
            return true;
    return false;
}

// The attribute's value as the tree keeps it; nothing when it is to be left out.
std::optional<juce::var> settingValue (Kind kind, const juce::String& text)
{
    switch (kind)
    {
        case Kind::text:
            return juce::var (text);
        case Kind::integer:
            return juce::var (StateAttributes::readInteger (text));
        case Kind::onOff:
            return juce::var (StateAttributes::readSwitch (text) ? 1 : 0);
        case Kind::tapRate:
            if (const auto rate = StateAttributes::readTapRate (text))
                return juce::var (static_cast<double> (*rate));
            return std::nullopt;
    }
    return std::nullopt;
}

// Gives an element even when none of its attributes is usable. fromXml then counts that empty
// element as the first of its tag and passes over a later one.
juce::ValueTree settingsElement (const juce::XmlElement& element)
{
    const auto tag = element.getTagName();
    juce::ValueTree kept { juce::Identifier (tag) };
    for (const auto& known : settingsAttributes)
    {
        if (known.element.toString() != tag || ! element.hasAttribute (known.name.toString()))
            continue;
        if (const auto value = settingValue (known.kind, element.getStringAttribute (known.name.toString())))
            kept.setProperty (known.name, *value, nullptr);
    }
    return kept;
}

// The parameter entry as the tree keeps it; invalid when it is to be left out.
juce::ValueTree parameterEntry (const juce::XmlElement& element, const juce::AudioProcessorValueTreeState& parameters)
{
    const auto id = element.getStringAttribute (N::parameterId.toString());
    if (parameters.getParameter (id) == nullptr)
        return {};
    juce::ValueTree entry (N::parameterTag);
    entry.setProperty (N::parameterId, id, nullptr);
    if (element.hasAttribute (N::parameterValue.toString()))
    {
        const double value = StateAttributes::readNumber (element.getStringAttribute (N::parameterValue.toString()));
        // Refusing the entry here, before fromXml looks for an earlier one, protects a good value:
        // of "0.5" and then "nan" for the same id, 0.5 stays.
        if (! std::isfinite (value))
            return {};
        entry.setProperty (N::parameterValue, value, nullptr);
    }
    return entry;
}
} // namespace

juce::ValueTree fromXml (const juce::XmlElement& root, const juce::AudioProcessorValueTreeState& parameters)
{
    if (! root.getTagName().equalsIgnoreCase (ParameterIds::stateType))
        return {};

    juce::ValueTree tree { juce::Identifier (ParameterIds::stateType) };
    for (const auto* element : root.getChildIterator())
    {
        const auto tag = element->getTagName();
        if (tag == N::parameterTag.toString())
        {
            const auto entry = parameterEntry (*element, parameters);
            if (! entry.isValid())
                continue;
            // Removing and appending, rather than overwriting, also drops the earlier entry's
            // value when the later one has none.
            const auto earlier = tree.getChildWithProperty (N::parameterId, entry[N::parameterId]);
            if (earlier.isValid())
                tree.removeChild (earlier, nullptr);
            tree.appendChild (entry, nullptr);
        }
        else if (isSettingsTag (tag) && ! tree.getChildWithName (tag).isValid())
        {
            tree.appendChild (settingsElement (*element), nullptr);
        }
    }
    return tree;
}
} // namespace StateTree
