#pragma once

#include "core/MessageLoop.h"
#include "editor/window/GenericEditor.h"
#include "params/ParameterIds.h"
#include "processor/AfxProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace EditorTest
{
using MessageLoop::pumpMessages;
using MessageLoop::pumpMessagesUntil;

// A processor with its window, made as a host makes it; the window goes before the processor.
struct OpenEditor
{
    explicit OpenEditor (bool onDesktop = false)
    {
        editor.reset (dynamic_cast<GenericEditor*> (processor.createEditorIfNeeded()));
        if (editor != nullptr && onDesktop)
        {
            editor->addToDesktop (0); // embedded as a host embeds it: the host's window has the frame
            editor->setVisible (true);
        }
    }

    AfxProcessor processor;
    std::unique_ptr<GenericEditor> editor;
};

inline void setPlain (AfxProcessor& processor, const juce::String& id, float plainValue)
{
    auto* parameter = processor.parameters.getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
}

// The alpha a component keeps for a requested one: one of 256 steps.
inline float storedAlpha (float requested)
{
    return (float) juce::roundToInt (juce::jlimit (0.0f, 1.0f, requested) * 255.0f) / 255.0f;
}
} // namespace EditorTest
