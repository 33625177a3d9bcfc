#include "platform/TestUserFolders.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

int main (int argc, char** argv)
{
    // Every test process gets per-user folders of its own, so no test reads or writes the user's files.
    const auto home = TestPlatform::createUniqueTemporaryFolder ("vetra-test-home");
    int result = 0;
    {
        const TestPlatform::ScopedUserFolders userFolders (home);
        juce::ScopedJuceInitialiser_GUI framework;
        ::testing::InitGoogleTest (&argc, argv);
        result = RUN_ALL_TESTS();
    }
    home.deleteRecursively();
    return result;
}
