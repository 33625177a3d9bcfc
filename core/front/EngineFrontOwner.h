#pragma once

#include <cstdint>

// What the engine front asks of the plug-in that owns it. The front sits below the plug-in, so it
// sees only this, never the plug-in's own class. None of it runs per sample.
class EngineFrontOwner
{
public:
    virtual ~EngineFrontOwner() = default;

    // The rate the host runs at, as it last told the plug-in (0 before it has).
    virtual double hostSampleRate() const = 0;

    // The algorithm record the selector points at, always within the records.
    virtual int selectedAlgorithm() const noexcept = 0;
    // Called with the selector's new index before the front asks for the switch to it.
    virtual void selectAlgorithm (int32_t index) noexcept = 0;

    // A parameter that belongs to the sound a preset stores has changed.
    virtual void markPresetChanged() noexcept = 0;
    // The front itself moved parameters (a randomise): the host should read them again.
    virtual void parametersMovedByFront() = 0;

protected:
    EngineFrontOwner() = default;
    EngineFrontOwner (const EngineFrontOwner&) = default;
    EngineFrontOwner& operator= (const EngineFrontOwner&) = default;
};
