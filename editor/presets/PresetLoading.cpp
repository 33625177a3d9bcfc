#include "editor/presets/PresetLoading.h"

#include "editor/presets/PresetText.h"
#include "library/PresetLibrary.h"
#include "params/ParameterIds.h"
#include "processor/AfxProcessor.h"
#include "state/ParameterValues.h"
#include "state/StateNames.h"
#include "state/StateTree.h"
#include "state/StateXml.h"

namespace
{
bool startsWithUtf16Mark (const juce::MemoryBlock& bytes)
{
    if (bytes.getSize() < 2)
        return false;
    const auto first = static_cast<unsigned char> (bytes[0]);
    const auto second = static_cast<unsigned char> (bytes[1]);
    return (first == 0xff && second == 0xfe) || (first == 0xfe && second == 0xff);
}

// The file's text as the framework reads text files (a byte-order mark chooses UTF-16), held as
// UTF-8. Bytes that are neither give no text.
std::optional<std::string> textOf (const juce::MemoryBlock& bytes)
{
    const auto* data = static_cast<const char*> (bytes.getData());
    const auto size = static_cast<int> (bytes.getSize());
    if (! startsWithUtf16Mark (bytes) && ! juce::CharPointer_UTF8::isValidString (data, size))
        return std::nullopt;
    return juce::String::createStringFromData (data, size).toStdString();
}

// The rewriting finds only entries on lines of their own ended by CR LF, as the files this program
// writes have them; a file edited elsewhere may end its lines otherwise or hold an entry twice. The
// values that mix lock keeps are set once more in every entry of the parsed text.
void keepLockedValues (juce::XmlElement& root, bool mixLockOn, float mixValue)
{
    for (auto* child : root.getChildIterator())
    {
        const auto id = child->getStringAttribute (StateNames::parameterId.toString());
        if (id == ParameterIds::mixlock)
            child->setAttribute (StateNames::parameterValue, mixLockOn ? 1.0 : 0.0);
        else if (mixLockOn && id == ParameterIds::mix)
            child->setAttribute (StateNames::parameterValue, static_cast<double> (mixValue));
    }
}
} // namespace

PresetLoading::Outcome PresetLoading::loadPresetFile (AfxProcessor& processor, const juce::File& file)
{
    if (file.getFullPathName().isEmpty() || ! file.exists() || file.isDirectory())
        return Outcome::missing;

    const auto bytes = PresetLibrary::readPresetFile (file);
    if (! bytes.has_value())
        return Outcome::unreadable;
    const auto text = textOf (*bytes);
    if (! text.has_value())
        return Outcome::unreadable;

    // Both live values come from the parameters themselves: the tree's copy of a knob just turned
    // lags until the parameter state's timer comes round, and would bring the older value back.
    const bool mixLockOn = processor.parameters.getRawParameterValue (ParameterIds::mixlock)->load() > 0.5f;
    const auto mixValue = processor.parameters.getRawParameterValue (ParameterIds::mix)->load();
    const auto rewritten = PresetText::applyMixLock (*text, mixLockOn, mixValue);
    if (! rewritten.has_value())
        return Outcome::unreadable;

    const auto root = readXmlText (juce::MemoryBlock (rewritten->data(), rewritten->size()));
    if (root == nullptr)
        return Outcome::unreadable;
    keepLockedValues (*root, mixLockOn, mixValue);
    // As for a restored state, a root in another letter case is taken, under the proper type.
    const auto tree = StateTree::fromXml (*root, processor.parameters);
    if (! tree.isValid())
        return Outcome::unreadable;

    const Manager::RestoringValues restoring (processor.manager);
    ParameterValues::replaceState (tree, processor.parameters);
    return Outcome::loaded;
}
