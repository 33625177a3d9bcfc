#pragma once

#include <cstdlib>
#include <juce_gui_basics/juce_gui_basics.h>

// Off-screen drawing for the look-and-feel tests: a transparent image, a context on it, and pixel
// comparisons. Nothing here needs a display.
namespace OffscreenDrawing
{
    template <typename Draw>
    juce::Image draw (int width, int height, Draw&& drawInto)
    {
        juce::Image image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
        {
            juce::Graphics g (image);
            drawInto (g);
        }
        return image;
    }

    // Number of pixels that differ; images of different sizes differ everywhere.
    inline int countDifferentPixels (const juce::Image& a, const juce::Image& b)
    {
        if (a.getBounds() != b.getBounds())
            return juce::jmax (1, a.getWidth() * a.getHeight());

        int differing = 0;
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y).getPixelARGB().getNativeARGB() != b.getPixelAt (x, y).getPixelARGB().getNativeARGB())
                    ++differing;
        return differing;
    }

    // A picture's rectangle as a software image of its own, for comparing with a drawing.
    inline juce::Image crop (const juce::Image& picture, juce::Rectangle<int> area)
    {
        return draw (area.getWidth(), area.getHeight(), [&] (juce::Graphics& g)
                     { g.drawImageAt (picture.getClippedImage (area), 0, 0); });
    }

    inline int highestAlpha (const juce::Image& image)
    {
        int highest = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                highest = juce::jmax (highest, (int) image.getPixelAt (x, y).getAlpha());
        return highest;
    }

    inline bool isTransparent (const juce::Image& image, juce::Rectangle<int> area)
    {
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (image.getPixelAt (x, y).getAlpha() != 0)
                    return false;
        return true;
    }

    // Semi-transparent colours come back from an image with the rounding of premultiplied storage.
    inline bool isClose (juce::Colour drawn, juce::Colour expected)
    {
        const auto close = [] (int a, int b) { return std::abs (a - b) <= 4; };
        return close (drawn.getAlpha(), expected.getAlpha()) && close (drawn.getRed(), expected.getRed())
               && close (drawn.getGreen(), expected.getGreen()) && close (drawn.getBlue(), expected.getBlue());
    }
}
