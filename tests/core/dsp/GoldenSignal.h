#pragma once

#include "SignalChainRig.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

// The fixed input and the checksum behind the golden output tables: they pin the engine's output
// bit for bit, so any change of the arithmetic (a reordered sum, a fused multiply-add, a value
// hoisted with a different rounding) shows as a changed checksum.
//
// The input is built from integer and plain single-precision arithmetic only (no library
// functions), so it is the same bits on every machine.
namespace GoldenSignal
{
// One second at 48 kHz: notes for the first half, then silence while tails decay.
constexpr int length = 48000;
constexpr int soundingLength = length / 2;
constexpr int noteLength = 6000;

// Two triangle tones a fifth apart with a decaying envelope, a new note every noteLength samples,
// plus a little noise on each side.
inline void make(std::vector<float>& left, std::vector<float>& right, int samples = length)
{
    constexpr std::uint32_t noteSteps[] = {17541893u, 11713985u, 26312840u, 8770946u};
    left.assign(static_cast<size_t>(samples), 0.0f);
    right.assign(static_cast<size_t>(samples), 0.0f);
    std::uint32_t seed = 12345u;
    std::uint32_t phaseL = 0u;
    std::uint32_t phaseR = 0u;
    float envelope = 1.0f;
    for (int n = 0; n < samples && n < soundingLength; ++n)
    {
        if (n % noteLength == 0)
            envelope = 1.0f;
        envelope *= 0.9997f;
        const std::uint32_t step = noteSteps[(n / noteLength) % 4];
        phaseL += step;
        phaseR += step + step / 2u;
        const auto triangle = [](std::uint32_t phase)
        { return static_cast<float>(phase < 0x80000000u ? phase : ~phase) * (1.0f / 1073741824.0f) - 1.0f; };
        seed = seed * 1664525u + 1013904223u;
        const float noiseL = static_cast<float>(seed >> 8) / 8388608.0f - 1.0f;
        seed = seed * 1664525u + 1013904223u;
        const float noiseR = static_cast<float>(seed >> 8) / 8388608.0f - 1.0f;
        left[static_cast<size_t>(n)] = 0.5f * triangle(phaseL) * envelope + 0.02f * noiseL;
        right[static_cast<size_t>(n)] = 0.4f * triangle(phaseR) * envelope + 0.02f * noiseR;
    }
}

// FNV-1a over the bit patterns of the output samples.
class Checksum
{
public:
    void add(float x)
    {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &x, sizeof bits);
        hash = (hash ^ bits) * 1099511628211ull;
    }
    std::uint64_t value() const { return hash; }

private:
    std::uint64_t hash = 14695981039346656037ull;
};

// Knob positions as the engine reads them (normalised, smoothed values) and the detune switch.
struct Knobs
{
    const char* what;
    float dk, rvlpf, freq, depth, reso, time, stereo, detune;
    bool detuneOn;
};

// The parameters' defaults.
constexpr Knobs defaultKnobs {"default knobs", 0.5f, 1.0f, 0.5f, 0.5f, 1.0f, 0.5f, 0.5f, 0.49f, false};
// Every knob away from its default and detune on, so the paths the defaults leave idle (the tank
// low-passes, resonance, the stereo offset, the detune glide) reach the output too.
constexpr Knobs movedKnobs {"moved knobs", 0.8f, 0.3f, 0.7f, 0.9f, 0.2f, 0.25f, 0.3f, 0.55f, true};

inline void setKnobs(EngineInputs& in, const Knobs& k)
{
    in.dk = k.dk;
    in.rvlpf = k.rvlpf;
    in.freq = k.freq;
    in.depth = k.depth;
    in.reso = k.reso;
    in.time = k.time;
    in.stereo = k.stereo;
    in.detune = k.detune;
    in.detuneOn = k.detuneOn;
}

// A knob position that sweeps from low to high and back over period samples (exact in single
// precision, so the same on every machine).
inline float sweep(int n, int period, float low, float high)
{
    const int phase = n % (2 * period);
    const int up = phase < period ? phase : 2 * period - phase;
    return low + (high - low) * (static_cast<float>(up) / static_cast<float>(period));
}

// Everything the engine reads from its front, on the move: knobs swept every 64 samples, detune
// switched on and back off, an oscillator restart, then the tap clock and the host's tempo. Every
// value the engine keeps from one sample to the next has to follow.
inline void automate(SignalChainRig& rig, int n)
{
    EngineInputs& in = rig.inputs;
    if (n % 64 == 0)
    {
        in.dk = sweep(n, 9000, 0.0f, 1.0f);
        in.rvlpf = sweep(n, 7000, 0.2f, 1.0f);
        in.freq = sweep(n, 5000, 0.1f, 0.9f);
        in.depth = sweep(n, 6000, 0.0f, 1.0f);
        in.reso = sweep(n, 8000, 0.0f, 1.0f);
        in.time = sweep(n, 11000, 0.1f, 0.9f);
        in.stereo = sweep(n, 13000, 0.0f, 1.0f);
        in.detune = sweep(n, 10000, 0.3f, 0.7f);
    }
    if (n == 6000)
        in.detuneOn = true;
    if (n == 18000)
        in.detuneOn = false;
    if (n == 21000)
        rig.core.requestOscillatorRestart();
    if (n == 30000)
    {
        in.clockSource = clockTap;
        in.tapRate = 3.0f;
        in.scaleFactor = 0.5f;
    }
    if (n == 38000)
    {
        in.clockSource = clockSync;
        in.hostTempo = 100.0;
        in.beatFactor = 0.75f;
    }
}

// Runs the prepared rig over the input, writing the engine's output pairs.
inline void run(SignalChainRig& rig, const float* inL, const float* inR, float* outL, float* outR, int samples,
                bool automated = false)
{
    for (int n = 0; n < samples; ++n)
    {
        if (automated)
            automate(rig, n);
        rig.runSample(inL[n], inR[n]);
        outL[n] = rig.state.DACL;
        outR[n] = rig.state.DACR;
    }
}

// The same the way the processor runs the engine: the first halves of the signal chain for a run
// of `runLength` samples (at most DspCore::runLength), then their second halves; whether the
// record allows it is the caller's to ask.
inline void runInRuns(SignalChainRig& rig, const float* inL, const float* inR, float* outL, float* outR, int samples,
                      int runLength, bool automated = false)
{
    for (int n = 0; n < samples; n += runLength)
    {
        const int count = std::min(runLength, samples - n);
        for (int i = 0; i < count; ++i)
        {
            if (automated)
                automate(rig, n + i);
            rig.runFirstHalf(inL[n + i], inR[n + i], rig.handovers[static_cast<size_t>(i)]);
        }
        rig.core.processAlgorithmSecondHalves(rig.handovers.data(), count);
        for (int i = 0; i < count; ++i)
        {
            outL[n + i] = rig.handovers[static_cast<size_t>(i)].output.left();
            outR[n + i] = rig.handovers[static_cast<size_t>(i)].output.right();
        }
    }
}

inline std::uint64_t checksumOf(const std::vector<float>& left, const std::vector<float>& right)
{
    Checksum sum;
    for (size_t n = 0; n < left.size(); ++n)
    {
        sum.add(left[n]);
        sum.add(right[n]);
    }
    return sum.value();
}
} // namespace GoldenSignal
