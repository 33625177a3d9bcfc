#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <ctime>
#include <string>

namespace juce
{
class Component;
}

// What the rest of the system asks of the operating system. Each target system answers it in one
// file of its own (platform/<system>/), which also defines ParameterIds::pathSeparator.
namespace Platform
{
// The root under which the per-user data folder lives: the roaming application-data folder on
// Windows, the user's configuration folder on Linux.
juce::File userApplicationDataFolder();

// The local date and time of `time` as the C library's asctime writes it ("Thu Dec 17 14:47:50
// 2026" and a line feed); just the line feed when the system cannot say.
std::string localTimeText (std::time_t time);

// Appends the bytes of `file` to `contents` when it is a regular file, or a link to one, of at most
// `largestBytes` bytes; false for anything else. Opening never waits (a pipe without a writer
// would block an ordinary open) and the bound holds even when the file grows while it is read.
bool readRegularFile (const juce::File& file, std::size_t largestBytes, juce::MemoryBlock& contents);

// Makes sure every window of this process shows its changes. Under Wine the framework's Windows
// windows hand their repaints to the system only after a wait for the display's vertical blank,
// which Wine does not implement, so they freeze after their first paint; there the first call
// starts a message-thread timer that hands the repaints of each visible opaque window (all but the
// shadows beside windows) over about 60 times a second, until the framework shuts down (also when a
// host unloads the plug-in). Elsewhere it does nothing. Called on the message thread whenever a
// window of ours opens; later calls cost nothing.
void keepWindowsRepainting();

// Centres the file dialog titled `dialogTitle`, which has just been opened without an owner, over
// `window`, where the user asked for it. Left alone, Windows (and Wine) put such a dialog in a
// corner of the screen, and the framework's own dialog on Linux centres itself over whichever of
// our windows is active, which in a host is none. The dialog may appear a moment later (a native
// dialog runs on a thread of its own), so it is looked for on the message thread for a while; a
// dialog that never appears, or a window that closes first, ends the search. Message thread only.
void placeFileDialogOver (const juce::String& dialogTitle, juce::Component& window);
} // namespace Platform
