#pragma once

#include <juce_core/juce_core.h>

// What the rest of the system asks of the operating system. Each target system answers it in one
// file of its own (platform/<system>/), which also defines ParameterIds::pathSeparator.
namespace Platform
{
// The root under which the per-user data folder lives: the roaming application-data folder on
// Windows, the user's configuration folder on Linux.
juce::File userApplicationDataFolder();
} // namespace Platform
