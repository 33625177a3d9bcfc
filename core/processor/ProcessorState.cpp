#include "processor/AfxProcessor.h"

#include "params/ParameterIds.h"
#include "state/ParameterValues.h"
#include "state/EditorSize.h"
#include "state/StateAttributes.h"
#include "state/StateNames.h"
#include "state/StateTree.h"
#include "state/StateXml.h"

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

float readTapRate (const juce::ValueTree& clock)
{
    if (! clock.hasProperty (StateNames::tapRate))
        return Missing::tapRate;
    return StateAttributes::readTapRate (clock[StateNames::tapRate]).value_or (Missing::tapRate);
}

// Lays the elements written since the tree was last replaced over the tree or a copy of it: one it
// already holds takes the written attributes in place, any other is appended, in the order in
// which it was first written. That is the tree those writes would have left in place.
void layOver (juce::ValueTree& tree, const juce::ValueTree& written)
{
    for (const auto& element : written)
    {
        auto target = tree.getChildWithName (element.getType());
        if (! target.isValid())
        {
            target = juce::ValueTree (element.getType());
            tree.appendChild (target, nullptr);
        }
        for (int i = 0; i < element.getNumProperties(); ++i)
        {
            const auto name = element.getPropertyName (i);
            target.setProperty (name, element[name], nullptr);
        }
    }
}

} // namespace

// What a restored state carries beside the parameters; each is set only where its element is there.
struct AfxProcessor::RestoredSettings
{
    explicit RestoredSettings (const juce::ValueTree& tree)
        : editor (tree.getChildWithName (StateNames::editorTag).createCopy()),
          preset (tree.getChildWithName (StateNames::presetTag).createCopy()),
          monoIn (tree.getChildWithName (StateNames::monoInTag).createCopy()),
          clock (tree.getChildWithName (StateNames::clockTag).createCopy())
    {
    }

    const juce::ValueTree editor, preset, monoIn, clock;
};

AfxProcessor::EditorResizer::EditorResizer (AfxProcessor& owner) : processor (owner) {}

AfxProcessor::EditorResizer::~EditorResizer() { cancelPendingUpdate(); }

// The window belongs to the message thread: a restore on any other thread leaves the resizing to it.
void AfxProcessor::EditorResizer::resize()
{
    if (juce::MessageManager::existsAndIsCurrentThread())
        handleAsyncUpdate();
    else
        triggerAsyncUpdate();
}

void AfxProcessor::EditorResizer::handleAsyncUpdate()
{
    if (auto* openEditor = processor.getActiveEditor())
        openEditor->setBoundsConstrained (openEditor->getBounds().withSize (processor.editorWidth, processor.editorHeight));
}

AfxProcessor::ReplacementCounter::ReplacementCounter (juce::ValueTree& treeToWatch) : tree (treeToWatch)
{
    tree.addListener (this);
}

AfxProcessor::ReplacementCounter::~ReplacementCounter() { tree.removeListener (this); }

// Called by the parameter state whenever its tree is replaced (a restore, a preset load), under
// the parameter state's own lock, on whichever thread replaces it.
void AfxProcessor::ReplacementCounter::valueTreeRedirected (juce::ValueTree&) { replacements.fetch_add (1); }

juce::ValueTree AfxProcessor::copyStateLocked()
{
    for (;;)
    {
        const auto before = replacementCounter.replacements.load();
        auto copy = parameters.copyState();
        if (replacementCounter.replacements.load() != before)
            continue;
        forgetSettingsWrittenBefore (before);
        return copy;
    }
}

void AfxProcessor::forgetSettingsWrittenBefore (uint32_t replacements)
{
    // A new tree brings its own elements; what was written belonged to the old one.
    if (replacements != writtenForReplacement)
    {
        writtenSettings.removeAllChildren (nullptr);
        writtenForReplacement = replacements;
    }
}

// On the message thread, where the parameter state's timer writes into its tree, the elements
// written are laid into the tree itself, so that whatever reads the tree there finds them as a
// save left them. Only those elements are touched: a copy of the whole tree put back in its place
// would set back every parameter a host moved since the copy, and a trigger set back is a press.
// No other thread is in the tree meanwhile: the parameters' own writes into it happen on this
// thread, and every other thread reads or replaces it only with stateLock held, as this runs.
void AfxProcessor::placeWrittenSettings()
{
    if (juce::MessageManager::existsAndIsCurrentThread())
        layOver (parameters.state, writtenSettings);
}

void AfxProcessor::writeSetting (const juce::Identifier& tag, const juce::Identifier& name, const juce::var& value)
{
    writtenSettings.getOrCreateChildWithName (tag, nullptr).setProperty (name, value, nullptr);
}

void AfxProcessor::storeTapTempoLocked()
{
    writeSetting (StateNames::clockTag, StateNames::tapRate, static_cast<double> (manager.engineInputs.tapRate.load()));
}

void AfxProcessor::storeTapTempo()
{
    const std::lock_guard<std::mutex> lock (stateLock);
    forgetSettingsWrittenBefore (replacementCounter.replacements.load());
    storeTapTempoLocked();
    placeWrittenSettings();
}

juce::ValueTree AfxProcessor::copyStateWithSettings()
{
    const std::lock_guard<std::mutex> lock (stateLock);
    auto copy = copyStateLocked();
    layOver (copy, writtenSettings);
    return copy;
}

float AfxProcessor::getMixValue() const
{
    return static_cast<float> (parameters.getParameterAsValue (ParameterIds::mix).getValue());
}

void AfxProcessor::setPresetName (const juce::String& name)
{
    const std::lock_guard<std::mutex> lock (stateLock);
    presetName = name;
}

void AfxProcessor::setPresetFolder (const juce::String& folder)
{
    const std::lock_guard<std::mutex> lock (stateLock);
    presetFolder = folder;
}

juce::String AfxProcessor::getPresetName()
{
    const std::lock_guard<std::mutex> lock (stateLock);
    return presetName;
}

juce::String AfxProcessor::getPresetFolder()
{
    const std::lock_guard<std::mutex> lock (stateLock);
    return presetFolder;
}

// Hosts save on whatever thread they like while the parameters move and the parameter state's
// timer writes their values into its tree on the message thread. The tree is therefore only
// copied, under the parameter state's own lock, and what the processor adds is laid over the copy.
void AfxProcessor::getStateInformation (juce::MemoryBlock& destination)
{
    const std::lock_guard<std::mutex> lock (stateLock);
    auto copy = copyStateLocked();
    writeSetting (StateNames::presetTag, StateNames::presetName, presetName);
    writeSetting (StateNames::presetTag, StateNames::presetFolder, presetFolder);
    writeSetting (StateNames::presetTag, StateNames::presetChanged, presetChanged.load());
    writeSetting (StateNames::editorTag, StateNames::editorWidth, editorWidth.load());
    writeSetting (StateNames::editorTag, StateNames::editorHeight, editorHeight.load());
    writeSetting (StateNames::monoInTag, StateNames::monoInState, monoIn.load());
    storeTapTempoLocked();
    placeWrittenSettings();
    layOver (copy, writtenSettings);

    if (const auto xml = copy.createXml())
        copyXmlToBinary (*xml, destination);
}

void AfxProcessor::applySettings (const RestoredSettings& settings)
{
    if (settings.editor.isValid())
    {
        const auto size = EditorSize::restoredSize (readInteger (settings.editor, StateNames::editorWidth, Missing::editorWidth),
                                                    readInteger (settings.editor, StateNames::editorHeight, Missing::editorHeight));
        editorWidth = size.width;
        editorHeight = size.height;
        editorResizer.resize();
    }

    if (settings.preset.isValid())
    {
        presetName = readText (settings.preset, StateNames::presetName, ParameterIds::defaultPresetName);
        presetFolder = readText (settings.preset, StateNames::presetFolder, ParameterIds::factoryFolderName);
        presetChanged = readInteger (settings.preset, StateNames::presetChanged, Missing::presetChanged);
    }

    if (settings.monoIn.isValid())
        monoIn = settings.monoIn.hasProperty (StateNames::monoInState)
                 && StateAttributes::readSwitch (settings.monoIn[StateNames::monoInState]);

    if (settings.clock.isValid())
        manager.engineInputs.tapRate = readTapRate (settings.clock);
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

        const std::lock_guard<std::mutex> lock (stateLock);
        // A root that differs only in letter case is accepted; the tree has the proper type, so
        // the next save writes the root every reader knows.
        const auto tree = StateTree::fromXml (*xml, parameters);
        if (tree.isValid())
        {
            // Read before the tree is handed over: from then on the parameter state's timer
            // writes into it on the message thread.
            const RestoredSettings settings (tree);
            {
                const Manager::RestoringValues restoring (manager);
                ParameterValues::replaceState (tree, parameters);
            }
            copyStateLocked();
            applySettings (settings);
        }
        else
        {
            // Another root replaces nothing; the settings are read again from the current tree.
            auto current = copyStateLocked();
            layOver (current, writtenSettings);
            applySettings (RestoredSettings (current));
        }
    }
    catch (...)
    {
    }
}
