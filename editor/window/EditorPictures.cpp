/*
 * Turns a picture identifier into a drawable image: the identifier selects an encoded picture
 * built into the program, and the framework's image cache decodes it, so no file is read from
 * disk.
 */
#include "editor/window/EditorPictures.h"

#include <VetraResources.h>

namespace EditorPictures
{
namespace
{
// A view of one embedded picture; it owns nothing, so nothing here frees the data.
struct Bytes
{
    const char* data;
    int size;
};

Bytes bytesOf (Picture picture)
{
    using namespace VetraResources;
    switch (picture)
    {
        case background: return { Vetra_Background, Vetra_BackgroundSize };
        case ledOn: return { LED_ON, LED_ONSize };
        case ledOff: return { LED_OFF, LED_OFFSize };
        case logoOff: return { Logo_OFF, Logo_OFFSize };
        case logoOn: return { Logo_ON, Logo_ONSize };
        case tapOff: return { Tap_OFF, Tap_OFFSize };
        case tapOn: return { Tap_ON, Tap_ONSize };
        case randomOff: return { Random_OFF, Random_OFFSize };
        case randomOn: return { Random_ON, Random_ONSize };
        case resetOff: return { Reset_OFF, Reset_OFFSize };
        case resetOn: return { Reset_ON, Reset_ONSize };
        case configOff: return { Config_OFF, Config_OFFSize };
        case configOn: return { Config_ON, Config_ONSize };
        case saveOff: return { Save_OFF, Save_OFFSize };
        case saveOn: return { Save_ON, Save_ONSize };
        case previousOff: return { PreOff, PreOffSize };
        case previousOn: return { PreOn, PreOnSize };
        case nextOff: return { NextOff, NextOffSize };
        case nextOn: return { NextOn, NextOnSize };
    }
    // A value that no case names ends here; the null pointer tells get to return an invalid image
    // instead of decoding.
    return { nullptr, 0 };
}
} // namespace

juce::Image get (Picture picture)
{
    const auto bytes = bytesOf (picture);
    if (bytes.data == nullptr)
        return {};
    // The cache finds images by data address, so repeated calls can share pixels; drawing into one
    // result would alter the others.
    return juce::ImageCache::getFromMemory (bytes.data, bytes.size);
}
} // namespace EditorPictures
