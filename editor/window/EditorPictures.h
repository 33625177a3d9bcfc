#pragma once

#include <juce_graphics/juce_graphics.h>

// The built-in pictures the window draws itself, each turned into an image through the
// framework's image cache, so every window shares one decoded copy.
namespace EditorPictures
{
enum Picture
{
    background,
    ledOn,
    ledOff,
    logoOff,
    logoOn,
    tapOff,
    tapOn,
    randomOff,
    randomOn,
    resetOff,
    resetOn,
    configOff,
    configOn,
    saveOff,
    saveOn,
    previousOff,
    previousOn,
    nextOff,
    nextOn
};

juce::Image get (Picture picture);
} // namespace EditorPictures
