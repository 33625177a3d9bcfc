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
