#include "platform/Platform.h"
#include "params/ParameterIds.h"

const juce::String ParameterIds::pathSeparator { "/" };

juce::File Platform::userApplicationDataFolder()
{
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory);
}
