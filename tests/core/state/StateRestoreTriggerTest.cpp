#include "StateTestSupport.h"

#include "core/MessageLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

using namespace StateTest;

namespace
{
namespace P = ParameterIds;

// Every parameter's value as the parameter state holds it (what a save writes) and as hosts see it.
struct Values
{
    std::vector<float> plain, normalised;
};

Values valuesOf (AfxProcessor& processor)
{
    Values values;
    for (auto* each : processor.getParameters())
    {
        const auto& ranged = dynamic_cast<juce::RangedAudioParameter&> (*each);
        values.plain.push_back (processor.parameters.getRawParameterValue (ranged.getParameterID())->load());
        values.normalised.push_back (ranged.getValue());
    }
    return values;
}

bool sameBits (const std::vector<float>& a, const std::vector<float>& b)
{
    return a.size() == b.size() && std::memcmp (a.data(), b.data(), a.size() * sizeof (float)) == 0;
}

// A trigger moved as the editor's button or a host moves it, on the calling thread: a press.
void setTrigger (AfxProcessor& processor, float value, const juce::String& id = P::ramdomBtn)
{
    auto& trigger = *processor.parameters.getParameter (id);
    if (trigger.getValue() != value)
        trigger.setValueNotifyingHost (value);
}

void onThread (bool messageThread, const std::function<void()>& action)
{
    if (messageThread)
        action();
    else
        std::thread (action).join();
}

struct Saved
{
    juce::MemoryBlock state;
    Values values;
};

// A state saved with the trigger at `trigger` and every other parameter away from its default, on
// its grid, and the values it was saved with.
Saved savedWithTrigger (float trigger)
{
    AfxProcessor source;
    setTrigger (source, trigger);
    int index = 0;
    for (auto* each : source.getParameters())
    {
        auto& ranged = dynamic_cast<juce::RangedAudioParameter&> (*each);
        if (ranged.getParameterID() == P::ramdomBtn)
            continue;
        const float fraction = std::fmod (0.37f * (float) ++index, 1.0f);
        const auto& range = ranged.getNormalisableRange();
        ranged.setValueNotifyingHost (range.convertTo0to1 (range.snapToLegalValue (range.convertFrom0to1 (fraction))));
    }
    return { save (source), valuesOf (source) };
}
} // namespace

// A restore sets exactly the saved values, whatever the trigger held before: the trigger's saved
// value arriving is no press, on the message thread or on a host's thread of its own. A press
// after the restore still randomises.
TEST (StateRestoring, TheSavedTriggerIsNoPressAndEveryValueIsTheSavedOne)
{
    struct Case
    {
        const char* what;
        float saved, live;
        bool onMessageThread;
    };
    const Case cases[] = {
        { "saved 0, live 1", 0.0f, 1.0f, true },
        { "saved 1, live 0", 1.0f, 0.0f, true },
        { "saved 1, live 1", 1.0f, 1.0f, true },
        { "saved 0, live 0", 0.0f, 0.0f, true },
        { "saved 0, live 1, a host's thread", 0.0f, 1.0f, false },
        { "saved 1, live 0, a host's thread", 1.0f, 0.0f, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto saved = savedWithTrigger (c.saved);

        AfxProcessor processor;
        setTrigger (processor, c.live);
        onThread (c.onMessageThread, [&] { restore (processor, saved.state); });

        EXPECT_FALSE (processor.manager.randomizePending());
        processor.manager.serveRandomizeRequest(); // what the message thread's timer does
        const auto restored = valuesOf (processor);
        EXPECT_TRUE (sameBits (restored.plain, saved.values.plain));
        EXPECT_TRUE (sameBits (restored.normalised, saved.values.normalised));

        setTrigger (processor, 1.0f - c.saved);
        EXPECT_FALSE (sameBits (valuesOf (processor).plain, saved.values.plain)) << "a press randomises";
    }
}

// The oscillators' triggers likewise: a restore whose RESET LFO or TAP value differs from the live
// one (in Tap mode, where a tap restarts the oscillators) restarts nothing and takes no tap, on the
// message thread or on a host's thread. A press after the restore, from any thread, still acts.
TEST (StateRestoring, TheSavedOscillatorTriggersAreNoPress)
{
    struct Case
    {
        const char* what;
        const juce::String& trigger;
        bool onMessageThread;
    };
    const Case cases[] = {
        { "RESET LFO", P::resetlfo, true },
        { "RESET LFO, a host's thread", P::resetlfo, false },
        { "TAP", P::tap, true },
        { "TAP, a host's thread", P::tap, false },
    };
    for (const auto& c : cases)
    {
        for (const float saved : { 0.0f, 1.0f })
        {
            SCOPED_TRACE (juce::String (c.what) + ", saved " + juce::String (saved));
            AfxProcessor source;
            setPlainValue (source, P::clockcombo, (float) clockTap);
            setTrigger (source, saved, c.trigger);
            const auto state = save (source);

            AfxProcessor processor;
            setPlainValue (processor, P::clockcombo, (float) clockTap);
            setTrigger (processor, 1.0f - saved, c.trigger);
            playAMomentOfSilence (processor); // serves the restart that setting the live value asked for
            auto& controls = processor.manager.dspCore.controlStage;
            ASSERT_FALSE (controls.restartPending());
            const auto lastTap = processor.manager.lastTap.load();

            onThread (c.onMessageThread, [&] { restore (processor, state); });
            EXPECT_FALSE (controls.restartPending());
            EXPECT_EQ (processor.manager.lastTap.load(), lastTap);
            EXPECT_EQ (processor.parameters.getParameter (c.trigger)->getValue(), saved);

            onThread (! c.onMessageThread, [&] { setTrigger (processor, 1.0f - saved, c.trigger); });
            EXPECT_TRUE (controls.restartPending()) << "a press restarts";
        }
    }
}

// A press of RANDOMIZE from a host's thread waits for the message thread; a restore that comes
// before the message thread has served it sets the saved values, and they stay: the restore is the
// later word. Run many times, since the press, the restore and the message thread's timer meet in
// varying orders. A press after the restore still randomises.
TEST (StateRestoring, ARestoreSupersedesAPressNotYetServed)
{
    struct Case
    {
        const char* what;
        bool restoreOnMessageThread;
    };
    const Case cases[] = { { "restored on the message thread", true }, { "restored on a host's thread", false } };
    constexpr int rounds = 8;
    constexpr int messageLoopMilliseconds = 200;

    const auto saved = savedWithTrigger (0.0f);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        AfxProcessor processor;
        for (int round = 0; round < rounds; ++round)
        {
            onThread (false, [&] { setTrigger (processor, round % 2 == 0 ? 1.0f : 0.0f); });
            onThread (c.restoreOnMessageThread, [&] { restore (processor, saved.state); });
            MessageLoop::pumpMessages (messageLoopMilliseconds);
            const auto values = valuesOf (processor);
            ASSERT_TRUE (sameBits (values.plain, saved.values.plain)) << "round " << round;
            ASSERT_TRUE (sameBits (values.normalised, saved.values.normalised)) << "round " << round;
        }

        onThread (false, [&] { setTrigger (processor, 1.0f); });
        ASSERT_TRUE (MessageLoop::pumpMessagesUntil ([&] { return ! sameBits (valuesOf (processor).plain, saved.values.plain); }))
            << "a press after the restore randomises";
    }
}

// The message thread never randomises while a restore on another thread sets values: a press
// arriving meanwhile waits until the restore has ended, and then randomises.
TEST (StateRestoring, APressDuringARestoreOnAnotherThreadWaitsForItsEnd)
{
    AfxProcessor processor;
    std::atomic<bool> restoring { false }, pressed { false };
    std::thread restorer ([&]
    {
        const Manager::RestoringValues restore (processor.manager);
        restoring = true;
        while (! pressed)
            std::this_thread::yield();
    });
    while (! restoring)
        std::this_thread::yield();
    onThread (false, [&] { setTrigger (processor, 1.0f); });
    const auto before = valuesOf (processor);

    processor.manager.serveRandomizeRequest();
    EXPECT_TRUE (sameBits (valuesOf (processor).plain, before.plain)) << "not while the restore runs";
    EXPECT_TRUE (processor.manager.randomizePending());

    pressed = true;
    restorer.join();
    processor.manager.serveRandomizeRequest();
    EXPECT_FALSE (sameBits (valuesOf (processor).plain, before.plain)) << "served once the restore has ended";
    EXPECT_FALSE (processor.manager.randomizePending());
}
