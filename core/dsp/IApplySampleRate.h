#pragma once

// Everything whose coefficients or sizes follow the sample rate. The engine keeps a registry of
// these and hands each new rate to all of them in registration order.
class IApplySampleRate
{
public:
    virtual void applySampleRate(float sampleRate) = 0;
    virtual ~IApplySampleRate() = default;
};
