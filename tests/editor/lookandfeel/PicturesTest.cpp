/*
 * Checks the pictures embedded in VetraResources against a table that states the size and alpha of
 * each one. Three tests walk the whole table and compare each row with the encoded bytes, a
 * decoded image or the image cache. The other three reach rows by index, so the table's order
 * matters: a row added or removed in the middle would point them at other pictures. Decoding goes
 * through decodeUncached, except in the cache test, which is about juce::ImageCache itself.
 */
#include "VetraResources.h"

#include <cmath>
#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
    struct Picture
    {
        const char* name;
        const char* data;
        int size;
        int width;
        int height;
        // Also decides which PNG colour type the file must have and whether full coverage is
        // checked.
        bool alpha;
    };

// One name gives three things: LED_ON becomes the string "LED_ON", the data VetraResources::LED_ON
// and the length VetraResources::LED_ONSize.
#define VETRA_PICTURE(name, w, h, alpha) Picture { #name, VetraResources::name, VetraResources::name##Size, w, h, alpha }

    const Picture pictures[] = {
        VETRA_PICTURE (Vetra_Background, 704, 512, false),
        VETRA_PICTURE (LED_OFF, 16, 16, true),
        VETRA_PICTURE (LED_ON, 16, 16, true),
        VETRA_PICTURE (Logo_OFF, 96, 32, true),
        VETRA_PICTURE (Logo_ON, 96, 32, true),
        VETRA_PICTURE (Tap_OFF, 64, 32, true),
        VETRA_PICTURE (Tap_ON, 64, 32, true),
        VETRA_PICTURE (Random_OFF, 32, 32, true),
        VETRA_PICTURE (Random_ON, 32, 32, true),
        VETRA_PICTURE (Reset_OFF, 64, 32, true),
        VETRA_PICTURE (Reset_ON, 64, 32, true),
        VETRA_PICTURE (Config_OFF, 64, 32, true),
        VETRA_PICTURE (Config_ON, 64, 32, true),
        VETRA_PICTURE (Save_OFF, 32, 32, false),
        VETRA_PICTURE (Save_ON, 32, 32, false),
        VETRA_PICTURE (PreOff, 32, 32, true),
        VETRA_PICTURE (PreOn, 32, 32, true),
        VETRA_PICTURE (NextOff, 32, 32, false),
        VETRA_PICTURE (NextOn, 32, 32, false),
        VETRA_PICTURE (Bypass_OFF, 64, 32, true),
        VETRA_PICTURE (Bypass_ON, 64, 32, true),
        VETRA_PICTURE (Detune_OFF, 64, 32, true),
        VETRA_PICTURE (Detune_ON, 64, 32, true),
        VETRA_PICTURE (Mono_OFF, 64, 16, true),
        VETRA_PICTURE (Mono_ON, 64, 16, true),
        VETRA_PICTURE (Lock_OFF, 16, 16, true),
        VETRA_PICTURE (Lock_ON, 16, 16, true),
        VETRA_PICTURE (Knob_wht_120, 120, 12120, true),
        VETRA_PICTURE (Knob_S_grn_100, 100, 10100, true),
        VETRA_PICTURE (V3, 192, 240, true),
        VETRA_PICTURE (Vetra_512, 512, 512, true),
    };

#undef VETRA_PICTURE

    // Decodes anew on each call, so no test depends on what an earlier one left in the image
    // cache. Data that cannot be decoded gives an invalid image.
    juce::Image decodeUncached (const Picture& picture)
    {
        return juce::ImageFileFormat::loadFrom (picture.data, (size_t) picture.size);
    }

    // True when every pixel is opaque: the pictures without alpha must cover their whole rectangle.
    bool coversWholeRectangle (const juce::Image& image)
    {
        // An image without pixels would pass this loop, so callers check isValid first.
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt (x, y).getAlpha() != 255)
                    return false;
        return true;
    }
}

TEST (Pictures, EachDecodesToItsSizeAndAlpha)
{
    for (const auto& picture : pictures)
    {
        SCOPED_TRACE (picture.name);
        const auto image = decodeUncached (picture);
        ASSERT_TRUE (image.isValid());
        EXPECT_EQ (image.getWidth(), picture.width);
        EXPECT_EQ (image.getHeight(), picture.height);
        EXPECT_EQ (image.hasAlphaChannel(), picture.alpha);
        if (! picture.alpha)
        {
            EXPECT_TRUE (coversWholeRectangle (image));
        }
    }
}

TEST (Pictures, AreEightBitNonInterlacedPngFiles)
{
    for (const auto& picture : pictures)
    {
        SCOPED_TRACE (picture.name);
        const auto* bytes = reinterpret_cast<const unsigned char*> (picture.data);
        // The highest index read below is 28, so the length has to be established before any byte
        // is looked at.
        ASSERT_GT (picture.size, 29);
        EXPECT_EQ (juce::String (picture.data + 1, 3), "PNG");
        EXPECT_EQ (juce::String (picture.data + 12, 4), "IHDR");
        // A PNG starts with 8 signature bytes, then the IHDR chunk's length (4) and type (4, at
        // offset 12). Width and height fill bytes 16 to 23, which puts the bit depth at 24, the
        // colour type at 25 and the interlace method at 28.
        EXPECT_EQ (bytes[24], 8) << "bits per channel";
        EXPECT_EQ (bytes[25], picture.alpha ? 6 : 2) << "colour type: RGBA or RGB";
        EXPECT_EQ (bytes[28], 0) << "interlace method";
    }
}

TEST (Pictures, FilmstripFramesAreSquareAndTheLastEndsOnTheLastRow)
{
    // Rows 27 and 28 are the two knob strips, counted from 0 at Vetra_Background.
    for (const auto& picture : { pictures[27], pictures[28] })
    {
        SCOPED_TRACE (picture.name);
        const auto strip = decodeUncached (picture);
        // The division drops a remainder: a strip of 12125 rows would still give 120. Multiplying
        // back gives 12120 and exposes the surplus rows.
        const int frameHeight = strip.getHeight() / 101;
        EXPECT_EQ (frameHeight, strip.getWidth());
        EXPECT_EQ (101 * frameHeight, strip.getHeight());
    }
}

TEST (Pictures, OnlyThePointerChangesBetweenFilmstripFrames)
{
    // A knob turning from frame to frame must not shimmer: away from the pointer's sweep every
    // frame equals frame 0. The knob's middle, which the pointer crosses, is left out.
    for (const auto& picture : { pictures[27], pictures[28] })
    {
        SCOPED_TRACE (picture.name);
        const auto strip = decodeUncached (picture);
        const int side = strip.getWidth();
        const float centre = (float) side / 2.0f;
        int differingOutsideSweep = 0;

        for (int frame = 1; frame <= 100; ++frame)
        {
            for (int y = 0; y < side; ++y)
            {
                for (int x = 0; x < side; ++x)
                {
                    // Half a pixel is added to measure from the pixel's middle, which keeps the
                    // sweep symmetrical about the centre.
                    const float dx = (float) x + 0.5f - centre;
                    const float dy = (float) y + 0.5f - centre;
                    const float radius = std::hypot (dx, dy);
                    // With the arguments in this order the angle is 0 straight up and grows
                    // clockwise, so it can be compared with the pointer's position directly.
                    const float angle = std::atan2 (dx, -dy);
                    const auto nearPointerAt = [angle] (float degrees)
                    {
                        // The tolerance is about 20 degrees to either side. The pointer stays
                        // within -150 to 150 degrees, so the zone ends near 170 and never crosses
                        // the jump at 180; no wrapping is needed.
                        return std::abs (angle - juce::degreesToRadians (degrees)) < 0.35f;
                    };
                    // Both pointer positions are left out, since frame 0 shows its pointer at -150
                    // degrees and this frame shows it 3 degrees further per step: frame 50 at 0,
                    // frame 100 at 150. Beyond 82 percent of the half width nothing is excused.
                    if (radius < 12.0f || (radius < centre * 0.82f && (nearPointerAt (-150.0f) || nearPointerAt (-150.0f + 3.0f * (float) frame))))
                        continue;
                    if (strip.getPixelAt (x, frame * side + y) != strip.getPixelAt (x, y))
                        ++differingOutsideSweep;
                }
            }
        }
        EXPECT_EQ (differingOutsideSweep, 0);
    }
}

TEST (Pictures, PairsShareTheirSize)
{
    // Indices into the table, off before on: { 1, 2 } is LED_OFF and LED_ON. Rows 0 and 27 to 30
    // have no partner.
    const std::pair<int, int> pairs[] = { { 1, 2 }, { 3, 4 }, { 5, 6 }, { 7, 8 }, { 9, 10 }, { 11, 12 }, { 13, 14 },
                                          { 15, 16 }, { 17, 18 }, { 19, 20 }, { 21, 22 }, { 23, 24 }, { 25, 26 } };
    for (const auto& [off, on] : pairs)
    {
        SCOPED_TRACE (pictures[off].name);
        const auto offImage = decodeUncached (pictures[off]);
        const auto onImage = decodeUncached (pictures[on]);
        EXPECT_EQ (offImage.getBounds(), onImage.getBounds());
        EXPECT_EQ (offImage.hasAlphaChannel(), onImage.hasAlphaChannel());
    }
}

TEST (Pictures, TheImageCacheHandsEveryUserTheSameDecodedImage)
{
    for (const auto& picture : pictures)
    {
        SCOPED_TRACE (picture.name);
        const auto first = juce::ImageCache::getFromMemory (picture.data, picture.size);
        const auto second = juce::ImageCache::getFromMemory (picture.data, picture.size);
        ASSERT_TRUE (first.isValid());
        // Compares the identity of the pixel storage, not the pixels; two separate decodes of the
        // same data would look alike and still fail.
        EXPECT_EQ (first.getPixelData(), second.getPixelData());
    }
}
