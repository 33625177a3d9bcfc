#include "front/Manager.h"

#include "dsp/FloatBits.h"
#include "dsp/SampleRate.h"

#include "params/ParameterIds.h"

#include <cmath>

namespace
{
constexpr float bypassStep = 0.001f;
// log2 3: with the BOOST knob's skew of 1 / log2 3 a settled knob gives a boost linear in its gain.
constexpr float boostExponent = 1.5849625f;
} // namespace

Manager::Manager (EngineFrontOwner* frontOwner) : owner (frontOwner) {}

Manager::~Manager() = default;

void Manager::parameterChanged (const juce::String& id, float value)
{
    namespace P = ParameterIds;

    // The detune switch is a performance control, not part of the sound a preset stores.
    if (id != P::detuneon)
        owner->markPresetChanged();

    // The selectors' values arrive as floats from hosts, restores and the replay; each becomes an
    // index inside the table it selects from.
    using ChoiceLists::boundedIndex;
    if (id == P::clockcombo)
        engineInputs.clockSource = static_cast<int32_t> (boundedIndex (value, ChoiceLists::clockTexts.size()));
    else if (id == P::beatcombo)
        engineInputs.beatFactor = beatFactors[boundedIndex (value, beatFactors.size())];
    else if (id == P::scalecombo)
        engineInputs.scaleFactor = scaleFactors[boundedIndex (value, scaleFactors.size())];
    else if (id == P::algocombo)
    {
        // Written before the request so the fader reads the new index when it serves it.
        owner->selectAlgorithm (static_cast<int32_t> (boundedIndex (value, AlgorithmTable::recordCount)));
        fader.requestSwitch();
    }
    else if (id == P::detuneon)
        engineInputs.detuneOn = ! (value == 0.0f);
    else if (isTrigger (id) && ! restoringOnThisThread())
        press (id);
}

bool Manager::isTrigger (const juce::String& id) noexcept
{
    return id == ParameterIds::tap || id == ParameterIds::resetlfo || id == ParameterIds::ramdomBtn;
}

void Manager::press (const juce::String& trigger) noexcept
{
    if (trigger == ParameterIds::tap)
        tap();
    else if (trigger == ParameterIds::resetlfo)
        dspCore.requestOscillatorRestart();
    else if (trigger == ParameterIds::ramdomBtn)
        requestRandomize();
}

// The framework's own test takes a lock, which the audio thread must not; the message thread's
// identity is fixed once its message manager exists.
bool Manager::onMessageThread() noexcept
{
    const auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();
    return messageManager != nullptr && messageManager->getCurrentMessageThread() == juce::Thread::getCurrentThreadId();
}

void Manager::requestRandomize() noexcept
{
    // Randomising begins and ends gestures and notifies the host, which belongs to the message
    // thread; elsewhere the press waits there, and two presses before it is served make one.
    if (onMessageThread())
        randomizeUnlessRestoring (false);
    else
        randomizeRequested.store (true);
}

void Manager::serveRandomizeRequest() { randomizeUnlessRestoring (true); }

// The message thread's side of the hand-over with a restore on another thread: it announces that
// it may randomise before it looks for a restore, and the restore registers before it looks for a
// randomise (every step sequentially consistent). So either the restore sees the randomise and
// waits for it, or the randomise sees the restore and leaves its values alone; a request not yet
// taken is the restore's to drop.
void Manager::randomizeUnlessRestoring (bool servingRequest)
{
    randomizing.store (true);
    if (! restoringOnAnyThread() && (! servingRequest || randomizeRequested.exchange (false)))
        smoothing.randomize();
    randomizing.store (false);
}

void Manager::supersedeRandomize() noexcept
{
    randomizeRequested.store (false);
    if (onMessageThread())
        return; // the message thread is here, so it is not randomising
    // A randomise of ten parameters takes far less; the bound only keeps a host that holds the
    // message thread meanwhile from holding the restore as well.
    constexpr int longestWaitMilliseconds = 500;
    for (int waited = 0; randomizing.load() && waited < longestWaitMilliseconds; ++waited)
        juce::Thread::sleep (1);
}

// A restored state or a loaded preset sets exactly what was saved, and a new instance starts from
// its defaults: had a trigger's value counted as a press there, RANDOMIZE would overwrite the
// values set before it (or all of them, once the message thread served a request raised on a
// host's thread), RESET LFO would fade the modulation out and in, and TAP would restart the
// oscillators in Tap mode and measure the user's next tap from the restore.
Manager::RestoringValues::RestoringValues (Manager& front) noexcept : manager (front)
{
    const auto self = juce::Thread::getCurrentThreadId();
    for (auto& candidate : manager.restoringThreads)
    {
        juce::Thread::ThreadID expected = nullptr;
        if (candidate.compare_exchange_strong (expected, self))
        {
            slot = &candidate;
            break;
        }
    }
    // With more restores at once than there are places, this one's trigger value still acts as a
    // press; a press made before it gives way all the same.
    manager.supersedeRandomize();
}

Manager::RestoringValues::~RestoringValues()
{
    if (slot != nullptr)
        slot->store (nullptr);
}

bool Manager::restoringOnAnyThread() const noexcept
{
    for (const auto& candidate : restoringThreads)
        if (candidate.load() != nullptr)
            return true;
    return false;
}

bool Manager::restoringOnThisThread() const noexcept
{
    const auto self = juce::Thread::getCurrentThreadId();
    for (const auto& candidate : restoringThreads)
        if (candidate.load() == self)
            return true;
    return false;
}

void Manager::tap() noexcept
{
    const uint32_t now = sampleCounter.load (std::memory_order_relaxed);
    // Taken and replaced in one step: of two taps at once (the editor's and a host's), each
    // measures from the tap before it, never both from the same one.
    const uint32_t previous = lastTap.exchange (now, std::memory_order_relaxed);
    // Unsigned difference: a wrap of the counter between two taps still gives the true distance.
    const uint32_t interval = now - previous;

    // A tap more than two seconds after the previous one only starts a new measurement.
    if (static_cast<float> (interval) <= 2.0f * tapSampleRate)
    {
        const float seconds = static_cast<float> (interval) / tapSampleRate;
        engineInputs.tapRate = seconds == 0.0f ? 2.0f : 1.0f / seconds;
    }

    if (engineInputs.clockSource == clockTap)
        dspCore.requestOscillatorRestart();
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
    sampleRate = engineSampleRate (static_cast<float> (owner->hostSampleRate()));
    tapSampleRate = sampleRate;

    prepareEngine (owner->selectedAlgorithm());

    // The regions' sizes depend on the rate alone, so this length suits every algorithm the fader
    // later prepares at the same rate.
    emulatorState.allocateMemory (dspCore.requiredMemoryLength());
    restartEngineIfOutOfRange();
}

void Manager::prepareSelectedAlgorithm() noexcept
{
    // The samples before this one finish with the algorithm they began with.
    finishPendingSamples();
    prepareEngine (owner->selectedAlgorithm());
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

    if (hostBypass || smoothing.current (ParameterSmoothing::bypass) > 0.5f)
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

void Manager::processSample (float left, float right) noexcept
{
    beginSample (left, right, -1);
    finishPendingSamples();
}

void Manager::processBlock (float* left, const float* rightIn, float* rightOut, int numSamples, bool sumToMono) noexcept
{
    blockLeft = left;
    blockRight = rightOut;
    for (int i = 0; i < numSamples; ++i)
    {
        // Both inputs of a sample are read before any output of it is written, so a right input
        // that is the left channel itself (a mono bus) still reads the input.
        float l = left[i];
        float r = rightIn[i];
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
        dspCore.writeInputDelay (s, s.writePos, p.input[0], p.input[1]);
    dspCore.readInputDelay (s);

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
                dspCore.writeInputDelay (emulatorState, handovers[(size_t) i].writePos, pending[(size_t) i].input[0], pending[(size_t) i].input[1]);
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
    const auto range = dspCore.lfoMainRange();
    return { range.min, range.max };
}
