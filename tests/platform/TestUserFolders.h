#pragma once

#include <juce_core/juce_core.h>

#include <memory>

// What the tests ask of the operating system to stay away from the user's own files. Each target
// system answers it in one file of its own (platform/<system>/).
namespace TestPlatform
{
// A new empty folder in the temporary folder, never shared with another test process running at
// the same time.
juce::File createUniqueTemporaryFolder (const juce::String& namePrefix);

// What can stand where a file is expected without being one: a pipe nobody writes to, and links to
// devices that never run out of bytes.
enum class NotAFile
{
    pipe,
    linkToZeros,
    linkToRandomBytes,
};

// Makes `kind` at `place` (which must not exist); false where the system has no such thing.
bool makeNotAFile (NotAFile kind, const juce::File& place);

// Makes `folder` refuse new entries, removals and renames, or lets it take them again. The
// administrator ignores permissions, so for it the folder is also marked unchangeable where the
// system knows such a mark. False when the system cannot do it.
bool setFolderWritable (const juce::File& folder, bool writable);

// While it lives, the folders the system takes per-user files from (home and configuration folders
// on Linux, the roaming application-data folder on Windows) lie under `root`; afterwards they are
// what they were before.
class ScopedUserFolders
{
public:
    explicit ScopedUserFolders (const juce::File& root);
    ~ScopedUserFolders();

private:
    struct Previous;
    std::unique_ptr<Previous> previous;

    JUCE_DECLARE_NON_COPYABLE (ScopedUserFolders)
};
} // namespace TestPlatform
