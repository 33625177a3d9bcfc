#pragma once

#include <juce_events/juce_events.h>

namespace juce
{
// The framework's own step of its message loop, which its modal loops use.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

// The test programs run on the message thread without running its loop; these run it for a while,
// so that timers fire and windows get their events.
namespace MessageLoop
{
inline void pumpMessages (int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;
    while (juce::Time::getMillisecondCounter() < end)
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
}

// Runs the message loop until the condition holds or, on a machine too busy for it, ten seconds
// have passed; true when it holds.
template <typename Condition>
bool pumpMessagesUntil (Condition condition)
{
    const auto end = juce::Time::getMillisecondCounter() + 10000u;
    while (! condition() && juce::Time::getMillisecondCounter() < end)
        pumpMessages (5);
    return condition();
}
} // namespace MessageLoop
