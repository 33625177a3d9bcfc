#pragma once

#include "front/Manager.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <cstdint>

// The audio processor both deliverables create through the framework's factory hook.
class AfxProcessor : public juce::AudioProcessor
{
public:
    AfxProcessor();
    ~AfxProcessor() override;

    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int maximumBlockSize) override;
    void releaseResources() override;

    using juce::AudioProcessor::processBlock;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;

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
    // the current preset's name and folder.
    void storeTapTempo();
    float getMixValue() const;
    void setPresetName (const juce::String& name);
    void setPresetFolder (const juce::String& folder);

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    // Members in construction order: the parameter state goes before the manager it calls.
    Manager manager;
    juce::StringArray algorithmChoices;
    juce::StringArray beatChoices;
    juce::StringArray scaleChoices;
    juce::StringArray clockChoices;
    juce::AudioProcessorValueTreeState parameters;
    // The numbers below are shared between the audio thread, the message thread and whatever
    // thread a host saves or restores on; each is one value, read and written whole. The preset's
    // name and folder belong to the message thread alone.
    std::atomic<int32_t> editorWidth { 704 };
    std::atomic<int32_t> editorHeight { 512 };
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

private:
    void replayParameters();
    void takeHostTempo();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AfxProcessor)
};
