#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>

// The one way every reader of the user data folder (the setup file, preset files, the export
// settings) takes a file's bytes. The folder is the user's to change: a pipe or a device link in
// place of a file would block or never end, and a huge file would stall every instantiation.
namespace BoundedFileRead
{
// Far above any real file of the data folder: the setup file is some 50 KB, a preset 2 KB.
constexpr std::size_t largestDataFile = 4 * 1024 * 1024;

// The whole content of a regular file (or of a link to one) of at most `largestBytes` bytes.
// Anything else gives false with `contents` empty, at once and without blocking: a missing or
// unreadable file, a folder, a pipe, a socket, a device, or a file over the bound.
bool readDataFile (const juce::File& file, juce::MemoryBlock& contents, std::size_t largestBytes = largestDataFile);
} // namespace BoundedFileRead
