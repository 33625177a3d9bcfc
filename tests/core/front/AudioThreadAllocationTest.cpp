#include "../processor/ProcessorTestSupport.h"
#include "params/ParameterIds.h"
#include "platform/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

// The audio thread allocates nothing: not in plain processing, and not when a host's automation
// presses RANDOMIZE, taps, restarts the oscillators or switches the algorithm, each delivered on
// the audio thread before a block as a VST3 host delivers it. Only the audio thread is counted.
namespace
{
namespace P = ParameterIds;

void automate (AfxProcessor& processor, const juce::String& id, float normalised)
{
    auto& parameter = *processor.parameters.getParameter (id);
    parameter.setValue (normalised);
    parameter.sendValueChangedMessageToListeners (normalised);
}

void fill (juce::AudioBuffer<float>& buffer, int block)
{
    for (int i = 0; i < buffer.getNumSamples(); ++i)
    {
        const float value = 0.5f * std::sin (0.05f * (float) (block * buffer.getNumSamples() + i));
        buffer.setSample (0, i, value);
        buffer.setSample (1, i, -value);
    }
}

struct Case
{
    const char* what;
    const juce::String* id; // the automated parameter, or null for plain processing
    float value;            // normalised
};

// Processes a second on a thread of its own, as a host's audio thread, with the automation
// delivered before the fifth block; returns what that thread allocated.
long allocationsOnTheAudioThread (AfxProcessor& processor, const Case& c)
{
    long allocations = -1;
    std::thread audio ([&]
    {
        juce::AudioBuffer<float> buffer (2, 512);
        juce::MidiBuffer midi;
        AllocationCounter::ScopedCount count;
        for (int block = 0; block < 94; ++block)
        {
            if (block == 4 && c.id != nullptr)
                automate (processor, *c.id, c.value);
            fill (buffer, block);
            processor.processBlock (buffer, midi);
        }
        allocations = count.allocations();
    });
    audio.join();
    return allocations;
}
} // namespace

TEST (AudioThread, AllocatesNothing)
{
    const Case cases[] = {
        { "plain processing", nullptr, 0.0f },
        { "RANDOMIZE pressed", &P::ramdomBtn, 1.0f },
        { "a tap", &P::tap, 1.0f },
        { "an oscillator restart", &P::resetlfo, 1.0f },
        { "an algorithm switch", &P::algocombo, 9.0f / 21.0f },
        { "the clock source and the time scale", &P::clockcombo, 0.5f },
    };
    for (const auto& c : cases)
    {
        AfxProcessor processor;
        processor.setRateAndBufferSizeDetails (48000.0, 512);
        processor.prepareToPlay (48000.0, 512);
        juce::AudioBuffer<float> buffer (2, 512);
        juce::MidiBuffer midi;
        fill (buffer, 0);
        processor.processBlock (buffer, midi);

        EXPECT_EQ (allocationsOnTheAudioThread (processor, c), 0) << c.what;
        if (c.id == &P::algocombo)
        {
            EXPECT_EQ (processor.manager.dspCore.algorithmInUse, 9) << c.what << ": the switch was made";
        }
        if (c.id == &P::ramdomBtn)
        {
            EXPECT_TRUE (processor.manager.randomizePending()) << c.what << ": left for the message thread";
        }
    }
}

// The counter itself: every kind of allocation counts on the thread that counts, and only there.
TEST (AudioThread, TheCounterSeesEveryKindOfAllocation)
{
    struct Kind
    {
        const char* what;
        void (*allocateAndFree)();
    };
    const Kind kinds[] = {
        { "malloc", [] { std::free (std::malloc (24)); } },
        { "calloc", [] { std::free (std::calloc (3, 8)); } },
        { "realloc", [] { std::free (std::realloc (nullptr, 40)); } },
        { "new", [] { delete new int (1); } },
        { "new[]", [] { delete[] new char[100]; } },
        { "nothrow new", [] { delete new (std::nothrow) double (2.0); } },
        { "aligned new", [] { struct alignas (64) Wide { float x[16]; }; delete new Wide(); } },
        { "a growing container", [] { juce::Array<int> values; values.add (1); } },
    };
    for (const auto& kind : kinds)
    {
        AllocationCounter::ScopedCount count;
        kind.allocateAndFree();
        long elsewhere = -1;
        std::thread other ([&] { kind.allocateAndFree(); elsewhere = 0; });
        other.join();
        EXPECT_GE (count.allocations(), 1) << kind.what;
        EXPECT_EQ (elsewhere, 0) << kind.what;
    }
}
