#pragma once

#include "platform/TestUserFolders.h"

#include <juce_core/juce_core.h>

// Points the per-user folders at a new empty folder for one test and removes it afterwards, so
// every test starts without a data folder and none touches the real home folder.
class TemporaryHome
{
public:
    const juce::File folder { TestPlatform::createUniqueTemporaryFolder ("vetra-library-home") };

    TemporaryHome() = default;
    ~TemporaryHome() { folder.deleteRecursively(); }

private:
    const TestPlatform::ScopedUserFolders userFolders { folder };

    JUCE_DECLARE_NON_COPYABLE (TemporaryHome)
};
