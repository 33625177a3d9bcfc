#include "platform/Platform.h"
#include "params/ParameterIds.h"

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
