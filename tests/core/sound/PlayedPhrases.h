#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

// What a player feeds the effect in the sound tests, generated here so the tests need no files:
// every phrase is mono at 48 kHz with peaks at -6 dBFS. Besides the plucked phrase and the
// sustained chord, a family of five kinds of playing that differ in pitch, timbre and rhythm, so
// that a sound cannot hold its level by suiting a single spectrum.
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

// A tone of harmonics, the n-th at 1/n^slope (1 is a bright string, 2 a soft flute-like tone), the
// upper ones dying faster, as a pick leaves them; harmonics past 12 kHz are left out.
inline float tone (float frequency, float t, float slope, float decayPerSecond, int harmonics = 24)
{
    float value = 0.0f;
    for (int n = 1; n <= harmonics; ++n)
    {
        const float harmonic = static_cast<float> (n);
        if (frequency * harmonic > 12000.0f)
            break;
        value += std::sin (6.2831855f * frequency * harmonic * t) * std::exp (-decayPerSecond * (1.0f + 0.4f * harmonic) * t)
                 / std::pow (harmonic, slope);
    }
    return value;
}

// A string tone: harmonics falling by 1/n.
inline float stringTone (float frequency, float t, float decayPerSecond) { return tone (frequency, t, 1.0f, decayPerSecond, 16); }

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

// A note that starts at a time, rises in a few milliseconds and is damped at its end.
struct Note
{
    float start, frequency, length, slope, decayPerSecond, weight;

    float at (float time) const
    {
        const float t = time - start;
        if (t < 0.0f || t > length + 0.03f)
            return 0.0f;
        const float attack = std::min (1.0f, t * 1000.0f);
        const float release = t < length ? 1.0f : 1.0f - (t - length) / 0.03f;
        return weight * attack * release * tone (frequency, t, slope, decayPerSecond);
    }
};

inline std::vector<float> played (const std::vector<Note>& notes, float seconds)
{
    std::vector<float> signal (static_cast<std::size_t> (seconds * sampleRate));
    for (std::size_t i = 0; i < signal.size(); ++i)
    {
        const float time = static_cast<float> (i) / sampleRate;
        float value = 0.0f;
        for (const auto& note : notes)
            value += note.at (time);
        signal[i] = value;
    }
    normalise (signal);
    return signal;
}

// Single plucked notes over two octaves, each damped after a moment and followed by silence.
inline std::vector<float> sparseNotes (float seconds)
{
    std::vector<Note> notes;
    const float pitches[] = { 220.0f, 329.63f, 130.81f, 493.88f, 196.0f };
    for (int k = 0; 0.6f * static_cast<float> (k) < seconds; ++k)
        notes.push_back ({ 0.6f * static_cast<float> (k), pitches[k % 5], 0.3f, 1.0f, 3.0f, 1.0f });
    return played (notes, seconds);
}

// Bright chords strummed in eighths, down and up, each string a few milliseconds after the last,
// damped before the next stroke.
inline std::vector<float> denseStrumming (float seconds)
{
    const float chords[][6] = { { 98.0f, 123.47f, 146.83f, 196.0f, 246.94f, 392.0f },
                                { 130.81f, 164.81f, 196.0f, 261.63f, 329.63f, 392.0f },
                                { 146.83f, 220.0f, 293.66f, 369.99f, 440.0f, 587.33f },
                                { 82.41f, 123.47f, 164.81f, 196.0f, 246.94f, 329.63f } };
    std::vector<Note> notes;
    const float stroke = 0.15f;
    for (int k = 0; stroke * static_cast<float> (k) < seconds; ++k)
    {
        const auto& chord = chords[(k / 4) % 4];
        const bool down = k % 2 == 0;
        for (int s = 0; s < 6; ++s)
        {
            const int string = down ? s : 5 - s;
            notes.push_back ({ stroke * static_cast<float> (k) + 0.006f * static_cast<float> (s), chord[string],
                               stroke - 0.02f, 0.8f, 1.5f, down ? 1.0f : 0.6f });
        }
    }
    return played (notes, seconds);
}

// A soft, organ-like chord held at an even level, higher than the sustained chord.
inline std::vector<float> heldChord (float seconds)
{
    std::vector<Note> notes;
    for (const float pitch : { 261.63f, 329.63f, 392.0f, 493.88f, 587.33f })
        notes.push_back ({ 0.0f, pitch, seconds, 2.0f, 0.0f, 1.0f });
    return played (notes, seconds);
}

// A bass line in eighths at 120 beats per minute, low and dark, each note cut short.
inline std::vector<float> bassLine (float seconds)
{
    const float pitches[] = { 41.2f, 41.2f, 82.41f, 55.0f, 61.74f, 73.42f, 49.0f, 55.0f };
    std::vector<Note> notes;
    for (int k = 0; 0.25f * static_cast<float> (k) < seconds; ++k)
        notes.push_back ({ 0.25f * static_cast<float> (k), pitches[k % 8], 0.2f, 1.5f, 1.0f, 1.0f });
    return played (notes, seconds);
}

// A drum loop in sixteenths: a falling-pitch kick, a snare of noise and tone, closed hats of
// bright noise. The noise is a fixed sequence, so the loop is the same every time.
inline std::vector<float> percussiveLoop (float seconds)
{
    std::vector<float> signal (static_cast<std::size_t> (seconds * sampleRate));
    std::uint32_t noiseState = 22222;
    float previousNoise = 0.0f;
    const float step = 0.125f;
    for (std::size_t i = 0; i < signal.size(); ++i)
    {
        noiseState = noiseState * 1664525u + 1013904223u;
        const float noise = static_cast<float> (noiseState >> 8) / 8388608.0f - 1.0f;
        const float brightNoise = noise - previousNoise;
        previousNoise = noise;

        const float time = static_cast<float> (i) / sampleRate;
        const int beat = static_cast<int> (time / step);
        const float t = time - step * static_cast<float> (beat);
        const int position = beat % 8;
        float value = 0.3f * brightNoise * std::exp (-t * 60.0f);
        if (position == 0 || position == 5)
            value += std::sin (6.2831855f * (50.0f * t + 9.0f * (1.0f - std::exp (-t * 14.0f)))) * std::exp (-t * 12.0f);
        if (position == 2 || position == 6)
            value += (0.6f * noise + 0.4f * std::sin (6.2831855f * 190.0f * t)) * std::exp (-t * 25.0f);
        signal[i] = value;
    }
    normalise (signal);
    return signal;
}

// One note held at an even level: a sine, or a tone rich in harmonics falling by 1/n.
inline std::vector<float> heldNote (float frequency, bool rich, float seconds)
{
    std::vector<float> signal (static_cast<std::size_t> (seconds * sampleRate));
    for (std::size_t i = 0; i < signal.size(); ++i)
    {
        const float t = static_cast<float> (i) / sampleRate;
        const float value = rich ? tone (frequency, t, 1.0f, 0.0f) : std::sin (6.2831855f * frequency * t);
        signal[i] = value * std::min (1.0f, t * 200.0f);
    }
    normalise (signal);
    return signal;
}

// The family the loudness rule plays every shipped preset on.
struct Material
{
    const char* what;
    std::vector<float> (*make) (float seconds);
};

inline const Material family[] = {
    { "sparse notes", sparseNotes }, { "dense strumming", denseStrumming }, { "held chord", heldChord },
    { "bass line", bassLine },       { "percussive loop", percussiveLoop },
};
} // namespace PlayedPhrases
