#pragma once

#include "core/processor/ProcessorTestSupport.h"
#include "params/ParameterIds.h"
#include "processor/AfxProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>

namespace StateTest
{
// A state as a host hands it back, holding the given bytes as its text, so that layout variations
// and broken text reach the reader as written. The header is taken from the framework's own writer.
inline juce::MemoryBlock wrapBytes (const char* text, size_t size)
{
    juce::MemoryBlock written;
    juce::AudioProcessor::copyXmlToBinary (juce::XmlElement ("x"), written);

    juce::MemoryBlock blob (written.getData(), 4);
    {
        juce::MemoryOutputStream out (blob, true);
        out.writeInt ((int) size);
        out.write (text, size);
        out.writeByte (0);
    }
    return blob;
}

inline juce::MemoryBlock wrapText (const juce::String& text)
{
    return wrapBytes (text.toRawUTF8(), text.getNumBytesAsUTF8());
}

inline juce::MemoryBlock stateWith (const juce::String& children, const juce::String& root = ParameterIds::stateType)
{
    return wrapText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<" + root + ">" + children + "</" + root + ">");
}

inline juce::String dataFile (const char* name)
{
    return juce::File (VETRA_TEST_DATA_DIR).getChildFile ("state").getChildFile (name).loadFileAsString();
}

inline juce::MemoryBlock save (AfxProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

inline void restore (AfxProcessor& processor, const juce::MemoryBlock& block)
{
    processor.setStateInformation (block.getData(), (int) block.getSize());
}

inline std::unique_ptr<juce::XmlElement> savedXml (AfxProcessor& processor)
{
    const auto block = save (processor);
    return juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
}

inline float plainValue (AfxProcessor& processor, const juce::String& id)
{
    auto* parameter = processor.parameters.getParameter (id);
    return parameter->convertFrom0to1 (parameter->getValue());
}

// Runs a few blocks of a sine through the prepared processor; true when every output is finite.
inline bool playsFinite (AfxProcessor& processor)
{
    constexpr int blockSize = 512;
    processor.setRateAndBufferSizeDetails (48000.0, blockSize);
    processor.prepareToPlay (48000.0, blockSize);
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    bool finite = true;
    for (int block = 0; block < 8; ++block)
    {
        for (int i = 0; i < blockSize; ++i)
        {
            const auto value = 0.5f * std::sin (0.03f * (float) (block * blockSize + i));
            buffer.setSample (0, i, value);
            buffer.setSample (1, i, -value);
        }
        processor.processBlock (buffer, midi);
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < blockSize; ++i)
                finite = finite && std::isfinite (buffer.getSample (channel, i));
    }
    return finite;
}
} // namespace StateTest
