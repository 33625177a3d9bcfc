#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

// What a player feeds the effect in the sound tests, generated here so the tests need no files:
// a plucked phrase and a sustained chord, both mono at 48 kHz with peaks at -6 dBFS.
namespace PlayedPhrases
{
constexpr int sampleRate = 48000;
constexpr float peak = 0.5f;

inline void normalise (std::vector<float>& signal)
{
    float largest = 0.0f;
    for (const float x : signal)
        largest = std::max (largest, std::abs (x));
    if (largest > 0.0f)
        for (float& x : signal)
            x *= peak / largest;
}

// A string tone: harmonics falling by 1/n, the upper ones dying faster, as a pick leaves them.
inline float stringTone (float frequency, float t, float decayPerSecond)
{
    float value = 0.0f;
    for (int n = 1; n <= 16; ++n)
    {
        const float harmonic = static_cast<float> (n);
        if (frequency * harmonic > 12000.0f)
            break;
        value += std::sin (6.2831855f * frequency * harmonic * t) * std::exp (-decayPerSecond * (1.0f + 0.4f * harmonic) * t)
                 / harmonic;
    }
    return value;
}

// Eight plucked notes of an open-position line, one every 0.3 s, each ringing on under the next.
inline std::vector<float> pluckedPhrase (float seconds)
{
    const float notes[] = { 110.0f, 146.83f, 196.0f, 246.94f, 329.63f, 246.94f, 196.0f, 82.41f };
    const float spacing = 0.3f;
    std::vector<float> signal (static_cast<std::size_t> (seconds * sampleRate));
    for (std::size_t i = 0; i < signal.size(); ++i)
    {
        const float time = static_cast<float> (i) / sampleRate;
        float value = 0.0f;
        for (int k = 0; k < 8; ++k)
        {
            const float t = time - spacing * static_cast<float> (k);
            if (t >= 0.0f)
                value += stringTone (notes[k], t, 2.5f) * std::min (1.0f, t * 2000.0f);
        }
        signal[i] = value;
    }
    normalise (signal);
    return signal;
}

// An E minor chord strummed once and held at an even level, as a pad or a bowed chord would be.
inline std::vector<float> sustainedChord (float seconds)
{
    const float notes[] = { 82.41f, 123.47f, 164.81f, 196.0f, 246.94f, 329.63f };
    std::vector<float> signal (static_cast<std::size_t> (seconds * sampleRate));
    for (std::size_t i = 0; i < signal.size(); ++i)
    {
        const float t = static_cast<float> (i) / sampleRate;
        float value = 0.0f;
        for (const float note : notes)
            value += stringTone (note, t, 0.0f);
        signal[i] = value * std::min (1.0f, t * 50.0f);
    }
    normalise (signal);
    return signal;
}
} // namespace PlayedPhrases
