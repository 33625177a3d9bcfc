/*
 * Takes the frame off the display's area, scales the view down (never up) into the room left, then
 * adds the frame back and centres the window.
 */
#include "editor/export/ExportWindowPlacement.h"

#include <algorithm>
#include <cstdint>

namespace ExportWindowPlacement
{
Placement place (const juce::Rectangle<int>& userArea, const juce::BorderSize<int>& frame, const ViewSizes& view)
{
    const int frameWidth = frame.getLeftAndRight();
    const int frameHeight = frame.getTopAndBottom();

    int contentWidth = view.designWidth;
    int contentHeight = view.designHeight;
    if (! userArea.isEmpty())
    {
        // The dimension with the least room sets the scale; the other follows it in whole
        // numbers, rounded down, so that the scaled view never reaches past the display.
        const int64_t roomWidth = std::max (1, userArea.getWidth() - frameWidth);
        // Held to at least 1, so a frame larger than the display cannot make the room zero or
        // negative.
        const int64_t roomHeight = std::max (1, userArea.getHeight() - frameHeight);
        // Cross-multiplying in 64 bits compares the two scales without fractions or int overflow:
        // a 1000x800 design with 1000x600 of room gives 600000 <= 800000, so the height decides
        // and the content becomes 750x600.
        if (roomHeight * view.designWidth <= roomWidth * view.designHeight)
        {
            contentHeight = static_cast<int> (std::min<int64_t> (view.designHeight, roomHeight));
            contentWidth = static_cast<int> (int64_t { contentHeight } * view.designWidth / view.designHeight);
        }
        else
        {
            contentWidth = static_cast<int> (std::min<int64_t> (view.designWidth, roomWidth));
            contentHeight = static_cast<int> (int64_t { contentWidth } * view.designHeight / view.designWidth);
        }
    }

    // Placed at 0, 0, where it stays when the area is empty.
    auto window = juce::Rectangle<int> (contentWidth + frameWidth, contentHeight + frameHeight);
    if (! userArea.isEmpty())
        window = window.withCentre (userArea.getCentre()).constrainedWithin (userArea);
    return { window, std::min (view.minimumWidth, contentWidth) + frameWidth, std::min (view.minimumHeight, contentHeight) + frameHeight };
}
} // namespace ExportWindowPlacement
