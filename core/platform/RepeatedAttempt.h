#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <utility>

namespace Platform
{
// Tries something about a window on the message thread at once and then every few milliseconds,
// until it succeeds, the window closes or five seconds have passed. The tries that are still
// pending end when the framework shuts down.
class RepeatedAttempt final : private juce::Timer, private juce::DeletedAtShutdown
{
public:
    using Attempt = std::function<bool (juce::Component& window)>;

    static void start (juce::Component& window, Attempt attempt)
    {
        if (! attempt (window))
            new RepeatedAttempt (window, std::move (attempt));
    }

    ~RepeatedAttempt() override { stopTimer(); }

private:
    RepeatedAttempt (juce::Component& window, Attempt attemptToRepeat)
        : target (&window), attempt (std::move (attemptToRepeat))
    {
        startTimer (periodMilliseconds);
    }

    void timerCallback() override
    {
        if (target == nullptr || attempt (*target) || ++tries >= maximumTries)
            delete this;
    }

    static constexpr int periodMilliseconds = 10;
    static constexpr int maximumTries = 500;

    juce::Component::SafePointer<juce::Component> target;
    Attempt attempt;
    int tries = 0;
};
} // namespace Platform
