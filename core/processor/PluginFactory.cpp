#include "processor/AfxProcessor.h"

// The framework's factory hook: both wrappers obtain the processor only through it.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new AfxProcessor();
}
