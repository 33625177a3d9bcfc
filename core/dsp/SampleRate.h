#pragma once

// The one place where a host's sample rate becomes the rate the engine runs at and the ratio every
// rate-dependent step scales by. The front, the engine and its state all take them from here, so
// they never disagree about the rate they run at.

// The engine's numbers (delay lengths, oscillator steps, smoothing rates) are written for this
// rate and rescaled to the running one.
constexpr float referenceSampleRate = 48000.0f;

// Below this rate (or for a rate that is no number at all) the engine runs as at the reference
// rate: no audio device runs that slowly, and a region would shrink to a sample or two.
constexpr float lowestSampleRate = 4000.0f;
constexpr float fallbackSampleRate = referenceSampleRate;

// The rate the engine runs at for the rate a host asks for.
inline float engineSampleRate(float hostRate)
{
    return hostRate >= lowestSampleRate ? hostRate : fallbackSampleRate;
}

// engineSampleRate(hostRate) / 48000: the factor by which the rate-dependent steps scale.
inline float rateRatioFor(float hostRate)
{
    return engineSampleRate(hostRate) / referenceSampleRate;
}
