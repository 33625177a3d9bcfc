#include "MemoryTraceCheck.h"

#include "FactorySetupRecords.h"
#include "GoldenSignal.h"
#include "SignalChainRig.h"

#include "dsp/DspCore.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <vector>

// The run of samples (several samples' first halves before their second halves, the second
// halves skewed, the front's input writes after the run) reads and writes every place of the
// delay memory in the order a sample-by-sample run does, for every factory record at the rates
// hosts use most; and every access the chain makes lies in a place the memory-order proof knows.

using namespace MemoryTraceCheck;

namespace
{
constexpr int samplesPerRecord = 3072; // 96 runs of DspCore::runLength
// Room for every access of every sample: the chain makes about a hundred per sample.
constexpr std::size_t traceCapacity = static_cast<std::size_t>(samplesPerRecord) * 256u;

// An engine with the front's part around it, in the front's order: the write position steps down,
// the input pair goes into the input delay (after the run's second halves when samples run ahead)
// and the delayed pair comes out as the chain's input.
struct FrontRig
{
    FrontRig(const AlgoData& algorithm, float sampleRate)
    {
        record = algorithm;
        core.prepare(state, inputs, record, 0, sampleRate);
        state.allocateMemory(core.requiredMemoryLength());
    }

    // Knobs and switches on the move, fast enough that the modulation delays and the voices sweep
    // their whole reach within a few runs.
    void automate(int n)
    {
        if (n % 16 == 0)
        {
            inputs.dk = GoldenSignal::sweep(n, 900, 0.0f, 1.0f);
            inputs.rvlpf = GoldenSignal::sweep(n, 700, 0.2f, 1.0f);
            inputs.freq = GoldenSignal::sweep(n, 500, 0.1f, 0.9f);
            inputs.depth = GoldenSignal::sweep(n, 600, 0.0f, 1.0f);
            inputs.reso = GoldenSignal::sweep(n, 800, 0.0f, 1.0f);
            inputs.time = GoldenSignal::sweep(n, 1100, 0.1f, 0.9f);
            inputs.stereo = GoldenSignal::sweep(n, 1300, 0.0f, 1.0f);
            inputs.detune = GoldenSignal::sweep(n, 1000, 0.3f, 0.7f);
        }
        if (n == 600)
            inputs.detuneOn = true;
        if (n == 1800)
            inputs.detuneOn = false;
        if (n == 2100)
            core.requestOscillatorRestart();
    }

    void beginSample(int n, float left, float right, bool writeInputNow)
    {
        automate(n);
        state.writePos -= 2u;
        if (state.writePos > state.memoryLength)
            state.writePos = state.memoryLength - 2u;
        if (writeInputNow)
            core.writeInputDelay(state, state.writePos, left, right);
        core.readInputDelay(state);
        core.updateControls();
        core.updateDetune();
    }

    // The whole chain of each sample before the next.
    void runBySample(const std::vector<float>& in, std::vector<float>& out)
    {
        for (int n = 0; n < samplesPerRecord; ++n)
        {
            beginSample(n, in[2 * n], in[2 * n + 1], true);
            core.processAlgorithm();
            out[2 * n] = state.DACL;
            out[2 * n + 1] = state.DACR;
        }
    }

    // As the processor runs the engine: runs of `length` samples' first halves, then their second
    // halves, then their input pairs into the input delay.
    void runInRuns(const std::vector<float>& in, std::vector<float>& out, int length)
    {
        for (int n = 0; n < samplesPerRecord; n += length)
        {
            const int count = std::min(length, samplesPerRecord - n);
            for (int i = 0; i < count; ++i)
            {
                beginSample(n + i, in[2 * (n + i)], in[2 * (n + i) + 1], length == 1);
                core.processAlgorithmFirstHalf(handovers[static_cast<std::size_t>(i)]);
            }
            core.processAlgorithmSecondHalves(handovers.data(), count);
            for (int i = 0; i < count; ++i)
            {
                const DspCore::Handover& h = handovers[static_cast<std::size_t>(i)];
                if (length > 1)
                    core.writeInputDelay(state, h.writePos, in[2 * (n + i)], in[2 * (n + i) + 1]);
                out[2 * (n + i)] = h.output.left();
                out[2 * (n + i) + 1] = h.output.right();
            }
        }
    }

    // The write position the first sample will run at.
    std::uint32_t firstWritePos() const
    {
        const std::uint32_t next = state.writePos - 2u;
        return next > state.memoryLength ? state.memoryLength - 2u : next;
    }

    EngineInputs inputs;
    EmulatorState state;
    DspCore core;
    AlgoData record;
    std::array<DspCore::Handover, DspCore::runLength> handovers;
};

// A recorded run: its accesses in the order they happened and its output pairs.
struct Recording
{
    std::vector<Entry> trace;
    std::vector<float> output;
    Samples samples {};
    MemoryOrder::Layout layout;
    int runLength = 1;
};

std::vector<float> noiseInput()
{
    std::vector<float> in(2 * static_cast<std::size_t>(samplesPerRecord));
    std::uint32_t seed = 11;
    for (float& x : in)
        x = 0.5f * testNoise(seed);
    return in;
}

// One record at one rate, sample by sample (runLength 0) or as the processor runs it, with the
// buffers preallocated so that nothing allocates while the engine records.
void record(const AlgoData& algorithm, float sampleRate, bool inRuns, Recording& r)
{
    static const std::vector<float> input = noiseInput();
    auto rig = std::make_unique<FrontRig>(algorithm, sampleRate);
    r.layout = rig->core.memoryLayout();
    r.samples = {rig->firstWritePos(), rig->state.memoryLength - 1u};
    r.runLength = inRuns ? rig->core.safeRunLength() : 1;
    r.trace.resize(traceCapacity);
    r.output.assign(input.size(), 0.0f);

    MemoryTrace::start(r.trace.data(), r.trace.size());
    if (inRuns)
        rig->runInRuns(input, r.output, r.runLength);
    else
        rig->runBySample(input, r.output);
    bool overflowed = false;
    r.trace.resize(MemoryTrace::stop(overflowed));
    ASSERT_FALSE(overflowed) << "the trace has room for every access";
    ASSERT_LT(samplesPerRecord, r.layout.period) << "every sample has a write position of its own";
}

bool sameBits(const std::vector<float>& a, const std::vector<float>& b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}
} // namespace

TEST(MemoryOrder, EveryFactoryRecordKeepsEachPlacesOrderInRuns)
{
    int named = 0;
    const std::vector<AlgoData> records = FactorySetupRecords::readFactory(VETRA_FACTORY_DIR, named);
    ASSERT_FALSE(records.empty()) << "the factory setup file is part of the tree";

    Recording bySample, inRuns;
    int recordsRun = 0, ranAhead = 0;
    for (const float sampleRate : {44100.0f, 48000.0f, 96000.0f})
    {
        for (const AlgoData& algorithm : records)
        {
            SCOPED_TRACE(algorithm.name + " at " + std::to_string(static_cast<int>(sampleRate)) + " Hz");
            record(algorithm, sampleRate, false, bySample);
            record(algorithm, sampleRate, true, inRuns);
            ++recordsRun;
            ranAhead += inRuns.runLength > 1 ? 1 : 0;

            ASSERT_FALSE(inRuns.trace.empty());
            EXPECT_EQ(firstOrderDifference(bySample.trace, inRuns.trace, bySample.samples), "");
            EXPECT_EQ(firstUndeclaredAccess(inRuns.trace, inRuns.layout, inRuns.samples), "");
            EXPECT_TRUE(sameBits(bySample.output, inRuns.output));
        }
    }
    // The proof is only as good as the runs it saw: most records must really run ahead.
    EXPECT_GE(4 * ranAhead, 3 * recordsRun) << ranAhead << " of " << recordsRun << " ran ahead";
}

// Crafted traces: what the order check must find and what it must let pass. Sample n runs at
// write position 1000 - 2n in a memory of 4096 floats.
TEST(MemoryOrder, TheOrderCheckFindsAnAccessThatChangedPlace)
{
    const Samples samples {1000u, 4095u};
    const auto at = [](std::uint32_t index, int sample, Step step, Access access)
    { return Entry {index, 1000u - 2u * static_cast<std::uint32_t>(sample), step, access}; };
    const Entry voiceWrite0 = at(200, 0, Step::firstHalf, Access::write);
    const Entry voiceWrite1 = at(198, 1, Step::firstHalf, Access::write);
    const Entry reverbRead0 = at(200, 0, Step::reverb, Access::read);
    const Entry reverbWrite0 = at(600, 0, Step::reverb, Access::write);
    const Entry reverbWrite1 = at(598, 1, Step::reverb, Access::write);
    const std::vector<Entry> bySample {voiceWrite0, reverbRead0, reverbWrite0, voiceWrite1, reverbWrite1};

    struct Case
    {
        const char* what;
        std::vector<Entry> inRuns;
        bool same;
    };
    const Case cases[] = {
        {"the same order", bySample, true},
        {"accesses to other places interleaved otherwise, as a run interleaves its halves",
         {voiceWrite0, voiceWrite1, reverbRead0, reverbWrite0, reverbWrite1}, true},
        {"a later sample's first half writing where an earlier second half still reads",
         {voiceWrite0, at(200, 0, Step::firstHalf, Access::write), reverbRead0, reverbWrite0, voiceWrite1,
          reverbWrite1},
         false},
        {"a read that moved ahead of the write it should see",
         {reverbRead0, voiceWrite0, reverbWrite0, voiceWrite1, reverbWrite1}, false},
        {"an access added in one of the halves", {voiceWrite0, reverbRead0, reverbWrite0, voiceWrite1,
                                                   at(598, 1, Step::reverb, Access::read), reverbWrite1},
         false},
        {"an access missing", {voiceWrite0, reverbRead0, voiceWrite1, reverbWrite1}, false},
        {"the same place served for another sample", {voiceWrite0, at(200, 1, Step::reverb, Access::read), reverbWrite0,
                                                      voiceWrite1, reverbWrite1},
         false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(firstOrderDifference(bySample, c.inRuns, samples).empty(), c.same) << c.what;
}

// An access deliberately added to a real recorded run in the wrong half: a first half that reads
// where the reverb writes. Both checks find it: its place is declared for no first half, and the
// order of that place's accesses changes.
TEST(MemoryOrder, AnAccessAddedInTheWrongHalfIsFound)
{
    auto base = std::make_unique<SignalChainRig>();
    base->useCleanPath();
    base->record.RV_IN_GAIN = 1.0f;
    Recording bySample, inRuns;
    record(base->record, 48000.0f, false, bySample);
    record(base->record, 48000.0f, true, inRuns);
    ASSERT_GT(inRuns.runLength, 1);
    ASSERT_EQ(firstOrderDifference(bySample.trace, inRuns.trace, bySample.samples), "");
    ASSERT_EQ(firstUndeclaredAccess(inRuns.trace, inRuns.layout, inRuns.samples), "");

    // The reverb's first write for sample 40 (inside the second run) at its own place, read again
    // by the first half of sample 41, which in a run comes before the reverb of sample 40.
    const auto reverbWrite = std::find_if(inRuns.trace.begin(), inRuns.trace.end(),
                                          [&](const Entry& e)
                                          { return e.step == Step::reverb && e.access == Access::write
                                                   && inRuns.samples.of(e) == 40u; });
    ASSERT_NE(reverbWrite, inRuns.trace.end());
    const auto firstHalf41 = std::find_if(inRuns.trace.begin(), inRuns.trace.end(), [&](const Entry& e)
                                          { return e.step == Step::firstHalf && inRuns.samples.of(e) == 41u; });
    ASSERT_NE(firstHalf41, inRuns.trace.end());
    const std::uint32_t writePos41 = firstHalf41->writePos;
    const Entry added {reverbWrite->index, writePos41, Step::firstHalf, Access::read};
    std::vector<Entry> withAdded(inRuns.trace);
    withAdded.insert(withAdded.begin() + (firstHalf41 - inRuns.trace.begin()), added);
    std::vector<Entry> bySampleWithAdded(bySample.trace);
    const auto firstHalf41BySample =
        std::find_if(bySampleWithAdded.begin(), bySampleWithAdded.end(),
                     [&](const Entry& e) { return e.step == Step::firstHalf && bySample.samples.of(e) == 41u; });
    bySampleWithAdded.insert(firstHalf41BySample, added);

    EXPECT_NE(firstUndeclaredAccess(withAdded, inRuns.layout, inRuns.samples), "");
    EXPECT_NE(firstOrderDifference(bySampleWithAdded, withAdded, bySample.samples), "");
}

// An access outside any step, or in the steps that declare no place, is never taken as covered.
TEST(MemoryOrder, StepsWithoutPlacesCoverNoAccess)
{
    auto base = std::make_unique<SignalChainRig>();
    base->useCleanPath();
    Recording bySample;
    record(base->record, 48000.0f, false, bySample);
    ASSERT_FALSE(bySample.trace.empty());
    for (const Step step : {Step::outside, Step::filters})
    {
        Entry moved = bySample.trace.front();
        moved.step = step;
        EXPECT_NE(firstUndeclaredAccess({moved}, bySample.layout, bySample.samples), "") << nameOf(step);
    }
}
