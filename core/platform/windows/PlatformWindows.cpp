#include "platform/Platform.h"
#include "params/ParameterIds.h"
#include "platform/RepeatedAttempt.h"

#include <juce_gui_basics/juce_gui_basics.h>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cwchar>
#include <string>

const juce::String ParameterIds::pathSeparator { "\\" };

juce::File Platform::userApplicationDataFolder()
{
    // The framework answers with the roaming application-data folder here.
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory);
}

std::string Platform::localTimeText (std::time_t time)
{
    // The C run time's checked forms: the plain ones share one buffer with whatever else asks for
    // the time.
    std::tm local {};
    char text[26] {};
    if (localtime_s (&local, &time) != 0 || asctime_s (text, sizeof (text), &local) != 0)
        return "\n";
    return text;
}

namespace
{
struct FileHandle
{
    explicit FileHandle (const juce::File& file)
        : handle (::CreateFileW (file.getFullPathName().toWideCharPointer(), GENERIC_READ,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr))
    {
    }

    ~FileHandle()
    {
        if (handle != INVALID_HANDLE_VALUE)
            ::CloseHandle (handle);
    }

    FileHandle (const FileHandle&) = delete;
    FileHandle& operator= (const FileHandle&) = delete;

    const HANDLE handle;
};
} // namespace

bool Platform::readRegularFile (const juce::File& file, std::size_t largestBytes, juce::MemoryBlock& contents)
{
    const FileHandle opened (file);
    if (opened.handle == INVALID_HANDLE_VALUE)
        return false;

    // A device or a pipe reached through the path is not a disk file; the checks look at what was
    // opened, not at the path.
    BY_HANDLE_FILE_INFORMATION information {};
    LARGE_INTEGER size {};
    if (::GetFileType (opened.handle) != FILE_TYPE_DISK || ! ::GetFileInformationByHandle (opened.handle, &information)
        || (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 || ! ::GetFileSizeEx (opened.handle, &size)
        || size.QuadPart < 0 || static_cast<unsigned long long> (size.QuadPart) > largestBytes)
        return false;

    const auto start = contents.getSize();
    char buffer[16384];
    for (;;)
    {
        DWORD got = 0;
        if (! ::ReadFile (opened.handle, buffer, static_cast<DWORD> (sizeof (buffer)), &got, nullptr))
            return false;
        if (got == 0)
            return true;
        if (contents.getSize() - start + got > largestBytes)
            return false;
        contents.append (buffer, got);
    }
}

namespace
{
bool runningUnderWine()
{
    // Wine's system library exports its version; Windows' own does not.
    const auto ntdll = ::GetModuleHandleW (L"ntdll.dll");
    return ntdll != nullptr && ::GetProcAddress (ntdll, "wine_get_version") != nullptr;
}

// Hands the repaints that the framework's windows collected to the system, as the vertical-blank
// wait would, about once per frame of a 60 Hz display. The framework deletes it when it shuts down,
// before a host unloads the plug-in, and a later start of the framework in the same process starts
// a new one.
class WineRepaintTimer final : private juce::Timer, private juce::DeletedAtShutdown
{
public:
    static void start()
    {
        if (running == nullptr)
            running = new WineRepaintTimer();
    }

    ~WineRepaintTimer() override
    {
        stopTimer();
        running = nullptr;
    }

private:
    WineRepaintTimer() { startTimer (periodMilliseconds); }

    void timerCallback() override
    {
        // A paint may deliver other messages, which may close windows, so each window is looked up
        // again by its place; the framework skips windows that are not visible. It would paint a
        // see-through window whole at every call, pending repaints or not: those are the shadows
        // beside the windows, drawn once when they appear and again when the system asks, and
        // leaving them out keeps an idle window from costing more than a tenth of a processor core.
        for (int i = juce::ComponentPeer::getNumPeers(); --i >= 0;)
            if (auto* peer = juce::ComponentPeer::getPeer (i); peer != nullptr && peer->getComponent().isOpaque())
                peer->performAnyPendingRepaintsNow();
    }

    static constexpr int periodMilliseconds = 16;
    static inline WineRepaintTimer* running = nullptr;
};
} // namespace

void Platform::keepWindowsRepainting()
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (runningUnderWine())
        WineRepaintTimer::start();
}

namespace
{
struct DialogSearch
{
    DWORD process;
    std::wstring title;
    HWND found;
};

BOOL CALLBACK findDialog (HWND window, LPARAM parameter)
{
    auto& search = *reinterpret_cast<DialogSearch*> (parameter);
    DWORD process = 0;
    ::GetWindowThreadProcessId (window, &process);
    wchar_t title[256] {};
    wchar_t className[8] {};
    // The system's dialogs have the class "#32770".
    if (process == search.process && ::IsWindowVisible (window) && ::GetWindowTextW (window, title, 256) > 0
        && search.title == title && ::GetClassNameW (window, className, 8) > 0 && std::wcscmp (className, L"#32770") == 0)
    {
        search.found = window;
        return FALSE;
    }
    return TRUE;
}

bool centreDialogOver (const std::wstring& title, juce::Component& window)
{
    DialogSearch search { ::GetCurrentProcessId(), title, nullptr };
    ::EnumWindows (findDialog, reinterpret_cast<LPARAM> (&search));
    RECT dialog {};
    if (search.found == nullptr || ! ::GetWindowRect (search.found, &dialog))
        return false;

    // The framework speaks in logical pixels, the system in physical ones.
    const auto& displays = juce::Desktop::getInstance().getDisplays();
    const auto over = window.getScreenBounds();
    auto placed = displays.logicalToPhysical (over).withSizeKeepingCentre (dialog.right - dialog.left,
                                                                           dialog.bottom - dialog.top);
    if (const auto* display = displays.getDisplayForRect (over))
        placed = placed.constrainedWithin (displays.logicalToPhysical (display->userArea, display));
    ::SetWindowPos (search.found, nullptr, placed.getX(), placed.getY(), 0, 0,
                    SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return true;
}
} // namespace

void Platform::placeFileDialogOver (const juce::String& dialogTitle, juce::Component& window)
{
    JUCE_ASSERT_MESSAGE_THREAD
    // The native dialog opens on a thread of its own, a moment after it was asked for.
    const std::wstring title (dialogTitle.toWideCharPointer());
    RepeatedAttempt::start (window, [title] (juce::Component& over) { return centreDialogOver (title, over); });
}
