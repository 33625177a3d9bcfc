/*
 * Wraps the platform's bounded read so that a failed read leaves the caller's buffer empty, never
 * half filled.
 */
#include "library/BoundedFileRead.h"

#include "platform/Platform.h"

namespace BoundedFileRead
{
bool readDataFile (const juce::File& file, juce::MemoryBlock& contents, std::size_t largestBytes)
{
    contents.reset();
    if (Platform::readRegularFile (file, largestBytes, contents))
        return true;
    contents.reset();
    return false;
}
} // namespace BoundedFileRead
