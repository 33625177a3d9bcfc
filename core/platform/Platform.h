#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <ctime>
#include <string>

// What the rest of the system asks of the operating system. Each target system answers it in one
// file of its own (platform/<system>/), which also defines ParameterIds::pathSeparator.
namespace Platform
{
// The root under which the per-user data folder lives: the roaming application-data folder on
// Windows, the user's configuration folder on Linux.
juce::File userApplicationDataFolder();

// The local date and time of `time` as the C library's asctime writes it ("Thu Dec 17 14:47:50
// 2026" and a line feed); just the line feed when the system cannot say.
std::string localTimeText (std::time_t time);

// Appends the bytes of `file` to `contents` when it is a regular file, or a link to one, of at most
// `largestBytes` bytes; false for anything else. Opening never waits (a pipe without a writer
// would block an ordinary open) and the bound holds even when the file grows while it is read.
bool readRegularFile (const juce::File& file, std::size_t largestBytes, juce::MemoryBlock& contents);
} // namespace Platform
