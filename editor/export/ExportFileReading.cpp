#include "editor/export/ExportFileReading.h"

namespace ExportFileReading
{
bool readWholeFile (const juce::File& file, juce::MemoryBlock& contents)
{
    contents.reset();
    if (! file.existsAsFile() || file.getSize() > largestFile)
        return false;

    juce::FileInputStream stream (file);
    if (! stream.openedOk())
        return false;

    // The size is asked for again by reading: a file that grows meanwhile is still refused.
    const auto got = stream.readIntoMemoryBlock (contents, static_cast<juce::pointer_sized_int> (largestFile + 1));
    if (static_cast<juce::int64> (got) > largestFile || stream.getStatus().failed())
    {
        contents.reset();
        return false;
    }
    return true;
}
} // namespace ExportFileReading
