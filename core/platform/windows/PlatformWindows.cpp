#include "platform/Platform.h"
#include "params/ParameterIds.h"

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
