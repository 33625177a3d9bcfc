/*
 * Sets the core up for one algorithm and sample rate, handing the record to each stage in turn.
 * The rate ratio is settled first, because stages receive it directly or through the state.
 */
#include "dsp/DspCore.h"

#include "dsp/PhaseArithmetic.h"

namespace
{
// The output high-pass that keeps DC out of the engine's output.
constexpr float dcBlockerFrequency = 2.1f;
} // namespace

void DspCore::prepare(EmulatorState& s, const EngineInputs& engineInputs, const AlgoValues& record,
                      std::int32_t algorithmIndex, float sampleRate)
{
    // Only the addresses are kept, so both objects must outlive the core's use of them.
    inputs = &engineInputs;
    fv = &s;
    indexOfEmulator = 0;
    sampleRate = engineSampleRate(sampleRate);
    rateRatio = rateRatioFor(sampleRate);
    s.rateRatio = rateRatio;

    algorithmInUse = algorithmIndex;
    // The record is copied, and the stages below are prepared from the copy.
    algoData = record;
    const AlgoValues& a = algoData;

    outputShelf.setFrequency(a.OUT_kHPF);
    outputShelf.setShelf(a.OUT_sHPF);
    voices.prepare(a);
    reverb.prepare(a);
    controlStage.prepare(s, a);
    dcBlocker.setFrequency(dcBlockerFrequency, referenceSampleRate);

    applySampleRate(sampleRate);

    sampleRateReduction.prepare(a, rateRatio);
    drives.prepare(a);
    modulationDelays.prepare(a);

    filterBank.prepare(a, s.filters);
    chainLanes.take(a);
}
