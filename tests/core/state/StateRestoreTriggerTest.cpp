#include "StateTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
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

// The trigger moved as the editor's button or a host moves it, on the message thread: a press.
void setTrigger (AfxProcessor& processor, float value)
{
    auto& trigger = *processor.parameters.getParameter (P::ramdomBtn);
    if (trigger.getValue() != value)
        trigger.setValueNotifyingHost (value);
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
        if (c.onMessageThread)
            restore (processor, saved.state);
        else
            std::thread ([&] { restore (processor, saved.state); }).join();

        EXPECT_FALSE (processor.manager.randomizePending());
        processor.manager.serveRandomizeRequest(); // what the message thread's timer does
        const auto restored = valuesOf (processor);
        EXPECT_TRUE (sameBits (restored.plain, saved.values.plain));
        EXPECT_TRUE (sameBits (restored.normalised, saved.values.normalised));

        setTrigger (processor, 1.0f - c.saved);
        EXPECT_FALSE (sameBits (valuesOf (processor).plain, saved.values.plain)) << "a press randomises";
    }
}
