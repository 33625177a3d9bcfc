#pragma once

#include "dsp/IApplySampleRate.h"

#include <cstdint>

// The clients that take a new sample rate, and the running total through which the delay regions
// divide the one engine memory between them.
class SampleRateRegistry
{
public:
    static constexpr std::uint32_t maxClients = 100;

    SampleRateRegistry() = default;
    // Clients keep pointers to the registry, so it never moves.
    SampleRateRegistry(const SampleRateRegistry&) = delete;
    SampleRateRegistry& operator=(const SampleRateRegistry&) = delete;

    void addSampleRateClient(IApplySampleRate* client);

    // Lays the regions out afresh from position 0, so the layout never depends on earlier rates.
    void applySampleRate(float sampleRate);

    IApplySampleRate* clients[maxClients] {};
    std::uint32_t clientCount = 0;
    // While a rate is applied: the next free memory position; afterwards: the positions all
    // regions need together.
    std::uint32_t poolTotal = 0;
};
