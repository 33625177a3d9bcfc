#include "platform/Platform.h"
#include "params/ParameterIds.h"
#include "platform/RepeatedAttempt.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

const juce::String ParameterIds::pathSeparator { "/" };

juce::File Platform::userApplicationDataFolder()
{
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory);
}

std::string Platform::localTimeText (std::time_t time)
{
    // The reentrant forms: the plain ones share one buffer with whatever else asks for the time.
    std::tm local {};
    char text[26] {};
    if (localtime_r (&time, &local) == nullptr || asctime_r (&local, text) == nullptr)
        return "\n";
    return text;
}

// The framework's X11 windows hand over their own repaints.
void Platform::keepWindowsRepainting() {}

// With zenity or kdialog installed the framework opens theirs, attached to the active window of
// ours; otherwise it opens its own dialog, which is found by its title. The window manager may
// still place a window it has just mapped where the framework first asked for it, so the dialog is
// centred again until it has stayed over the window for a few tries.
void Platform::placeFileDialogOver (const juce::String& dialogTitle, juce::Component& window)
{
    JUCE_ASSERT_MESSAGE_THREAD
    constexpr int steadyTriesNeeded = 5;
    RepeatedAttempt::start (window, [dialogTitle, placed = juce::Rectangle<int>(), steadyTries = 0] (juce::Component& over) mutable
    {
        for (int i = juce::TopLevelWindow::getNumTopLevelWindows(); --i >= 0;)
        {
            auto* dialog = dynamic_cast<juce::FileChooserDialogBox*> (juce::TopLevelWindow::getTopLevelWindow (i));
            if (dialog != nullptr && dialog->isVisible() && dialog->getName() == dialogTitle)
            {
                if (! placed.isEmpty() && dialog->getBounds() == placed)
                    return ++steadyTries >= steadyTriesNeeded;
                steadyTries = 0;
                dialog->centreAroundComponent (&over, dialog->getWidth(), dialog->getHeight());
                placed = dialog->getBounds();
                return false;
            }
        }
        return false;
    });
}

namespace
{
struct OpenFile
{
    explicit OpenFile (const char* path)
        // Without O_NONBLOCK, opening a pipe waits for a writer; O_NOCTTY keeps a terminal device
        // from becoming the host's controlling terminal.
        : descriptor (::open (path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC))
    {
    }

    ~OpenFile()
    {
        if (descriptor >= 0)
            ::close (descriptor);
    }

    OpenFile (const OpenFile&) = delete;
    OpenFile& operator= (const OpenFile&) = delete;

    const int descriptor;
};
} // namespace

bool Platform::readRegularFile (const juce::File& file, std::size_t largestBytes, juce::MemoryBlock& contents)
{
    const OpenFile opened (file.getFullPathName().toRawUTF8());
    if (opened.descriptor < 0)
        return false;

    // The checks look at what was opened, not at the path, which may change in between.
    struct stat status {};
    if (::fstat (opened.descriptor, &status) != 0 || ! S_ISREG (status.st_mode) || status.st_size < 0
        || static_cast<unsigned long long> (status.st_size) > largestBytes)
        return false;

    const auto start = contents.getSize();
    char buffer[16384];
    for (;;)
    {
        const auto got = ::read (opened.descriptor, buffer, sizeof (buffer));
        if (got == 0)
            return true;
        if (got < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (contents.getSize() - start + static_cast<std::size_t> (got) > largestBytes)
            return false;
        contents.append (buffer, static_cast<std::size_t> (got));
    }
}
