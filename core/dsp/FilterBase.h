#pragma once

// One stereo pair of samples.
struct FloatPair
{
    float left = 0.0f;
    float right = 0.0f;
};

// Base of the engine's small filters: each processes one stereo pair per call and keeps the
// result in outL/outR.
class FilterBase
{
public:
    FilterBase() = default;
    FilterBase(const FilterBase&) = delete;
    FilterBase& operator=(const FilterBase&) = delete;
    virtual ~FilterBase() = default;

    virtual FloatPair process(float left, float right) = 0;
    virtual FloatPair processFrame(const FloatPair& frame) { return process(frame.left, frame.right); }

    // A pair: the filters that process both channels at once load and store them together.
    float outL = 0.0f;
    float outR = 0.0f;
};
