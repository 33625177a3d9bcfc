#pragma once

#include "params/ParameterIds.h"
#include "processor/AfxProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

// Makes the framework believe it runs inside the standalone program for one scope.
struct ScopedStandalone
{
    static juce::JUCEApplicationBase* noApplication() { return nullptr; }

    ScopedStandalone() : previous (juce::JUCEApplicationBase::createInstance)
    {
        juce::JUCEApplicationBase::createInstance = &noApplication;
    }
    ~ScopedStandalone() { juce::JUCEApplicationBase::createInstance = previous; }

    juce::JUCEApplicationBase::CreateInstanceFunction previous;
};

inline void setPlainValue (AfxProcessor& processor, const juce::String& id, float plainValue)
{
    auto* parameter = processor.parameters.getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
}

// Every parameter at its default, where a new processor starts, after a test moved some.
// The triggers stay as they are: any report of one acts (a report of "ramdomBtn" randomises again).
inline void setParametersToDefaults (AfxProcessor& processor)
{
    for (auto* parameter : processor.getParameters())
    {
        const auto id = dynamic_cast<juce::RangedAudioParameter&> (*parameter).getParameterID();
        if (id != ParameterIds::ramdomBtn && id != ParameterIds::resetlfo && id != ParameterIds::tap)
            parameter->setValueNotifyingHost (parameter->getDefaultValue());
    }
}

// Prepares at 48 kHz and plays a block of silence: long enough for the engine to serve what a new
// instance asks of it at start (the oscillators' restart among it), so that a test sees only what
// comes after.
inline void playAMomentOfSilence (AfxProcessor& processor)
{
    constexpr int blockSize = 512;
    processor.setRateAndBufferSizeDetails (48000.0, blockSize);
    processor.prepareToPlay (48000.0, blockSize);
    juce::AudioBuffer<float> buffer (2, blockSize);
    buffer.clear();
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);
}
