// The audio thread processes block after block, with host automation delivered between blocks as
// a VST3 host delivers it, while the message thread does what an editor and a host do there in
// real use, and a third thread asks for parameter texts as hosts do from threads of their own.
// After each of its actions the message thread waits until the audio thread has processed a whole
// block and the text thread has read every text once, each begun after the action, so the threads
// meet on every action rather than where the scheduler happens to let them. In every build the
// output must stay finite and bounded and every text whole; built with ThreadSanitizer
// (scripts/sanitizer-build.sh thread), every field the threads share without a proper hand-over
// is reported.
#include "../processor/ProcessorTestSupport.h"
#include "params/ChoiceLists.h"
#include "params/ParameterIds.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <thread>
#include <vector>

namespace
{
namespace P = ParameterIds;

constexpr double sampleRate = 48000.0;
constexpr int blockSize = 64;
constexpr int rounds = 50;

// BOOST multiplies the limited wet share and the dry share of an input within 0.5 by at most 4.
constexpr float largestOutput = 4.0f * (0.99f + 0.5f);

juce::RangedAudioParameter& parameter (AfxProcessor& processor, const juce::String& id)
{
    return *processor.parameters.getParameter (id);
}

// A host's automation arrives with the audio: the value is set and the listeners are told on the
// audio thread, as the framework's VST3 wrapper does before it processes a block.
void automate (AfxProcessor& processor, const juce::String& id, float normalised)
{
    auto& p = parameter (processor, id);
    p.setValue (normalised);
    p.sendValueChangedMessageToListeners (normalised);
}

// An editor control changes its parameter on the message thread, inside a gesture.
void turn (AfxProcessor& processor, const juce::String& id, float plainValue)
{
    auto& p = parameter (processor, id);
    p.beginChangeGesture();
    p.setValueNotifyingHost (p.convertTo0to1 (plainValue));
    p.endChangeGesture();
}

// A host whose transport runs at a tempo that drifts from block to block.
struct DriftingPlayHead final : juce::AudioPlayHead
{
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo position;
        position.setBpm (90.0 + (double) (++calls % 60));
        return position;
    }

    mutable int calls = 0;
};

struct Action
{
    const char* what;
    std::function<void (AfxProcessor&, int round)> run;
};

std::vector<juce::MemoryBlock> savedStates (AfxProcessor& processor)
{
    struct Setting
    {
        float algorithm, clock, scale;
    };
    std::vector<juce::MemoryBlock> states;
    for (const auto& s : { Setting { 3.0f, 0.0f, 5.0f }, Setting { 12.0f, 1.0f, 2.0f }, Setting { 21.0f, 2.0f, 9.0f } })
    {
        turn (processor, P::algocombo, s.algorithm);
        turn (processor, P::clockcombo, s.clock);
        turn (processor, P::scalecombo, s.scale);
        states.emplace_back();
        processor.getStateInformation (states.back());
    }
    return states;
}

// Processes until told to stop, automating a few parameters as a host does.
struct AudioThread
{
    explicit AudioThread (AfxProcessor& p) : processor (p), thread ([this] { run(); }) {}

    ~AudioThread() { stopAndJoin(); }

    void stopAndJoin()
    {
        stop = true;
        if (thread.joinable())
            thread.join();
    }

    // Returns once the audio thread has processed this many whole blocks begun after the call.
    void waitForBlocks (int count) const
    {
        const int target = started.load() + count;
        while (blocks.load() < target)
            std::this_thread::yield();
    }

    void run()
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        const juce::String* const knobs[] = { &P::time, &P::depth, &P::reso, &P::mix, &P::stereo, &P::freq };

        for (int block = 0; ! stop.load(); ++block)
        {
            ++started;
            automate (processor, *knobs[block % 6], (float) (block % 11) / 10.0f);
            if (block % 8 == 0)
                automate (processor, P::tap, (float) ((block / 8) % 2));
            if (block % 16 == 0)
                automate (processor, P::algocombo, (float) ((block / 16) % 22) / 21.0f);
            if (block % 32 == 0)
                automate (processor, P::resetlfo, (float) ((block / 32) % 2));
            if (block % 48 == 0)
                automate (processor, P::ramdomBtn, (float) ((block / 48) % 2));

            for (int i = 0; i < blockSize; ++i)
            {
                const float value = 0.5f * std::sin (0.03f * (float) (block * blockSize + i));
                buffer.setSample (0, i, value);
                buffer.setSample (1, i, -value);
            }
            processor.processBlock (buffer, midi);

            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < blockSize; ++i)
                    if (! (std::abs (buffer.getSample (channel, i)) <= largestOutput))
                        ++outOfRange;
            ++blocks;
        }
    }

    AfxProcessor& processor;
    std::atomic<bool> stop { false };
    std::atomic<int> started { 0 };
    std::atomic<int> blocks { 0 };
    std::atomic<int> outOfRange { 0 };
    std::thread thread;
};

// Asks for every parameter's text, and every algorithm's name, until told to stop. The names stay
// what they were before, since every reload reads the same setup file.
struct TextReader
{
    TextReader (AfxProcessor& p, const juce::StringArray& names)
        : processor (p), expectedNames (names), thread ([this] { run(); })
    {
    }

    ~TextReader() { stopAndJoin(); }

    void stopAndJoin()
    {
        stop = true;
        if (thread.joinable())
            thread.join();
    }

    // Returns once this many whole rounds of texts begun after the call are read.
    void waitForRounds (int count) const
    {
        const int target = started.load() + count;
        while (rounds.load() < target)
            std::this_thread::yield();
    }

    void run()
    {
        auto& algorithm = parameter (processor, P::algocombo);
        while (! stop.load())
        {
            ++started;
            for (auto* each : processor.getParameters())
                if (each->getCurrentValueAsText().isEmpty())
                    ++emptyTexts;
            for (int index = 0; index < ChoiceLists::numAlgorithms; ++index)
                if (algorithm.getText (algorithm.convertTo0to1 ((float) index), 100) != expectedNames[index])
                    ++wrongNames;
            ++rounds;
        }
    }

    AfxProcessor& processor;
    const juce::StringArray expectedNames;
    std::atomic<bool> stop { false };
    std::atomic<int> started { 0 };
    std::atomic<int> rounds { 0 };
    std::atomic<int> emptyTexts { 0 };
    std::atomic<int> wrongNames { 0 };
    std::thread thread;
};
} // namespace

TEST (Threads, AudioThreadBesideTheMessageThread)
{
    AfxProcessor processor;
    setParametersToDefaults (processor);
    const auto states = savedStates (processor);

    DriftingPlayHead playHead;
    processor.setPlayHead (&playHead);
    processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);

    // What the message thread does in real use while audio runs: the editor's controls, buttons,
    // timer and presets, and the host's state saves and restores and its questions for texts.
    const Action actions[] = {
        { "editor turns a knob", [] (AfxProcessor& p, int r) { turn (p, P::dk, (float) (r % 101)); } },
        { "editor picks an algorithm", [] (AfxProcessor& p, int r) { turn (p, P::algocombo, (float) ((r * 7) % 22)); } },
        { "editor changes the clock", [] (AfxProcessor& p, int r)
          {
              turn (p, P::clockcombo, (float) (r % 3));
              turn (p, P::beatcombo, (float) (r % 3));
              turn (p, P::scalecombo, (float) (r % 11));
          } },
        { "editor flips the switches", [] (AfxProcessor& p, int r)
          {
              turn (p, P::detuneon, (float) (r % 2));
              turn (p, P::mixlock, (float) ((r / 2) % 2));
              turn (p, P::bp, r % 5 == 4 ? 1.0f : 0.0f);
          } },
        { "host restores a saved state", [&states] (AfxProcessor& p, int r)
          {
              const auto& state = states[(size_t) r % states.size()];
              p.setStateInformation (state.getData(), (int) state.getSize());
          } },
        { "host saves the state", [] (AfxProcessor& p, int)
          {
              juce::MemoryBlock state;
              p.getStateInformation (state);
          } },
        { "editor opens and reads the setup again", [] (AfxProcessor& p, int)
          {
              p.manager.loadSetup();
              p.algorithmChoices.replace (p.manager.algorithmTable.getAlgorithmNames());
          } },
        { "editor taps", [] (AfxProcessor& p, int) { p.manager.tap(); } },
        { "editor randomises", [] (AfxProcessor& p, int) { p.manager.smoothing.randomize(); } },
        { "the timer serves a randomise the host automated", [] (AfxProcessor& p, int) { p.manager.serveRandomizeRequest(); } },
        { "editor restarts the oscillators", [] (AfxProcessor& p, int) { p.manager.dspCore.requestOscillatorRestart(); } },
        { "editor is resized and switches mono input", [] (AfxProcessor& p, int r)
          {
              p.editorWidth = 704 + r;
              p.editorHeight = 512 + r;
              p.monoIn = r % 2 == 1;
          } },
        { "editor loads a preset", [] (AfxProcessor& p, int r)
          {
              p.setPresetName ("Preset " + juce::String (r));
              p.setPresetFolder (P::userFolderName);
              p.storeTapTempo();
              turn (p, P::mix, p.getMixValue());
              p.presetChanged = 0;
          } },
        { "editor timer shows tempo, lamps and the changed mark", [] (AfxProcessor& p, int)
          {
              const auto& triangles = p.manager.emulatorState.triangleLfos;
              const float shown = p.manager.dspCore.lfoRate() + triangles[0].rawTriangle.load()
                                  + triangles[1].rawTriangle.load() + (float) p.hostTempo.load();
              EXPECT_TRUE (std::isfinite (shown));
              p.presetChangedShown = p.presetChanged.load();
          } },
        { "host asks for every parameter's text", [] (AfxProcessor& p, int)
          {
              for (auto* each : p.getParameters())
                  EXPECT_FALSE (each->getCurrentValueAsText().isEmpty());
          } },
    };

    const juce::StringArray names = processor.algorithmChoices.copy();
    ASSERT_EQ (names.size(), ChoiceLists::numAlgorithms);

    AudioThread audio (processor);
    // A host asks for parameter texts on a thread of its own, the algorithm names among them,
    // while the message thread reads the setup again and replaces the names.
    TextReader texts (processor, names);
    audio.waitForBlocks (1);
    texts.waitForRounds (1);
    for (int round = 0; round < rounds; ++round)
        for (const auto& action : actions)
        {
            SCOPED_TRACE (action.what);
            action.run (processor, round);
            audio.waitForBlocks (1);
            texts.waitForRounds (1);
        }
    audio.waitForBlocks (10);
    texts.stopAndJoin();
    audio.stopAndJoin();

    EXPECT_EQ (texts.emptyTexts.load(), 0) << "every parameter has a text";
    EXPECT_EQ (texts.wrongNames.load(), 0) << "every algorithm name whole, from one list";

    EXPECT_EQ (audio.outOfRange.load(), 0) << "every sample finite and within what BOOST allows";

    // Both threads done, the processor still saves and plays.
    juce::MemoryBlock state;
    processor.getStateInformation (state);
    EXPECT_GT (state.getSize(), 0u);
    juce::AudioBuffer<float> buffer (2, blockSize);
    buffer.clear();
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);
    EXPECT_TRUE (std::isfinite (buffer.getMagnitude (0, blockSize)));
    processor.setPlayHead (nullptr);
}
