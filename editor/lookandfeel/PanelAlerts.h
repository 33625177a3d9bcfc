#pragma once

#include "LookAndFeelDrawing.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Alerts in the panel's own look: a dark field with a visible edge, light text, a small icon that
// fits its corner and buttons in the colours of the panel's menus. The plug-in window's look gives
// it to every alert that opens over the window.
namespace PanelAlerts
{
    inline constexpr juce::uint32 background = 0xff0d1b22;
    inline constexpr juce::uint32 text = 0xffdde6ea;
    inline constexpr juce::uint32 edge = LookAndFeelDrawing::menuEdge;
    inline constexpr juce::uint32 icon = 0xff39c3e5;
    inline constexpr juce::uint32 warningIcon = 0xffff9933;
    inline constexpr juce::uint32 buttonFill = LookAndFeelDrawing::menuHighlight;
    inline constexpr juce::uint32 buttonFillDown = 0xff1d5570;

    // The icon's place: inside the room the framework keeps left of the text, level with the title.
    const juce::Rectangle<int> iconArea { 24, 24, 34, 34 };

    // Sets the alert colours on a look-and-feel.
    void setColours (juce::LookAndFeel& lookAndFeel);

    // Gives a newly made alert's buttons the panel's colours.
    void dressButtons (juce::AlertWindow& alert);

    // The alert's field, edge, icon and text, where the framework's look puts the text.
    void draw (juce::Graphics& g, juce::AlertWindow& alert, juce::TextLayout& textLayout, int buttonHeight);
}
