/*
 * Creates the plug-in's window on the heap and hands it to the caller.
 */
#include "processor/PluginEditorFactory.h"

#include "editor/window/GenericEditor.h"
#include "processor/AfxProcessor.h"

juce::AudioProcessorEditor* createPluginEditor (AfxProcessor& processor)
{
    return new GenericEditor (processor, processor.parameters);
}
