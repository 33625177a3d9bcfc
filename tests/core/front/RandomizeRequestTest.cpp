#include "../processor/ProcessorTestSupport.h"
#include "params/ParameterIds.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

// A press of RANDOMIZE that arrives on the audio thread (a host's automation) only leaves a
// request; the message thread carries it out. A press on the message thread acts at once.
namespace
{
namespace P = ParameterIds;

const juce::String* const continuous[] = { &P::vol, &P::dk, &P::mix, &P::rvlpf, &P::freq,
                                           &P::depth, &P::reso, &P::stereo, &P::detune, &P::time };

std::vector<float> knobs (AfxProcessor& processor)
{
    std::vector<float> values;
    for (const auto* id : continuous)
        values.push_back (processor.parameters.getParameter (*id)->getValue());
    return values;
}

// The trigger toggled as a host's automation delivers it: value set, listeners told, on the
// calling thread.
void press (AfxProcessor& processor)
{
    auto& trigger = *processor.parameters.getParameter (P::ramdomBtn);
    const float toggled = trigger.getValue() > 0.5f ? 0.0f : 1.0f;
    trigger.setValue (toggled);
    trigger.sendValueChangedMessageToListeners (toggled);
}

void pressOnAnotherThread (AfxProcessor& processor, int presses)
{
    std::thread audio ([&] { for (int i = 0; i < presses; ++i) press (processor); });
    audio.join();
}
} // namespace

TEST (RandomizeRequest, APressOnTheMessageThreadRandomisesAtOnce)
{
    AfxProcessor processor;
    const auto before = knobs (processor);
    press (processor);
    EXPECT_NE (knobs (processor), before);
    EXPECT_FALSE (processor.manager.randomizePending());
}

TEST (RandomizeRequest, PressesFromTheAudioThreadWaitForTheMessageThread)
{
    struct Case
    {
        const char* what;
        int presses;
    };
    const Case cases[] = { { "one press", 1 }, { "two presses before the message thread comes round", 2 } };
    for (const auto& c : cases)
    {
        AfxProcessor processor;
        const auto before = knobs (processor);
        pressOnAnotherThread (processor, c.presses);
        EXPECT_EQ (knobs (processor), before) << c.what << ": nothing moved on the audio thread";
        EXPECT_TRUE (processor.manager.randomizePending()) << c.what;

        processor.manager.serveRandomizeRequest(); // what the message thread's timer does
        const auto served = knobs (processor);
        EXPECT_NE (served, before) << c.what;
        EXPECT_FALSE (processor.manager.randomizePending()) << c.what;

        processor.manager.serveRandomizeRequest();
        EXPECT_EQ (knobs (processor), served) << c.what << ": the presses made one randomise";
    }
}
