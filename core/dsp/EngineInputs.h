#pragma once

#include <atomic>
#include <cstdint>

// Clock sources of the main oscillator, as the clock selector numbers them. Any other value
// follows the host's tempo.
enum ClockSource : std::int32_t
{
    clockManual = 0,
    clockTap = 1,
    clockSync = 2
};

// Everything the engine reads from its front. The front owns one, keeps it alive as long as the
// engine and fills it; the engine holds a pointer to it from its preparation on.
struct EngineInputs
{
    // Smoothed, normalised (0 to 1) parameter values, written by the front on the audio thread
    // once per sample before the engine stages run.
    float dk = 0.0f;
    float rvlpf = 0.0f;
    float freq = 0.0f;
    float depth = 0.0f;
    float reso = 0.0f;
    float time = 0.0f;
    float stereo = 0.0f;
    float detune = 0.0f;

    // Set from parameter changes, taps and the host, possibly on another thread, and read by the
    // engine once per sample; a change takes effect at the next read.
    std::atomic<std::int32_t> clockSource {clockManual};
    std::atomic<float> beatFactor {1.0f};
    std::atomic<float> scaleFactor {1.0f};
    std::atomic<float> tapRate {2.0f};                // Hz
    std::atomic<double> hostTempo {120.0};            // beats per minute
    std::atomic<bool> detuneOn {false};
};
