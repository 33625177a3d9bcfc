#pragma once

#include <atomic>
#include <cstdint>

class Manager;

// Fades the wet path out, re-prepares the engine with the selected algorithm at silence, and fades
// back in. Any thread may raise the request; only the audio thread serves it.
class AlgorithmSwitchFader
{
public:
    enum State : int32_t
    {
        fadingIn = 0,
        idle = 1,
        fadingOut = 2,
        finished = 4
    };

    explicit AlgorithmSwitchFader (Manager& ownerToUse) noexcept : owner (&ownerToUse) {}

    void requestSwitch() noexcept { request.exchange (1); }
    void process() noexcept;

    Manager* owner;
    std::atomic<int32_t> request { 0 };
    std::atomic<int32_t> state { idle };
    float gain = 0.0f;

    static constexpr float stepSize = 0.001f;
};
