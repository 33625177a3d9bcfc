/*
 * Times the engine on each factory algorithm at 48 and 96 kHz. Registration reads the records and
 * names one benchmark per record and rate. The library later calls the timed function with an
 * index and a rate, and it finds its record in the same cached list.
 */
#include "BenchmarkRegistry.h"
#include "FactorySetupRecords.h"
#include "GoldenSignal.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int samplesPerIteration = 512;

const std::vector<AlgoData>& factoryRecords()
{
    // Read on the first call only, so an index captured at registration still means the same
    // record when the benchmark runs.
    static const std::vector<AlgoData> records = []
    {
        int named = 0;
        return FactorySetupRecords::readFactory (VETRA_FACTORY_DIR, named);
    }();
    return records;
}

// The engine alone, as the front runs it, on one factory algorithm with the knobs at their
// defaults; the input is the sounding part of the golden signal, over and over.
void engine (benchmark::State& state, size_t index, float sampleRate)
{
    std::vector<float> left, right;
    GoldenSignal::make (left, right, GoldenSignal::soundingLength);
    std::vector<float> outL (samplesPerIteration), outR (samplesPerIteration);

    auto rig = std::make_unique<SignalChainRig>();
    rig->record = factoryRecords()[index];
    GoldenSignal::setKnobs (rig->inputs, GoldenSignal::defaultKnobs);
    rig->prepareAt (sampleRate);

    const int runLength = rig->core.safeRunLength();
    int position = 0;
    for (auto _ : state)
    {
        GoldenSignal::runInRuns (*rig, left.data() + position, right.data() + position, outL.data(), outR.data(),
                                 samplesPerIteration, runLength);
        benchmark::DoNotOptimize (outL.data());
        benchmark::DoNotOptimize (outR.data());
        position += samplesPerIteration;
        // Wraps before a block would read past the input, so a remainder under 512 samples is
        // skipped: with 1200 samples, blocks start at 0, 512, then 0 again.
        if (position + samplesPerIteration > GoldenSignal::soundingLength)
            position = 0;
    }
    reportAudioSpeed (state, samplesPerIteration, sampleRate);
}
} // namespace

void registerEngineBenchmarks()
{
    const auto& records = factoryRecords();
    for (float rate : { 48000.0f, 96000.0f })
    {
        for (size_t i = 0; i < records.size(); ++i)
        {
            // The index keeps names distinct even if two records share one.
            const std::string name = "Engine/" + std::to_string (static_cast<int> (rate) / 1000) + "kHz/"
                                     + std::to_string (i) + "_" + records[i].name;
            benchmark::RegisterBenchmark (name.c_str(), engine, i, rate);
        }
    }
}
