#pragma once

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
