/*
 * Passes a new rate to the clients in the order they were added, after restarting the shared
 * memory total at 0.
 */
#include "dsp/SampleRateRegistry.h"

#include <cassert>

void SampleRateRegistry::addSampleRateClient(IApplySampleRate* client)
{
    assert(clientCount < maxClients);
    if (clientCount < maxClients)
        clients[clientCount++] = client;
}

void SampleRateRegistry::applySampleRate(float sampleRate)
{
    poolTotal = 0;
    for (std::uint32_t i = 0; i < clientCount; ++i)
        clients[i]->applySampleRate(sampleRate);
}
