#pragma once

#include <juce_core/juce_core.h>

#include <memory>

// The XML of a state as the framework stores it for a host (its copyXmlToBinary form), or nothing
// when the bytes hold none. Bytes that would lead the framework's XML reader past the end of the
// text or into recursion without bound count as holding none.
std::unique_ptr<juce::XmlElement> readStateXml (const void* data, int sizeInBytes);

// The XML of a text in the same form, such as a preset file, read with the same care.
std::unique_ptr<juce::XmlElement> readXmlText (const juce::MemoryBlock& text);
