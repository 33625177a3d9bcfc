#include "front/ParameterSmoothing.h"

#include "dsp/FloatBits.h"

#include "front/EngineFrontOwner.h"
#include "params/ParameterIds.h"

#include <cmath>

namespace
{
const juce::String* const entryIds[ParameterSmoothing::numEntries] = {
    &ParameterIds::bp,    &ParameterIds::mix,   &ParameterIds::vol,  &ParameterIds::dk,
    &ParameterIds::rvlpf, &ParameterIds::freq,  &ParameterIds::depth, &ParameterIds::reso,
    &ParameterIds::time,  &ParameterIds::stereo, &ParameterIds::detune
};

// The continuous parameters the randomise trigger moves, in the order it moves them.
const juce::String* const randomisedIds[] = {
    &ParameterIds::vol,  &ParameterIds::dk,    &ParameterIds::mix,  &ParameterIds::rvlpf, &ParameterIds::freq,
    &ParameterIds::depth, &ParameterIds::reso, &ParameterIds::stereo, &ParameterIds::detune, &ParameterIds::time
};
} // namespace

void ParameterSmoothing::bind (EngineFrontOwner& frontOwner, juce::AudioProcessorValueTreeState& state)
{
    owner = &frontOwner;
    parameters = &state;
    for (size_t i = 0; i < entries.size(); ++i)
        entries[i].parameter = state.getParameter (*entryIds[i]);
}

void ParameterSmoothing::refresh() noexcept
{
    for (auto& entry : entries)
    {
        if (entry.parameter == nullptr)
            continue;
        // A value that is no finite number (a host may send one) keeps the last target: once in
        // the glide it would stay there for good, and in the engine's filters and delays too.
        const float target = entry.parameter->getValue();
        if (! std::isfinite (target))
            continue;
        if (! sameBits (target, entry.target))
            settled = false;
        entry.target = target;
    }
}

void ParameterSmoothing::step() noexcept
{
    if (settled)
        return;

    bool moved = false;
    for (auto& entry : entries)
    {
        const float next = entry.current + (entry.target - entry.current) * entry.coefficient;
        moved = moved || ! sameBits (next, entry.current);
        entry.current = next;
    }
    settled = ! moved;
}

void ParameterSmoothing::randomize()
{
    if (parameters == nullptr || owner == nullptr)
        return;

    // With mix lock on the wet/dry balance is the player's, not the dice's.
    const bool mixLocked = parameters->getRawParameterValue (ParameterIds::mixlock)->load() > 0.5f;

    for (const auto* id : randomisedIds)
    {
        if (mixLocked && *id == ParameterIds::mix)
            continue;
        if (auto* parameter = parameters->getParameter (*id))
        {
            parameter->beginChangeGesture();
            parameter->setValueNotifyingHost (nextRandom());
            parameter->endChangeGesture();
        }
    }
    owner->parametersMovedByFront();
}

// The framework's shared generator must not be used by two threads at once, yet the editor's
// button randomises on the message thread while a host's automation of the trigger does so on the
// audio thread. Each draw takes the framework's next number from the shared seed and publishes the
// advanced seed in one step; of two draws at the same moment, one simply draws again.
float ParameterSmoothing::nextRandom() noexcept
{
    auto seed = randomSeed.load (std::memory_order_relaxed);
    for (;;)
    {
        juce::Random generator (seed);
        const float value = generator.nextFloat();
        if (randomSeed.compare_exchange_weak (seed, generator.getSeed(), std::memory_order_relaxed))
            return value;
    }
}
