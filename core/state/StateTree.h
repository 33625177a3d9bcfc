#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// A restored state's or a loaded preset's XML as the tree the parameter state takes over. The
// tree keeps only what the system reads, so that what it saves afterwards is small whatever the
// XML held, and its numbers are numbers, so that no later comparison reads a text from outside:
// - the parameters' "PARAM" entries, with their "id" and "value"; an entry whose "id" names no
//   parameter is left out, and so is one whose value reads as no finite number, so that the
//   parameter keeps its value; of two entries for one parameter the later one stands, as the
//   parameter state binds a parameter to the last entry that names it;
// - the first "preset" (with "name", "subdir", "changed"), "editor" ("sizeX", "sizeY"), "monoIn"
//   ("monoInState") and "clock" ("tap"), which are the ones read; a "tap" that gives no usable rate
//   is left out, as if missing.
// Left out as well: the root's attributes, every other element, every other attribute, the
// elements nested in any of these, and text. Of an attribute given twice the first stands, as the
// framework's own XML and value lookups take the first. The kept elements stay in their order.
namespace StateTree
{
// Nothing (an invalid tree) when the root is no state's ("VetraIdentifier" in any letter case);
// the tree's type is the proper one.
juce::ValueTree fromXml (const juce::XmlElement& root, const juce::AudioProcessorValueTreeState& parameters);
} // namespace StateTree
