// A stressing host: the audio thread processes, a second thread automates parameters, and a third
// saves and restores the state every few milliseconds, while the message thread runs the
// framework's own timers, among them the parameter state's, which writes the values into its tree,
// and saves and stores the tapped rate itself.
// Saved states must stay whole, the output finite, and the processor must be destroyed cleanly
// afterwards. Built with ThreadSanitizer (scripts/sanitizer-build.sh thread) it must report nothing.
// VETRA_STRESS_ROUNDS sets the number of save and restore rounds for a longer run by hand.
#include "../processor/ProcessorTestSupport.h"
#include "params/ParameterIds.h"
#include "state/StateNames.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

namespace
{
namespace P = ParameterIds;

constexpr double sampleRate = 48000.0;
constexpr int blockSize = 64;
constexpr int defaultRounds = 300;

int roundsToRun()
{
    if (const char* text = std::getenv ("VETRA_STRESS_ROUNDS"))
        if (const int rounds = std::atoi (text); rounds > 0)
            return rounds;
    return defaultRounds;
}

// A host's automation of one parameter: the value is set and the listeners told on the calling
// thread, as the framework's VST3 wrapper does.
void automate (AfxProcessor& processor, const juce::String& id, float normalised)
{
    auto& parameter = *processor.parameters.getParameter (id);
    parameter.setValue (normalised);
    parameter.sendValueChangedMessageToListeners (normalised);
}

// True when the bytes hold a whole state: the root, one entry per parameter and one of each of the
// four elements beside them.
bool isWholeState (const juce::MemoryBlock& block, int parameterCount)
{
    const auto xml = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
    if (xml == nullptr || ! xml->hasTagName (P::stateType))
        return false;
    int entries = 0;
    for (const auto* child : xml->getChildWithTagNameIterator (StateNames::parameterTag.toString()))
        entries += child->hasAttribute (StateNames::parameterValue.toString()) ? 1 : 0;
    for (const auto* tag : { &StateNames::presetTag, &StateNames::editorTag, &StateNames::monoInTag, &StateNames::clockTag })
    {
        int count = 0;
        for (const auto* child : xml->getChildWithTagNameIterator (tag->toString()))
            count += child != nullptr ? 1 : 0;
        if (count != 1)
            return false;
    }
    return entries == parameterCount;
}

struct Counters
{
    std::atomic<bool> stop { false };
    std::atomic<int> blocks { 0 };
    std::atomic<int> outOfRange { 0 };
    std::atomic<int> changes { 0 };
    std::atomic<int> saves { 0 };
    std::atomic<int> restores { 0 };
    std::atomic<int> brokenStates { 0 };
    std::atomic<int> messageThreadSaves { 0 };
};

class MessageThreadSaves final : private juce::Timer
{
public:
    MessageThreadSaves (AfxProcessor& processorToSave, int parametersInAState, Counters& countersToKeep)
        : processor (processorToSave), parameterCount (parametersInAState), counters (countersToKeep)
    {
        startTimer (3);
    }
    ~MessageThreadSaves() override { stopTimer(); }
    void stop() { stopTimer(); }

private:
    void timerCallback() override
    {
        processor.storeTapTempo();
        juce::MemoryBlock saved;
        processor.getStateInformation (saved);
        ++counters.messageThreadSaves;
        if (! isWholeState (saved, parameterCount))
            ++counters.brokenStates;
    }

    AfxProcessor& processor;
    const int parameterCount;
    Counters& counters;
};
} // namespace

TEST (Threads, StateSavedAndRestoredWhileParametersChange)
{
    auto processor = std::make_unique<AfxProcessor>();
    setParametersToDefaults (*processor);
    processor->setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor->prepareToPlay (sampleRate, blockSize);
    const int parameterCount = processor->getParameters().size();

    // States as a host keeps them: saved at different settings, one of them from another window size.
    std::vector<juce::MemoryBlock> states;
    for (const float algorithm : { 2.0f, 9.0f, 17.0f })
    {
        setPlainValue (*processor, P::algocombo, algorithm);
        processor->editorWidth = 469 + (int) algorithm;
        states.emplace_back();
        processor->getStateInformation (states.back());
    }

    Counters counters;
    const int rounds = roundsToRun();

    std::thread audio ([&]
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        for (int block = 0; ! counters.stop.load(); ++block)
        {
            for (int i = 0; i < blockSize; ++i)
            {
                const float value = 0.5f * std::sin (0.03f * (float) (block * blockSize + i));
                buffer.setSample (0, i, value);
                buffer.setSample (1, i, -value);
            }
            processor->processBlock (buffer, midi);
            for (int channel = 0; channel < 2; ++channel)
                if (! std::isfinite (buffer.getMagnitude (channel, 0, blockSize)))
                    ++counters.outOfRange;
            ++counters.blocks;
        }
    });

    std::thread automation ([&]
    {
        const juce::String* const automated[] = { &P::time, &P::depth, &P::reso, &P::mix, &P::stereo, &P::freq,
                                                  &P::dk,   &P::vol,   &P::algocombo, &P::clockcombo, &P::scalecombo,
                                                  &P::detuneon, &P::mixlock, &P::bp };
        for (int change = 0; ! counters.stop.load(); ++change)
        {
            automate (*processor, *automated[change % (int) std::size (automated)], (float) (change % 17) / 16.0f);
            ++counters.changes;
            std::this_thread::sleep_for (std::chrono::microseconds (100));
        }
    });

    std::thread host ([&]
    {
        for (int round = 0; round < rounds; ++round)
        {
            juce::MemoryBlock saved;
            processor->getStateInformation (saved);
            ++counters.saves;
            if (! isWholeState (saved, parameterCount))
                ++counters.brokenStates;
            std::this_thread::sleep_for (std::chrono::milliseconds (2));

            const auto& state = round % 4 == 3 ? saved : states[(size_t) round % states.size()];
            processor->setStateInformation (state.getData(), (int) state.getSize());
            ++counters.restores;
            std::this_thread::sleep_for (std::chrono::milliseconds (2));
        }
        counters.stop = true;
        juce::MessageManager::getInstance()->stopDispatchLoop();
    });

    // Saves on the message thread as well, as some hosts save there and the editor stores the
    // tapped rate there: these lay the written elements into the parameter state's tree itself.
    MessageThreadSaves messageThreadSaves (*processor, parameterCount, counters);

    // This thread is the message thread: it runs the framework's timers and the editor resizing
    // that restores on the host's thread leave to it, until the host thread is done.
    juce::MessageManager::getInstance()->runDispatchLoop();
    messageThreadSaves.stop();
    host.join();
    automation.join();
    audio.join();

    std::printf ("%d save and restore rounds beside %d automated changes and %d audio blocks\n", rounds,
                 counters.changes.load(), counters.blocks.load());
    EXPECT_EQ (counters.saves.load(), rounds);
    EXPECT_EQ (counters.restores.load(), rounds);
    EXPECT_GT (counters.messageThreadSaves.load(), 0);
    EXPECT_EQ (counters.brokenStates.load(), 0) << "every saved state holds every parameter and element once";
    EXPECT_EQ (counters.outOfRange.load(), 0) << "every output finite";

    // All threads done, a last restore holds exactly, and the processor goes cleanly.
    processor->setStateInformation (states[1].getData(), (int) states[1].getSize());
    juce::MemoryBlock again;
    processor->getStateInformation (again);
    EXPECT_TRUE (isWholeState (again, parameterCount));
    auto& algorithm = *processor->parameters.getParameter (P::algocombo);
    EXPECT_FLOAT_EQ (algorithm.convertFrom0to1 (algorithm.getValue()), 9.0f);
    processor.reset();
}
