#pragma once

#include "dsp/AlgoData.h"
#include "dsp/ChainLanes.h"
#include "dsp/ControlStage.h"
#include "dsp/DelayMemory.h"
#include "dsp/DelayRegions.h"
#include "dsp/Drives.h"
#include "dsp/EmulatorState.h"
#include "dsp/EngineInputs.h"
#include "dsp/FilterBank.h"
#include "dsp/FixedArray.h"
#include "dsp/MemoryOrder.h"
#include "dsp/MemoryPairs.h"
#include "dsp/MemoryTrace.h"
#include "dsp/ModulationDelays.h"
#include "dsp/OnePoleFilters.h"
#include "dsp/OscillatorRoles.h"
#include "dsp/Reverb.h"
#include "dsp/RegionLengths.h"
#include "dsp/SampleRate.h"
#include "dsp/SampleRateReduction.h"
#include "dsp/SampleRateRegistry.h"
#include "dsp/Voices.h"

#include <atomic>
#include <cstdint>

// The per-sample engine: the registry of sample-rate clients, the running algorithm's numbers,
// the delay regions, the fixed filters and the values carried from one sample to the next. It
// works on one EmulatorState, reached as fv[indexOfEmulator].
//
// Per sample the front calls updateControls, updateDetune and processAlgorithm (or its two halves),
// in that order.
//
// The delay regions' indexes (DspCore::tankDelayA, ...) come from DelayRegions, the oscillators'
// (DspCore::mainLeft, ...) from OscillatorRoles.
class DspCore : public SampleRateRegistry, public DelayRegions, public OscillatorRoles
{
public:
    DspCore();
    ~DspCore() = default;

    // Loads an algorithm and lays the delay memory out for the sample rate (as engineSampleRate
    // takes it): the state's rate ratio, the units' settings, regions and offsets, oscillator rates
    // and phases, filter records. The caller chooses
    // the record and afterwards sizes the memory (requiredMemoryLength) and clears it. Allocates nothing, so the
    // algorithm-switch fader may call it on the audio thread.
    void prepare(EmulatorState& state, const EngineInputs& engineInputs, const AlgoValues& record,
                 std::int32_t algorithmIndex, float sampleRate);

    // The memory length in floats that the regions of the last preparation need.
    std::uint32_t requiredMemoryLength() const { return delayMemory.requiredLength(); }

    // Forgets every value carried from one sample to the next (filter states, smoothed reverb
    // gains, feedback, held pairs, working registers) as construction left them; oscillator phases
    // and the memory stay. For an engine that a broken record has driven past the float range.
    void clearHistory(EmulatorState& state);

    EmulatorState& state() { return fv[indexOfEmulator]; }

    // Control stage, first and second engine stages of a sample. Most samples leave what these
    // compute from as it was, and then they return at once; that check is inline.
    void updateControls()
    {
        if (fv != nullptr && controlStage.update(state(), *inputs, algoData))
            takeDampingWords();
    }
    void updateDetune()
    {
        if (fv != nullptr)
            controlStage.updateDetune(state(), *inputs);
    }

    // The control stage's published values and its restart request, for the front and the
    // editor on any thread.
    using LfoMainRange = ControlStage::LfoMainRange;
    LfoMainRange lfoMainRange() const noexcept { return controlStage.lfoMainRange(); }
    float lfoRate() const noexcept { return controlStage.lfoRate(); }
    void requestOscillatorRestart() noexcept { controlStage.requestRestart(); }

    // The front's input delay, in the delay memory (DelayMemory::writeInput and readInput).
    void writeInputDelay(EmulatorState& s, std::uint32_t writePos, float left, float right) const
    {
        MemoryTrace::enter(MemoryTrace::Step::front);
        delayMemory.writeInput(s, writePos, left, right);
    }
    void readInputDelay(EmulatorState& s) const
    {
        MemoryTrace::enter(MemoryTrace::Step::front);
        delayMemory.readInput(s);
    }

    // Third engine stage: the signal chain of the running algorithm.
    void processAlgorithm();

    // The same stage in two halves, cut after modulation delay 1: the first half is the feedback
    // loop (voices, filters 0 to 2, modulation delay 1) and every step the next sample's loop
    // depends on; the second (drive 1, the reverb, the sample-rate reduction, filters 3 to 5,
    // drive 2, modulation delay 2, the output filters) carries only short loops of its own. A block
    // can run several samples' first halves before their second halves, in sample order, which
    // lets the processor overlap the loop's long chain of one sample with the work of the others,
    // as long as overlapMemorySafe allows it. The handover holds what the second half takes from
    // its own sample that a later first half renews.
    struct Handover
    {
        StereoLanes mod1;     // modulation delay 1's output, drive 1's input
        StereoLanes modulation;
        StereoLanes tremoloGain;
        StereoLanes between;  // the second half's pair between two of its steps
        StereoLanes output;   // what the second half leaves in DACL and DACR
        float reverbTargets[3]; // the reverb's output gain, decay and blend
        float reverbBypass;   // RV-FILTER
        float reverbSines[2];
        float lastModulatedQ; // F3's damping word, which follows RESO
        float modDepth;
        float modSines[2];
        std::uint32_t writePos;
    };
    // How many samples' first halves the processor runs before their second halves: enough for
    // the work of the others to fill the feedback loop's waits, few enough to stay in the
    // first-level cache.
    static constexpr int runLength = 32;
    void processAlgorithmFirstHalf(Handover& handover);
    // The second halves of `count` consecutive samples, in their order.
    void processAlgorithmSecondHalves(Handover* handovers, int count);

    // Within processAlgorithmSecondHalves the second halves are skewed: pass i of its loop runs
    // the reverb of sample i, filter 3 of sample i - thirdFilterLag, filter 4 of sample
    // i - fourthFilterLag and the rest of sample i - restLag:
    //
    //     pass         0    1    2    3    4   ...
    //     reverb      s0   s1   s2   s3   s4
    //     filter 3         s0   s1   s2   s3
    //     filter 4              s0   s1   s2
    //     rest                       s0   s1        (filter 5, drive 2, modulation delay 2, out)
    //
    // Each sample still meets its own steps in chain order, and each step meets the samples in
    // sample order, so every filter's and smoother's state sees what it would sample by sample;
    // the steps of one pass depend on no other, so the processor overlaps them. Filters 3 and 4
    // keep no memory; the memory is touched by the reverb and by the rest, so the rest of sample
    // n runs after the reverbs of samples n + 1 to n + restLag, and overlapMemorySafe proves that
    // none of those reaches a place the rest of sample n reads or writes.
    static constexpr int thirdFilterLag = 1;
    static constexpr int fourthFilterLag = 2;
    static constexpr int restLag = 3;
    static_assert(0 < thirdFilterLag && thirdFilterLag < fourthFilterLag && fourthFilterLag < restLag,
                  "every sample passes its steps in chain order");

    // Whether first halves of up to `samples` consecutive samples may run before the second
    // halves of the earlier ones without any memory access changing order with another: true
    // unless the running record's delays reach where the other half writes or reads. For the
    // memory of the last preparation's length.
    bool overlapMemorySafe(int samples) const;
    // The places of the memory each group of steps reads and writes for the running record, on
    // which overlapMemorySafe decides; the memory-order test holds every real access against them.
    MemoryOrder::Layout memoryLayout() const;
    // runLength where the running record allows it, else 1.
    int safeRunLength() const { return overlapMemorySafe(runLength) ? runLength : 1; }

    // Registry (clients, clientCount, poolTotal) from SampleRateRegistry.
    const EngineInputs* inputs = nullptr; // set by prepare
    EmulatorState* fv = nullptr;          // null until the first prepare: no stage runs before
    std::int32_t indexOfEmulator = 0;
    AlgoValues algoData {};               // the running algorithm's numbers
    std::int32_t algorithmInUse = 0;

    // The regions and taps of the one memory; declared first, so its clients register first.
    DelayMemory delayMemory {*this};
    Hpf1Shelved outputShelf {*this};
    Voices voices {*this};
    Reverb reverb {*this};
    SampleRateReduction sampleRateReduction;
    Drives drives;
    ControlStage controlStage {*this};
    ModulationDelays modulationDelays;
    FilterBank filterBank;
    Hpf1 dcBlocker {*this};
    float rateRatio = 1.0f;               // rateRatioFor the rate of the last prepare

private:
    ChainLanes chainLanes;

    // The control stage's damping words into the RESO-controlled filters.
    void takeDampingWords();

    // The halves' steps: the first half; of the second, drive 1 to the sample-rate reduction,
    // filter 3 or 4, and the rest from filter 5 on. One sample's whole chain compiles them into
    // one piece.
    void firstHalf(Handover& handover);
    StereoLanes secondHalfReverb(EmulatorState& s, const Handover& handover);
    StereoLanes secondHalfFilter(EmulatorState& s, int k, const Handover& handover, StereoLanes input);
    // Filter 3 of one sample and filter 4 of the sample before it, at once.
    void secondHalfThirdAndFourthFilters(EmulatorState& s, Handover& third, Handover& fourth);
    StereoLanes secondHalfRest(EmulatorState& s, const Handover& handover, StereoLanes input);
};
