#include "BenchmarkRegistry.h"
#include "GoldenSignal.h"
#include "core/processor/ProcessorTestSupport.h"
#include "params/ChoiceLists.h"
#include "params/ParameterIds.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
namespace P = ParameterIds;

constexpr double sampleRate = 48000.0;

// A processor as a host runs it: prepared at 48 kHz for a block size, every parameter at its
// default, fed the sounding part of the golden signal block by block.
struct HostedProcessor
{
    explicit HostedProcessor (int blockSize) : buffer (2, blockSize)
    {
        setParametersToDefaults (processor);
        processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
        processor.prepareToPlay (sampleRate, blockSize);
        GoldenSignal::make (left, right, GoldenSignal::soundingLength);
    }

    void processBlock (float gain = 1.0f)
    {
        const int n = buffer.getNumSamples();
        if (position + n > static_cast<int> (left.size()))
            position = 0;
        buffer.copyFrom (0, 0, left.data() + position, n, gain);
        buffer.copyFrom (1, 0, right.data() + position, n, gain);
        position += n;
        processor.processBlock (buffer, midi);
    }

    void processSilence()
    {
        buffer.clear();
        processor.processBlock (buffer, midi);
    }

    AfxProcessor processor;
    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer midi;
    std::vector<float> left, right;
    int position = 0;
};

// The whole block: the per-block parameter refresh and the engine front around the engine.
void processBlock (benchmark::State& state, int blockSize)
{
    auto host = std::make_unique<HostedProcessor> (blockSize);
    for (auto _ : state)
        host->processBlock();
    reportAudioSpeed (state, blockSize, sampleRate);
}

// The same with every continuous parameter moved by the host before every block, each along a
// slow sweep of its own.
void processBlockAutomated (benchmark::State& state, int blockSize)
{
    auto host = std::make_unique<HostedProcessor> (blockSize);
    const juce::String* const automated[] = { &P::mix,   &P::vol,  &P::dk,   &P::rvlpf,  &P::freq,
                                              &P::depth, &P::reso, &P::time, &P::stereo, &P::detune };
    std::vector<juce::RangedAudioParameter*> parameters;
    for (const auto* id : automated)
        parameters.push_back (host->processor.parameters.getParameter (*id));

    int block = 0;
    for (auto _ : state)
    {
        for (size_t i = 0; i < parameters.size(); ++i)
        {
            const int period = 200 + 37 * static_cast<int> (i);
            const int step = (block + 11 * static_cast<int> (i)) % (2 * period);
            parameters[i]->setValueNotifyingHost (static_cast<float> (step < period ? step : 2 * period - step)
                                                  / static_cast<float> (period));
        }
        ++block;
        host->processBlock();
    }
    reportAudioSpeed (state, blockSize, sampleRate);
}

// A reverb tail as it decays: a loud second, then a minute of silence with the longest decay.
// Without protection the decaying values would become denormal numbers, which the processor
// handles far more slowly; the silent run must be no slower than the sounding one.
constexpr int tailBlockSize = 512;
constexpr int tailIterations = static_cast<int> (60.0 * sampleRate) / tailBlockSize;

std::unique_ptr<HostedProcessor> longDecay()
{
    auto host = std::make_unique<HostedProcessor> (tailBlockSize);
    setPlainValue (host->processor, P::dk, 100.0f);
    return host;
}

void loudSignal (benchmark::State& state)
{
    auto host = longDecay();
    for (auto _ : state)
        host->processBlock (2.0f);
    reportAudioSpeed (state, tailBlockSize, sampleRate);
}

void silenceAfterLoudSignal (benchmark::State& state)
{
    auto host = longDecay();
    for (int i = 0; i < static_cast<int> (sampleRate) / tailBlockSize; ++i)
        host->processBlock (2.0f);
    for (auto _ : state)
        host->processSilence();
    reportAudioSpeed (state, tailBlockSize, sampleRate);
}

// An algorithm switch every 100 ms: each fades out, re-prepares the engine, clears its memory and
// fades back in.
void algorithmSwitches (benchmark::State& state)
{
    constexpr int blockSize = 512;
    constexpr int switchInterval = static_cast<int> (sampleRate) / 10;
    auto host = std::make_unique<HostedProcessor> (blockSize);
    int sinceSwitch = 0;
    int algorithm = 0;
    for (auto _ : state)
    {
        sinceSwitch += blockSize;
        if (sinceSwitch >= switchInterval)
        {
            sinceSwitch -= switchInterval;
            algorithm = (algorithm + 1) % ChoiceLists::numAlgorithms;
            setPlainValue (host->processor, P::algocombo, static_cast<float> (algorithm));
        }
        host->processBlock();
    }
    reportAudioSpeed (state, blockSize, sampleRate);
}
} // namespace

void registerProcessorBenchmarks()
{
    for (int blockSize : { 64, 512 })
    {
        benchmark::RegisterBenchmark (("ProcessBlock/" + std::to_string (blockSize)).c_str(), processBlock, blockSize);
        benchmark::RegisterBenchmark (("ProcessBlockAutomated/" + std::to_string (blockSize)).c_str(),
                                      processBlockAutomated, blockSize);
    }
    benchmark::RegisterBenchmark ("ReverbTail/loud", loudSignal)->Iterations (tailIterations);
    benchmark::RegisterBenchmark ("ReverbTail/silence", silenceAfterLoudSignal)->Iterations (tailIterations);
    benchmark::RegisterBenchmark ("AlgorithmSwitchEvery100ms/512", algorithmSwitches);
}
