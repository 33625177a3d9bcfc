#pragma once

#include <benchmark/benchmark.h>

// Each file of benchmarks registers its own, named after what they run (the factory algorithms'
// names are known only once the setup file has been read).
void registerEngineBenchmarks();
void registerProcessorBenchmarks();
void registerPresetBenchmarks();
void registerStateBenchmarks();

// Speed per stereo sample and as a multiple of real time, from the samples processed at a rate.
inline void reportAudioSpeed (benchmark::State& state, double samplesPerIteration, double sampleRate)
{
    const double samples = samplesPerIteration * static_cast<double> (state.iterations());
    state.SetItemsProcessed (static_cast<int64_t> (samples));
    state.counters["time/sample"] = benchmark::Counter (samples, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["realtime"] = benchmark::Counter (samples / sampleRate, benchmark::Counter::kIsRate);
}
