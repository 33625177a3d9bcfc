#pragma once

#include "algorithms/AlgorithmTable.h"
#include "dsp/DspCore.h"
#include "dsp/EmulatorState.h"
#include "dsp/EngineInputs.h"
#include "dsp/Limiter.h"
#include "front/AlgorithmSwitchFader.h"
#include "front/EngineFrontOwner.h"
#include "front/ParameterSmoothing.h"
#include "library/PresetLibrary.h"
#include "params/ChoiceLists.h"
#include "params/ParameterTexts.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <cstdint>

// The engine front: turns parameter changes into engine settings, reads the pedal setup and runs
// the engine once per sample.
class Manager : public juce::AudioProcessorValueTreeState::Listener
{
public:
    explicit Manager (EngineFrontOwner* frontOwner);
    ~Manager() override;

    void parameterChanged (const juce::String& parameterID, float newValue) override;

    // A press of RANDOMIZE. On the message thread it randomises at once; from any other thread
    // (a host's automation arrives on the audio thread) it only raises a flag, which the message
    // thread's timer serves through serveRandomizeRequest soon after. A restore or a preset load
    // drops a press that has not been served by the time it sets its values.
    void requestRandomize() noexcept;
    void serveRandomizeRequest();
    bool randomizePending() const noexcept { return randomizeRequested.load (std::memory_order_acquire); }

    // For its lifetime the constructing thread sets saved or initial values (a host's restore, a
    // preset load, the processor's construction replay): a trigger's value arriving there is no
    // press of TAP, RANDOMIZE or RESET LFO. A press from any other thread meanwhile still is one,
    // but one of RANDOMIZE made before the values are set and not yet served gives way to them.
    class RestoringValues
    {
    public:
        explicit RestoringValues (Manager& front) noexcept;
        ~RestoringValues();

    private:
        Manager& manager;
        std::atomic<juce::Thread::ThreadID>* slot = nullptr;

        JUCE_DECLARE_NON_COPYABLE (RestoringValues)
    };

    void tap() noexcept;
    void loadSetup();

    void prepare();
    void advance() noexcept;
    // One sample through the front and the engine; the result in outputLeft and outputRight.
    void processSample (float left, float right) noexcept;
    // A block in place, sample for sample what processSample gives: the engine hears `left` and
    // `rightIn` and its outputs replace `left` and, unless it is null, `rightOut`. With sumToMono
    // both engine inputs are the mean of the two input channels.
    void processBlock (float* left, const float* rightIn, float* rightOut, int numSamples, bool sumToMono) noexcept;

    // Called by the fader at the bottom of its fade: the engine takes the selected record now.
    void prepareSelectedAlgorithm() noexcept;

    // LFO_MAIN_MIN and LFO_MAIN_MAX of the record the engine runs (both 0 before its first preparation).
    ParameterTexts::TimeRange getTimeRange() const noexcept;

    EngineFrontOwner* owner;
    // By selector index: as many entries as the selector has choices.
    const std::array<float, ChoiceLists::beatTexts.size()> beatFactors { 1.0f, 0.75f, 0.6666667f };
    const std::array<float, ChoiceLists::scaleTexts.size()> scaleFactors { 0.03125f, 0.0625f, 0.125f, 0.25f,
                                                                          0.5f,     1.0f,    2.0f,   4.0f,
                                                                          8.0f,     16.0f,   32.0f };
    float sampleRate = 48000.0f;
    // Clock source, beat and scale factors, tap rate, host tempo and the detune switch: what the
    // engine reads from the front, shared with the threads that change them.
    EngineInputs engineInputs;
    PresetLibrary presetLibrary;
    AlgorithmTable algorithmTable;
    DspCore dspCore;
    ParameterSmoothing smoothing;
    float bypassGain = 0.0f;
    // The host's bypass for the block being processed: it fades the effect out as BYPASS does, at
    // once rather than behind BYPASS's smoothing. Audio thread only.
    bool hostBypass = false;
    AlgorithmSwitchFader fader { *this };
    EmulatorState emulatorState;
    std::atomic<uint32_t> sampleCounter { 0 };
    // The editor taps on the message thread, a host's automation on the audio thread.
    std::atomic<uint32_t> lastTap { 0 };
    float tapSampleRate = 48000.0f;
    Lim limiter { Lim::outputThreshold, Lim::outputRelease };
    float outputLeft = 0.0f;
    float outputRight = 0.0f;
    // Set at the sample whose engine output left the float range (only a setup record of absurd
    // values drives it there) and cleared by the next preparation, which starts the engine afresh.
    // Meanwhile the wet path is silent; the engine runs on unheard.
    bool engineOutOfRange = false;

private:
    // A sample whose first half of the engine has run and whose second half has not.
    struct PendingSample
    {
        float left, right; // the engine's input, which is also the dry signal
        float input[2];    // the pair for the input delay, after the fader and bypass gains
        float wetGain;     // the fader's gain squared times the bypass gain
        float mix, boost, bypass;
        int index;         // in the block, or -1 outside one
    };
    void beginSample (float left, float right, int index) noexcept;
    void finishPendingSamples() noexcept;
    void finishSample (const PendingSample& sample, const DspCore::Handover& handover, bool engineRuns) noexcept;

    std::array<PendingSample, DspCore::runLength> pending {};
    std::array<DspCore::Handover, DspCore::runLength> handovers {};
    int pendingCount = 0;
    // DspCore::runLength, or 1 for a record whose delays reach where the halves would trip over each other.
    int overlap = 1;
    float* blockLeft = nullptr;
    float* blockRight = nullptr;

    std::atomic<bool> randomizeRequested { false };
    // Set on the message thread for as long as it may be randomising; a restore on another thread
    // waits for it to clear, so that its values are set after the randomised ones, never among them.
    std::atomic<bool> randomizing { false };
    static bool onMessageThread() noexcept;
    void randomizeUnlessRestoring (bool servingRequest);
    void supersedeRandomize() noexcept;

    // The threads restoring values right now. More than one, since a host may restore on a thread
    // of its own while the editor loads a preset on the message thread.
    std::array<std::atomic<juce::Thread::ThreadID>, 4> restoringThreads {};
    bool restoringOnThisThread() const noexcept;
    bool restoringOnAnyThread() const noexcept;
    static bool isTrigger (const juce::String& id) noexcept;
    void press (const juce::String& trigger) noexcept;

    void prepareEngine (int32_t algorithmIndex) noexcept;
    void restartEngineIfOutOfRange() noexcept;
    float boostFor (float smoothedVolume) noexcept;

    // The boost of the last smoothed BOOST value: the power function is the front's costliest
    // step, and a knob at rest gives the same value sample after sample.
    float boostInput = 0.0f;
    float boost = 1.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Manager)
};
