#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Where the export window opens and how small it may be made, for the user area of a display
// (empty when none is known: then the design size, anywhere):
// the view at its design size, centred, wherever that fits; on a smaller display the view scaled
// down, in the design's proportions, until the whole window fits, its title bar included. There
// the smallest size also becomes the one that fits, should it lie below the view's own minimum,
// so that every row and button is on the screen.
namespace ExportWindowPlacement
{
struct Placement
{
    juce::Rectangle<int> window; // frame included
    int minimumWidth, minimumHeight; // the window's, frame included
};

// The view's design and minimum sizes, and the frame the window draws around it.
struct ViewSizes
{
    int designWidth, designHeight, minimumWidth, minimumHeight;
};

Placement place (const juce::Rectangle<int>& userArea, const juce::BorderSize<int>& frame, const ViewSizes& view);
} // namespace ExportWindowPlacement
