#include "front/Manager.h"

#include "dsp/FloatBits.h"

#include "params/ParameterIds.h"
#include "processor/AfxProcessor.h"

#include <cmath>

namespace
{
constexpr float lowestSampleRate = 4000.0f;
constexpr float fallbackSampleRate = 48000.0f;
constexpr float bypassStep = 0.001f;
// log2 3: with the BOOST knob's skew of 1 / log2 3 a settled knob gives a boost linear in its gain.
constexpr float boostExponent = 1.5849625f;
} // namespace

Manager::Manager (AfxProcessor* owner) : processor (owner) {}

Manager::~Manager() = default;

void Manager::parameterChanged (const juce::String& id, float value)
{
    namespace P = ParameterIds;

    // The detune switch is a performance control, not part of the sound a preset stores.
    if (id != P::detuneon)
        processor->presetChanged = 1;

    if (id == P::clockcombo)
        engineInputs.clockSource = static_cast<int32_t> (value);
    else if (id == P::beatcombo)
        engineInputs.beatFactor = beatFactors[(size_t) static_cast<int> (value)];
    else if (id == P::scalecombo)
        engineInputs.scaleFactor = scaleFactors[(size_t) static_cast<int> (value)];
    else if (id == P::algocombo)
    {
        // Written before the request so the fader reads the new index when it serves it.
        processor->algorithmIndex = static_cast<int32_t> (value);
        fader.requestSwitch();
    }
    else if (id == P::detuneon)
        engineInputs.detuneOn = ! (value == 0.0f);
    else if (id == P::tap)
        tap();
    else if (id == P::resetlfo)
        dspCore.resetLfoRequest = true;
    else if (id == P::ramdomBtn)
        smoothing.randomize();
}

void Manager::tap() noexcept
{
    const uint32_t now = sampleCounter.load (std::memory_order_relaxed);
    // Unsigned difference: a wrap of the counter between two taps still gives the true distance.
    const uint32_t interval = now - lastTap;
    lastTap = now;

    // A tap more than two seconds after the previous one only starts a new measurement.
    if (static_cast<float> (interval) <= 2.0f * tapSampleRate)
    {
        const float seconds = static_cast<float> (interval) / tapSampleRate;
        engineInputs.tapRate = seconds == 0.0f ? 2.0f : 1.0f / seconds;
    }

    if (engineInputs.clockSource == clockTap)
        dspCore.resetLfoRequest = true;
}

void Manager::loadSetup()
{
    presetLibrary.prepareUserDataFolder();
    algorithmTable.setupFolder = presetLibrary.dataFolder;
    // Keys missing from the file keep their defaults, not the values of an earlier read.
    for (auto& record : algorithmTable.records)
        record.setDefaults();
    algorithmTable.loadSetupFile();
}

void Manager::prepareEngine (int32_t algorithmIndex) noexcept
{
    AlgoValues record;
    algorithmTable.copyRecordValues (algorithmIndex, record);
    dspCore.prepare (emulatorState, engineInputs, record, algorithmIndex, sampleRate);
    overlap = dspCore.safeRunLength();
}

void Manager::prepare()
{
    // Between blocks nothing is pending; whatever were would belong to audio that has gone.
    pendingCount = 0;
    float rate = static_cast<float> (processor->getSampleRate());
    if (rate < lowestSampleRate)
        rate = fallbackSampleRate;
    sampleRate = rate;
    rateRatio = rate / 48000.0f;
    tapSampleRate = rate;
    emulatorState.setRateRatio (rateRatio);

    prepareEngine (processor->algorithmIndex);

    // The regions' sizes depend on the rate alone, so this length suits every algorithm the fader
    // later prepares at the same rate.
    emulatorState.allocateMemory (dspCore.requiredMemoryLength());
    restartEngineIfOutOfRange();
}

void Manager::prepareSelectedAlgorithm() noexcept
{
    // The samples before this one finish with the algorithm they began with.
    finishPendingSamples();
    prepareEngine (processor->algorithmIndex);
    emulatorState.clearMemory();
    restartEngineIfOutOfRange();
}

// Whatever passed the float range lives on in the values carried from sample to sample, which a
// preparation otherwise keeps; only after such a failure are they cleared.
void Manager::restartEngineIfOutOfRange() noexcept
{
    if (engineOutOfRange)
    {
        dspCore.clearHistory (emulatorState);
        engineOutOfRange = false;
    }
}

void Manager::advance() noexcept
{
    sampleCounter.store (sampleCounter.load (std::memory_order_relaxed) + 1u, std::memory_order_relaxed);
    smoothing.step();

    if (smoothing.current (ParameterSmoothing::bypass) > 0.5f)
    {
        bypassGain -= bypassStep;
        if (bypassGain < 0.0f)
            bypassGain = 0.0f;
    }
    else
    {
        bypassGain += bypassStep;
        if (bypassGain > 1.0f)
            bypassGain = 1.0f;
    }

    fader.process();
}

// Writes the pair of the sample at the given write position into the input delay region, where it
// is read back one region length later.
void Manager::writeInputDelay (std::uint32_t writePos, float left, float right) noexcept
{
    auto& s = emulatorState;
    const uint32_t mask = s.memoryLength - 1u;
    const uint32_t index = (writePos + 2u * dspCore.memories[DspCore::inputDelayMemory].start) & mask;
    s.memory[index] = left;
    s.memory[(index + 1u) & mask] = right;
}

void Manager::readInputDelay() noexcept
{
    auto& s = emulatorState;
    const auto& region = dspCore.memories[DspCore::inputDelayMemory];
    const uint32_t mask = s.memoryLength - 1u;
    const uint32_t readIndex = (s.writePos + 2u * region.end) & mask;
    s.readL = s.workL = s.memory[readIndex];
    s.readR = s.workR = s.memory[(readIndex + 1u) & mask];
    s.inputDelayL = s.workL;
    s.inputDelayR = s.workR;
    s.inputL = s.inputDelayL;
    s.inputR = s.inputDelayR;
}

void Manager::processSample (float left, float right) noexcept
{
    beginSample (left, right, -1);
    finishPendingSamples();
}

void Manager::processBlock (float* left, float* right, int numSamples, bool sumToMono) noexcept
{
    blockLeft = left;
    blockRight = right;
    for (int i = 0; i < numSamples; ++i)
    {
        float l = left[i];
        float r = right != nullptr ? right[i] : 0.0f;
        if (sumToMono)
            l = r = (l + r) * 0.5f;

        beginSample (l, r, i);
        if (pendingCount >= overlap)
            finishPendingSamples();
    }
    finishPendingSamples();
    blockLeft = blockRight = nullptr;
}

void Manager::beginSample (float left, float right, int index) noexcept
{
    // May prepare another algorithm, which first finishes the samples still pending.
    advance();

    PendingSample& p = pending[(size_t) pendingCount++];
    p.left = left;
    p.right = right;
    p.index = index;
    // A host that processes before preparing gets its input back rather than a crash.
    if (emulatorState.memory == nullptr)
        return;

    const float g = fader.gain * bypassGain * fader.gain;
    p.wetGain = g;

    auto& s = emulatorState;
    s.writePos -= 2u;
    if (s.writePos > s.memoryLength)
        s.writePos = s.memoryLength - 2u;

    p.input[0] = g * left;
    p.input[1] = g * right;
    // Samples that run ahead write their input after the run's second halves have read what lies
    // there; on their own they write it in its place.
    if (overlap == 1)
        writeInputDelay (s.writePos, p.input[0], p.input[1]);
    readInputDelay();

    engineInputs.dk = smoothing.current (ParameterSmoothing::dk);
    engineInputs.rvlpf = smoothing.current (ParameterSmoothing::rvlpf);
    engineInputs.freq = smoothing.current (ParameterSmoothing::freq);
    engineInputs.depth = smoothing.current (ParameterSmoothing::depth);
    engineInputs.reso = smoothing.current (ParameterSmoothing::reso);
    engineInputs.time = smoothing.current (ParameterSmoothing::timeKnob);
    engineInputs.stereo = smoothing.current (ParameterSmoothing::stereo);
    engineInputs.detune = smoothing.current (ParameterSmoothing::detune);

    dspCore.updateControls();
    dspCore.updateDetune();
    dspCore.processAlgorithmFirstHalf (handovers[(size_t) pendingCount - 1]);

    p.mix = smoothing.current (ParameterSmoothing::mix);
    p.bypass = bypassGain;
    p.boost = boostFor (smoothing.current (ParameterSmoothing::vol));
}

void Manager::finishPendingSamples() noexcept
{
    if (pendingCount == 0)
        return;
    // Before the first preparation the engine has nothing to run and every sample passes.
    const bool engineRuns = emulatorState.memory != nullptr;
    if (engineRuns)
    {
        dspCore.processAlgorithmSecondHalves (handovers.data(), pendingCount);
        if (overlap > 1)
            for (int i = 0; i < pendingCount; ++i)
                writeInputDelay (handovers[(size_t) i].writePos, pending[(size_t) i].input[0], pending[(size_t) i].input[1]);
    }
    for (int i = 0; i < pendingCount; ++i)
        finishSample (pending[(size_t) i], handovers[(size_t) i], engineRuns);
    pendingCount = 0;
}

void Manager::finishSample (const PendingSample& p, const DspCore::Handover& handover, bool engineRuns) noexcept
{
    if (! engineRuns)
    {
        outputLeft = p.left;
        outputRight = p.right;
    }
    else
    {
        const float engineLeft = handover.output.left();
        const float engineRight = handover.output.right();
        // Past the float range the engine would hand the host infinities and not-a-numbers, and
        // spoil the limiter for good.
        engineOutOfRange = engineOutOfRange || ! (std::isfinite (engineLeft) && std::isfinite (engineRight));
        outputLeft = engineOutOfRange ? 0.0f : engineLeft;
        outputRight = engineOutOfRange ? 0.0f : engineRight;
        limiter.process (outputLeft, outputRight);

        const float g = p.wetGain;
        const float m = p.mix;
        const float b = p.bypass;
        const float gain = p.boost;
        outputLeft = (g * limiter.outL * m + (1.0f - m) * p.left) * gain * b + (1.0f - b) * p.left;
        outputRight = (g * limiter.outR * m + (1.0f - m) * p.right) * gain * b + (1.0f - b) * p.right;
    }

    if (p.index >= 0 && blockLeft != nullptr)
    {
        blockLeft[p.index] = outputLeft;
        if (blockRight != nullptr)
            blockRight[p.index] = outputRight;
    }
}

float Manager::boostFor (float smoothedVolume) noexcept
{
    if (! sameBits (smoothedVolume, boostInput))
    {
        boostInput = smoothedVolume;
        boost = 1.0f + 3.0f * std::pow (smoothedVolume, boostExponent);
    }
    return boost;
}

ParameterTexts::TimeRange Manager::getTimeRange() const noexcept
{
    constexpr auto relaxed = std::memory_order_relaxed;
    return { dspCore.lfoMainMin.load (relaxed), dspCore.lfoMainMax.load (relaxed) };
}
