#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>

// Unpacks entries of a zip archive held in memory (normally the factory content built into the
// program). Every entry is written below the target folder at its stored path; an entry whose path
// would lead out of the target folder ("../x", an absolute path) is never written.
namespace FactoryArchive
{
struct Bytes
{
    const void* data = nullptr;
    size_t size = 0;
};

// The factory archive built into the program.
Bytes embedded() noexcept;

enum class ExistingFiles
{
    replace,
    keep
};

// Every entry in archive order; stops at the first entry that cannot be written. Entries that would
// leave the target folder are skipped.
void extractAll (Bytes archive, const juce::File& targetFolder, ExistingFiles existingFiles);

// The entry with exactly this name (letter case counts); an existing file is kept.
void extractEntry (Bytes archive, const juce::String& entryName, const juce::File& targetFolder);
} // namespace FactoryArchive
