#include "processor/AfxProcessor.h"

#include "params/ParameterIds.h"
#include "state/ParameterValues.h"
#include "state/EditorSize.h"
#include "state/StateAttributes.h"
#include "state/StateNames.h"
#include "state/StateXml.h"

#include <cmath>
#include <limits>

namespace
{
// What a restored state's element gives for an attribute it lacks.
namespace Missing
{
constexpr int32_t editorWidth = EditorSize::designWidth;
constexpr int32_t editorHeight = EditorSize::designHeight;
constexpr int32_t presetChanged = 2;
constexpr float tapRate = 1.99f;
} // namespace Missing

int32_t readInteger (const juce::ValueTree& element, const juce::Identifier& name, int32_t missing)
{
    return element.hasProperty (name) ? StateAttributes::readInteger (element[name]) : missing;
}

juce::String readText (const juce::ValueTree& element, const juce::Identifier& name, const juce::String& missing)
{
    return element.hasProperty (name) ? element[name].toString() : missing;
}

// The rate is narrowed to single precision; a text that gives no finite single-precision number
// (not a number, infinite, beyond the float range) would stop or derail the oscillators in Tap mode
// and reads as missing instead.
float readTapRate (const juce::ValueTree& clock)
{
    if (! clock.hasProperty (StateNames::tapRate))
        return Missing::tapRate;
    const double rate = StateAttributes::readNumber (clock[StateNames::tapRate]);
    if (! (std::abs (rate) <= std::numeric_limits<float>::max()))
        return Missing::tapRate;
    return static_cast<float> (rate);
}

// Reads the four elements that carry what is not a parameter from the processor's current tree;
// an element that is not there leaves its fields as they are.
void readNonParameterFields (AfxProcessor& processor)
{
    const auto& tree = processor.parameters.state;

    if (const auto editor = tree.getChildWithName (StateNames::editorTag); editor.isValid())
    {
        const auto size = EditorSize::restoredSize (readInteger (editor, StateNames::editorWidth, Missing::editorWidth),
                                                    readInteger (editor, StateNames::editorHeight, Missing::editorHeight));
        processor.editorWidth = size.width;
        processor.editorHeight = size.height;
        if (auto* openEditor = processor.getActiveEditor())
            openEditor->setBoundsConstrained (openEditor->getBounds().withSize (processor.editorWidth,
                                                                                processor.editorHeight));
    }

    if (const auto preset = tree.getChildWithName (StateNames::presetTag); preset.isValid())
    {
        processor.presetName = readText (preset, StateNames::presetName, ParameterIds::defaultPresetName);
        processor.presetFolder = readText (preset, StateNames::presetFolder, ParameterIds::factoryFolderName);
        processor.presetChanged = readInteger (preset, StateNames::presetChanged, Missing::presetChanged);
    }

    if (const auto monoIn = tree.getChildWithName (StateNames::monoInTag); monoIn.isValid())
        processor.monoIn = monoIn.hasProperty (StateNames::monoInState)
                           && StateAttributes::readSwitch (monoIn[StateNames::monoInState]);

    if (const auto clock = tree.getChildWithName (StateNames::clockTag); clock.isValid())
        processor.manager.engineInputs.tapRate = readTapRate (clock);
}
} // namespace

void AfxProcessor::storeTapTempo()
{
    parameters.state.getOrCreateChildWithName (StateNames::clockTag, nullptr)
        .setProperty (StateNames::tapRate, static_cast<double> (manager.engineInputs.tapRate.load()), nullptr);
}

float AfxProcessor::getMixValue() const
{
    return static_cast<float> (parameters.getParameterAsValue (ParameterIds::mix).getValue());
}

void AfxProcessor::setPresetName (const juce::String& name) { presetName = name; }

void AfxProcessor::setPresetFolder (const juce::String& folder) { presetFolder = folder; }

void AfxProcessor::getStateInformation (juce::MemoryBlock& destination)
{
    auto& tree = parameters.state;
    tree.getOrCreateChildWithName (StateNames::presetTag, nullptr)
        .setProperty (StateNames::presetName, presetName, nullptr)
        .setProperty (StateNames::presetFolder, presetFolder, nullptr)
        .setProperty (StateNames::presetChanged, presetChanged.load(), nullptr);
    tree.getOrCreateChildWithName (StateNames::editorTag, nullptr)
        .setProperty (StateNames::editorWidth, editorWidth.load(), nullptr)
        .setProperty (StateNames::editorHeight, editorHeight.load(), nullptr);
    tree.getOrCreateChildWithName (StateNames::monoInTag, nullptr)
        .setProperty (StateNames::monoInState, monoIn.load(), nullptr);
    storeTapTempo();

    if (const auto xml = parameters.copyState().createXml())
        copyXmlToBinary (*xml, destination);
}

void AfxProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    // Whatever the host hands over, no exception may reach it: across the plug-in boundary it
    // would end the host. A restore cut short leaves the processor as far as it got, still usable.
    try
    {
        const auto xml = readStateXml (data, sizeInBytes);
        if (xml == nullptr)
            return;

        if (xml->getTagName().equalsIgnoreCase (ParameterIds::stateType))
        {
            // A root that differs only in letter case is accepted; the tree keeps the proper
            // type, so the next save writes the root every reader knows.
            xml->setTagName (ParameterIds::stateType);
            ParameterValues::replaceState (juce::ValueTree::fromXml (*xml), parameters);
        }

        readNonParameterFields (*this);
    }
    catch (...)
    {
    }
}
