#pragma once

#include "front/EngineFrontOwner.h"
#include "front/Manager.h"
#include "params/PublishedChoices.h"
#include "state/EditorSize.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <cstdint>
#include <mutex>

// The audio processor both deliverables create through the framework's factory hook.
class AfxProcessor : public juce::AudioProcessor, public EngineFrontOwner
{
public:
    AfxProcessor();
    ~AfxProcessor() override;

    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int maximumBlockSize) override;
    void releaseResources() override;

    using juce::AudioProcessor::processBlock;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlockBypassed;
    void processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    void getStateInformation (juce::MemoryBlock& destination) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    // For the editor's presets: the tapped rate into the state tree, the tree's X-MIX value, and
    // the current preset's name and folder. Safe on any thread but the audio thread.
    void storeTapTempo();
    float getMixValue() const;
    void setPresetName (const juce::String& name);
    void setPresetFolder (const juce::String& folder);
    juce::String getPresetName();
    juce::String getPresetFolder();

    // A copy of the parameter state's tree with the elements that carry what is not a parameter as
    // the last save and tap store wrote them: the tree a save takes its bytes from, before this
    // save's own values. Safe on any thread but the audio thread.
    juce::ValueTree copyStateWithSettings();

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    // Members in construction order: the parameter state goes before the manager it calls.
    Manager manager;
    // Read by the selectors' text functions on any thread; the algorithm names are replaced on
    // the message thread.
    PublishedChoices algorithmChoices;
    PublishedChoices beatChoices;
    PublishedChoices scaleChoices;
    PublishedChoices clockChoices;
    juce::AudioProcessorValueTreeState parameters;
    // The numbers below are shared between the audio thread, the message thread and whatever
    // thread a host saves or restores on; each is one value, read and written whole. The preset's
    // name and folder belong to the message thread alone.
    std::atomic<int32_t> editorWidth { EditorSize::designWidth };
    std::atomic<int32_t> editorHeight { EditorSize::designHeight };
    // The engine reads these two where the front keeps them for it.
    std::atomic<double>& hostTempo;
    juce::String presetName;
    juce::String presetFolder;
    std::atomic<int32_t> presetChangedShown { 0 };
    std::atomic<int32_t> presetChanged { 0 };
    std::atomic<bool> monoIn { false };
    // Written before the algorithm-switch request is raised, read when the request is served.
    std::atomic<int32_t> algorithmIndex { 0 };
    std::atomic<bool>& detuneOn;

    // algorithmIndex within the records, whatever value a host or a restored state put there.
    int selectedAlgorithm() const noexcept override;

    // What the engine front asks of its owner.
    double hostSampleRate() const override;
    void selectAlgorithm (int32_t index) noexcept override;
    void markPresetChanged() noexcept override;
    void parametersMovedByFront() override;

private:
    juce::RangedAudioParameter* const decayParameter;

    // Serves on the message thread what other threads may only ask for there: a press of
    // RANDOMIZE that a host automated on the audio thread.
    class MessageThreadRequests final : private juce::Timer
    {
    public:
        explicit MessageThreadRequests (Manager& managerToServe) : served (managerToServe) {}
        ~MessageThreadRequests() override { stopTimer(); }
        void start() { startTimer (intervalMilliseconds); }

    private:
        static constexpr int intervalMilliseconds = 20;
        void timerCallback() override { served.serveRandomizeRequest(); }
        Manager& served;
    };
    MessageThreadRequests messageThreadRequests { manager };

    void replayParameters();
    void takeHostTempo();
    void process (juce::AudioBuffer<float>& buffer, bool bypassedByHost);

    struct RestoredSettings;

    // Resizes an open editor to the stored size on the message thread, whichever thread restored it.
    class EditorResizer final : private juce::AsyncUpdater
    {
    public:
        explicit EditorResizer (AfxProcessor& owner);
        ~EditorResizer() override;
        void resize();

    private:
        void handleAsyncUpdate() override;
        AfxProcessor& processor;
    };

    // Counts the replacements of the parameter state's tree, whoever makes them.
    struct ReplacementCounter final : juce::ValueTree::Listener
    {
        explicit ReplacementCounter (juce::ValueTree& treeToWatch);
        ~ReplacementCounter() override;
        void valueTreeRedirected (juce::ValueTree&) override;

        juce::ValueTree& tree;
        std::atomic<uint32_t> replacements { 0 };
    };

    // The functions below run with stateLock held.
    juce::ValueTree copyStateLocked();
    void forgetSettingsWrittenBefore (uint32_t replacements);
    void placeWrittenSettings();
    void writeSetting (const juce::Identifier& tag, const juce::Identifier& name, const juce::var& value);
    void storeTapTempoLocked();
    void applySettings (const RestoredSettings& settings);

    // Saves, restores, tap stores and the preset fields take this lock, never the audio thread; it
    // keeps the processor's own fields and the elements written for the state consistent when a
    // host saves or restores on a thread of its own.
    std::mutex stateLock;
    // The elements "preset", "editor", "monoIn" and "clock" as written since the parameter state's
    // tree was last replaced, in the order of their first writing.
    juce::ValueTree writtenSettings { "written" };
    uint32_t writtenForReplacement = 0;
    ReplacementCounter replacementCounter { parameters.state };
    EditorResizer editorResizer { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AfxProcessor)
};
