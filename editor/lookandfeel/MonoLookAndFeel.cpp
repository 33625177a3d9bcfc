/*
 * Loads an off and an on picture once through JUCE's image cache and draws the one matching the
 * button's toggle state, scaled from 64 x 16.
 */
#include "MonoLookAndFeel.h"

#include "LookAndFeelDrawing.h"
#include "VetraResources.h"

MonoLookAndFeel::MonoLookAndFeel()
{
    imageOff = juce::ImageCache::getFromMemory (VetraResources::Mono_OFF, VetraResources::Mono_OFFSize);
    imageOn = juce::ImageCache::getFromMemory (VetraResources::Mono_ON, VetraResources::Mono_ONSize);
}

MonoLookAndFeel::~MonoLookAndFeel() = default;

void MonoLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool, bool)
{
    LookAndFeelDrawing::drawSwitchPicture (g, button, imageOff, imageOn, 64, 16);
}
