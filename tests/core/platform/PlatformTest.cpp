/*
 * Checks the platform functions against the framework and the C library: path separator,
 * application data folder and local time text. Expected values are computed on the running system,
 * so the same tests hold on each one.
 */
#include "library/LibraryNames.h"
#include "params/ParameterIds.h"
#include "platform/Platform.h"
#include "platform/TestUserFolders.h"

#include <gtest/gtest.h>

#include <ctime>

// Each system's file answers for that system: the data folder root follows the user's folders and
// paths joined with the separator name the same files the framework names.
TEST (Platform, SeparatorJoinsPathsAsTheSystemDoes)
{
    const auto root = juce::File::getSpecialLocation (juce::File::tempDirectory);
    const juce::String folderName (LibraryNames::dataFolderName);
    const juce::File joined (root.getFullPathName() + ParameterIds::pathSeparator + folderName
                             + ParameterIds::pathSeparator + ParameterIds::setupFileName);
    EXPECT_EQ (ParameterIds::pathSeparator, juce::File::getSeparatorString());
    EXPECT_EQ (joined, root.getChildFile (folderName).getChildFile (ParameterIds::setupFileName)) << joined.getFullPathName();
}

TEST (Platform, DataFolderRootLiesInTheUsersOwnFolders)
{
    // Made outside the inner block because the path is still needed after the redirection has
    // ended.
    const auto home = TestPlatform::createUniqueTemporaryFolder ("vetra-platform-home");
    {
        const TestPlatform::ScopedUserFolders userFolders (home);
        const auto root = Platform::userApplicationDataFolder();
        EXPECT_TRUE (root.isAChildOf (home)) << root.getFullPathName();
    }
    // With the redirection gone, the data folder must no longer lie below the temporary home.
    EXPECT_FALSE (Platform::userApplicationDataFolder().isAChildOf (home));
    home.deleteRecursively();
}

TEST (Platform, LocalTimeTextHasTheCLibrarysForm)
{
    for (const std::time_t time : { std::time_t { 0 }, std::time_t { 1797518870 }, std::time_t { 951782400 }, std::time (nullptr) })
    {
        // Copied into a string at once, since asctime returns a shared static buffer that a later
        // call may overwrite.
        const std::string expected = std::asctime (std::localtime (&time));
        EXPECT_EQ (Platform::localTimeText (time), expected) << time;
        // 24 characters of date and time plus the newline asctime ends with.
        EXPECT_EQ (expected.size(), 25u);
    }
}
