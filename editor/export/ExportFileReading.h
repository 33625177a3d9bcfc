#pragma once

#include <juce_core/juce_core.h>

// Reads a file of the data folder whole, or nothing: a folder, a missing file, or one larger than
// any file the export window reads can be (a damaged or hostile file), gives false.
namespace ExportFileReading
{
constexpr juce::int64 largestFile = 1 << 20;

bool readWholeFile (const juce::File& file, juce::MemoryBlock& contents);
} // namespace ExportFileReading
