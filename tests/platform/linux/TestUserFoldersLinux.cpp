/*
 * Keeps the tests off the user's files through environment variables, and builds the odd files and
 * locked folders they need from plain POSIX and Linux calls. ScopedUserFolders saves the
 * variables, points them under `root` and puts them back when destroyed. The environment belongs
 * to the whole process, so nested objects must end in reverse order.
 */
#include "platform/TestUserFolders.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace
{
// Saving and restoring loop over this list, but the constructor sets each name by hand, so a name
// added here needs its own setenv there.
const char* const redirectedVariables[] = { "HOME", "XDG_CONFIG_HOME" };

// Copies the value, since a later setenv may invalidate getenv's pointer. An unset variable gives
// nullopt, which keeps it apart from one set to an empty text.
std::optional<std::string> environmentValue (const char* name)
{
    if (const char* value = std::getenv (name))
        return std::string (value);
    return std::nullopt;
}
} // namespace

juce::File TestPlatform::createUniqueTemporaryFolder (const juce::String& namePrefix)
{
    // mkdtemp overwrites the six X in place and creates the folder in the same step, so the path
    // is a writable string and holds the final name afterwards.
    std::string path = juce::File::getSpecialLocation (juce::File::tempDirectory)
                           .getChildFile (namePrefix + "-XXXXXX").getFullPathName().toStdString();
    if (mkdtemp (path.data()) == nullptr)
        std::abort();
    return juce::File (path);
}

struct TestPlatform::ScopedUserFolders::Previous
{
    std::optional<std::string> values[std::size (redirectedVariables)];
};

TestPlatform::ScopedUserFolders::ScopedUserFolders (const juce::File& root)
    : previous (std::make_unique<Previous>())
{
    for (size_t i = 0; i < std::size (redirectedVariables); ++i)
        previous->values[i] = environmentValue (redirectedVariables[i]);

    setenv ("HOME", root.getFullPathName().toRawUTF8(), 1);
    setenv ("XDG_CONFIG_HOME", root.getChildFile (".config").getFullPathName().toRawUTF8(), 1);
}

TestPlatform::ScopedUserFolders::~ScopedUserFolders()
{
    for (size_t i = 0; i < std::size (redirectedVariables); ++i)
    {
        if (const auto& value = previous->values[i])
            setenv (redirectedVariables[i], value->c_str(), 1);
        else
            unsetenv (redirectedVariables[i]);
    }
}

bool TestPlatform::makeNotAFile (NotAFile kind, const juce::File& place)
{
    const auto path = place.getFullPathName().toStdString();
    switch (kind)
    {
        case NotAFile::pipe: return mkfifo (path.c_str(), 0600) == 0;
        case NotAFile::linkToZeros: return symlink ("/dev/zero", path.c_str()) == 0;
        case NotAFile::linkToRandomBytes: return symlink ("/dev/urandom", path.c_str()) == 0;
    }
    return false;
}

namespace
{
// The administrator's unchangeable mark; an unchangeable folder refuses new permissions too, so the
// mark goes first when the folder is opened again and last when it is closed.
bool setUnchangeable (const std::string& path, bool unchangeable)
{
    // Permissions already bind any other user, so going without the mark counts as success.
    if (geteuid() != 0)
        return true;
    const int descriptor = open (path.c_str(), O_RDONLY | O_DIRECTORY);
    if (descriptor < 0)
        return false;
    int flags = 0;
    bool done = ioctl (descriptor, FS_IOC_GETFLAGS, &flags) == 0;
    if (done)
    {
        // Changes one bit of the flags just read, so the folder's other flags survive.
        flags = unchangeable ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ioctl (descriptor, FS_IOC_SETFLAGS, &flags) == 0;
    }
    close (descriptor);
    return done;
}
} // namespace

bool TestPlatform::setFolderWritable (const juce::File& folder, bool writable)
{
    const auto path = folder.getFullPathName().toStdString();
    if (writable)
        return setUnchangeable (path, false) && chmod (path.c_str(), 0755) == 0;
    // If the mark fails after chmod has worked, the result is false although the folder already
    // has mode 0555.
    return chmod (path.c_str(), 0555) == 0 && setUnchangeable (path, true);
}
