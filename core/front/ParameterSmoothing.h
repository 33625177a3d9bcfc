#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>

class EngineFrontOwner;

// One parameter's normalised value, glided toward its last refreshed target once per sample.
struct SmoothedParameter
{
    float target = 0.0f;
    float current = 0.0f;
    // 1 - exp(-2 pi 40 / 48000), kept the same at every rate so the glide lasts the same number of samples.
    float coefficient = 0.0052223038f;
    juce::RangedAudioParameter* parameter = nullptr;
};

// The eleven values the per-sample path reads, and the randomise operation (it holds the parameters).
class ParameterSmoothing
{
public:
    enum Entry
    {
        bypass = 0,
        mix,
        vol,
        dk,
        rvlpf,
        freq,
        depth,
        reso,
        timeKnob, // the TIME knob; plain "time" would hide the C library's function
        stereo,
        detune,
        numEntries
    };

    void bind (EngineFrontOwner& owner, juce::AudioProcessorValueTreeState& parameters);
    void refresh() noexcept;
    void step() noexcept;
    void randomize();

    float current (Entry entry) const noexcept { return entries[(size_t) entry].current; }
    const SmoothedParameter& operator[] (Entry entry) const noexcept { return entries[(size_t) entry]; }

    juce::AudioProcessorValueTreeState* parameters = nullptr;
    EngineFrontOwner* owner = nullptr;
    std::array<SmoothedParameter, numEntries> entries {};

private:
    float nextRandom() noexcept;

    // The seed of the randomise operation's generator, shared by every thread that randomises.
    std::atomic<juce::int64> randomSeed { juce::Random().getSeed() };

    // True once a step has left every value as it was: with the same targets every later step
    // would too, so steps are skipped until a refresh brings a new target.
    bool settled = false;
};
