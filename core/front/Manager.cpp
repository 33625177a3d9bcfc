#include "front/Manager.h"

#include "params/ParameterIds.h"
#include "processor/AfxProcessor.h"

Manager::Manager (AfxProcessor* owner) : processor (owner) {}

Manager::~Manager() = default;

void Manager::parameterChanged (const juce::String& id, float value)
{
    namespace P = ParameterIds;

    // The detune switch is a performance control, not part of the sound a preset stores.
    if (id != P::detuneon)
        processor->presetChanged = 1;

    if (id == P::clockcombo)
        clockSource = static_cast<int32_t> (value);
    else if (id == P::beatcombo)
        beatFactor = beatFactors[(size_t) static_cast<int> (value)];
    else if (id == P::scalecombo)
        scaleFactor = scaleFactors[(size_t) static_cast<int> (value)];
    else if (id == P::algocombo)
    {
        // Written before the request so the fader reads the new index when it serves it.
        processor->algorithmIndex = static_cast<int32_t> (value);
        fader.requestSwitch();
    }
    else if (id == P::detuneon)
        processor->detuneOn = ! (value == 0.0f);
    else if (id == P::tap)
        tap();
    else if (id == P::resetlfo)
        resetLfoRequest = true;
    else if (id == P::ramdomBtn)
        smoothing.randomize();
}

void Manager::tap() noexcept
{
    const uint32_t now = sampleCounter;
    const uint32_t interval = now - lastTap;
    lastTap = now;

    // A tap more than two seconds after the previous one only starts a new measurement.
    if (static_cast<float> (interval) <= 2.0f * tapSampleRate)
    {
        const float seconds = static_cast<float> (interval) / tapSampleRate;
        tapRate = seconds == 0.0f ? 2.0f : 1.0f / seconds;
    }

    if (clockSource == 1)
        resetLfoRequest = true;
}

void Manager::loadSetup() {}

void Manager::prepare()
{
    float rate = static_cast<float> (processor->getSampleRate());
    if (rate < 4000.0f)
        rate = 48000.0f;
    sampleRate = rate;
    rateRatio = rate / 48000.0f;
    tapSampleRate = rate;
}

void Manager::advance() noexcept
{
    ++sampleCounter;
    smoothing.step();

    if (smoothing.current (ParameterSmoothing::bypass) > 0.5f)
    {
        bypassGain -= 0.001f;
        if (bypassGain < 0.0f)
            bypassGain = 0.0f;
    }
    else
    {
        bypassGain += 0.001f;
        if (bypassGain > 1.0f)
            bypassGain = 1.0f;
    }

    fader.process();
}

void Manager::processSample (float left, float right) noexcept
{
    advance();
    outputLeft = left;
    outputRight = right;
}

void Manager::prepareSelectedAlgorithm() noexcept {}

ParameterTexts::TimeRange Manager::getTimeRange() const noexcept { return {}; }
