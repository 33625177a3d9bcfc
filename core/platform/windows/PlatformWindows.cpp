#include "platform/Platform.h"
#include "params/ParameterIds.h"

const juce::String ParameterIds::pathSeparator { "\\" };

juce::File Platform::userApplicationDataFolder()
{
    // The framework answers with the roaming application-data folder here.
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory);
}
