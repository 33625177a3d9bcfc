#include "EditorTestSupport.h"
#include "VetraResources.h"
#include "state/EditorSize.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using namespace EditorTest;

namespace
{
using Rect = juce::Rectangle<int>;

constexpr float smallestScale = (float) EditorSize::minimumWidth / (float) EditorSize::designWidth;
// The pictures' captions are set in Inter, whose capitals are 0.727 of the font's size.
constexpr float capitalsPerFontSize = 0.727f;
constexpr float smallestFontSize = 8.0f;

struct Caption
{
    const char* what;
    const char* data;
    int size;
    Rect area; // in the picture, holding the caption and nothing else that stands out
};

#define VETRA_CAPTION(what, picture, x, y, w, h) \
    Caption { what, VetraResources::picture, VetraResources::picture##Size, { x, y, w, h } }

// Captions of the panel itself, where the editor places no control over them.
const Caption panelCaptions[] = {
    VETRA_CAPTION ("MULTI-EFFECT", Vetra_Background, 48, 33, 132, 18),
    VETRA_CAPTION ("RV-FILTER", Vetra_Background, 42, 197, 108, 18),
    VETRA_CAPTION ("RV-DECAY", Vetra_Background, 170, 197, 108, 18),
    VETRA_CAPTION ("DETUNE VALUE", Vetra_Background, 290, 197, 124, 18),
    VETRA_CAPTION ("X-MIX", Vetra_Background, 448, 197, 64, 18),
    VETRA_CAPTION ("BOOST", Vetra_Background, 570, 197, 76, 18),
    VETRA_CAPTION ("ALGORITHM", Vetra_Background, 20, 255, 88, 14),
    VETRA_CAPTION ("NAME", Vetra_Background, 20, 269, 88, 14),
    VETRA_CAPTION ("CLOCK", Vetra_Background, 390, 255, 76, 14),
    VETRA_CAPTION ("SOURCE", Vetra_Background, 390, 269, 76, 14),
    VETRA_CAPTION ("BEAT", Vetra_Background, 546, 256, 42, 24),
    VETRA_CAPTION ("FREQ", Vetra_Background, 56, 413, 80, 18),
    VETRA_CAPTION ("RESO", Vetra_Background, 184, 413, 80, 18),
    VETRA_CAPTION ("DEPTH", Vetra_Background, 312, 413, 80, 18),
    VETRA_CAPTION ("TIME", Vetra_Background, 440, 413, 80, 18),
    VETRA_CAPTION ("STEREO", Vetra_Background, 578, 413, 60, 18),
    VETRA_CAPTION ("TIME of TIME SCALE", Vetra_Background, 400, 463, 76, 13),
    VETRA_CAPTION ("SCALE", Vetra_Background, 400, 476, 76, 14),
    VETRA_CAPTION ("RANDOMIZE", Vetra_Background, 100, 494, 120, 18),
};

// Lettering in the pictures of switches and buttons, inside their faces.
const Caption letterings[] = {
    VETRA_CAPTION ("MONO IN, off", Mono_OFF, 11, 0, 53, 16),
    VETRA_CAPTION ("MONO IN, on", Mono_ON, 11, 0, 53, 16),
    VETRA_CAPTION ("BYPASS, off", Bypass_OFF, 5, 7, 54, 19),
    VETRA_CAPTION ("BYPASS, on", Bypass_ON, 5, 7, 54, 19),
    VETRA_CAPTION ("DETUNE, off", Detune_OFF, 5, 7, 54, 19),
    VETRA_CAPTION ("DETUNE, on", Detune_ON, 5, 7, 54, 19),
    VETRA_CAPTION ("CONFIG, off", Config_OFF, 5, 7, 54, 19),
    VETRA_CAPTION ("CONFIG, on", Config_ON, 5, 7, 54, 19),
    VETRA_CAPTION ("RESET, off", Reset_OFF, 5, 7, 54, 19),
    VETRA_CAPTION ("RESET, on", Reset_ON, 5, 7, 54, 19),
    VETRA_CAPTION ("TAP, off", Tap_OFF, 5, 7, 54, 19),
    VETRA_CAPTION ("TAP, on", Tap_ON, 5, 7, 54, 19),
    VETRA_CAPTION ("MARROW, dark", Logo_OFF, 30, 0, 66, 17),
    VETRA_CAPTION ("BAY, dark", Logo_OFF, 30, 17, 66, 15),
    VETRA_CAPTION ("MARROW, coloured", Logo_ON, 30, 0, 66, 17),
    VETRA_CAPTION ("BAY, coloured", Logo_ON, 30, 17, 66, 15),
};

#undef VETRA_CAPTION

float brightness (juce::Colour c)
{
    return (0.299f * c.getRed() + 0.587f * c.getGreen() + 0.114f * c.getBlue()) * c.getFloatAlpha();
}

// The caption's ink: the pixels that differ from the area's usual brightness by more than half the
// largest difference, so the soft edges of the letters and the gradients of the faces do not count.
Rect inkOf (const Caption& caption)
{
    const auto picture = juce::ImageCache::getFromMemory (caption.data, caption.size);
    const auto area = caption.area;
    std::vector<float> values;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            values.push_back (brightness (picture.getPixelAt (x, y)));
    auto sorted = values;
    std::nth_element (sorted.begin(), sorted.begin() + (long) sorted.size() / 2, sorted.end());
    const float usual = sorted[sorted.size() / 2];
    float largest = 0.0f;
    for (const float v : values)
        largest = std::max (largest, std::abs (v - usual));

    int left = area.getRight(), top = area.getBottom(), right = area.getX(), bottom = area.getY();
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (std::abs (brightness (picture.getPixelAt (x, y)) - usual) > 0.5f * largest)
            {
                left = std::min (left, x);
                right = std::max (right, x + 1);
                top = std::min (top, y);
                bottom = std::max (bottom, y + 1);
            }
    return Rect::leftTopRightBottom (left, top, right, bottom);
}

// A design rectangle as the smallest window shows it, every edge rounded outward.
Rect inSmallestWindow (Rect design)
{
    return Rect::leftTopRightBottom ((int) std::floor ((float) design.getX() * smallestScale),
                                     (int) std::floor ((float) design.getY() * smallestScale),
                                     (int) std::ceil ((float) design.getRight() * smallestScale),
                                     (int) std::ceil ((float) design.getBottom() * smallestScale));
}

// Where a control shows something: a knob's body (the strips' frames are squares as wide as the
// knob, with the body in the middle three quarters) and its value box, or the whole control.
std::vector<Rect> drawnAreas (juce::Component& control)
{
    if (auto* knob = dynamic_cast<juce::Slider*> (&control))
    {
        const auto bounds = knob->getBounds();
        const auto frame = bounds.withHeight (bounds.getWidth());
        std::vector<Rect> areas { frame.withSizeKeepingCentre (frame.getWidth() * 3 / 4, frame.getHeight() * 3 / 4) };
        for (auto* child : knob->getChildren())
            areas.push_back (child->getBounds() + bounds.getPosition());
        return areas;
    }
    return { control.getBounds() };
}

// A window opened at the smallest size, as a host reopens one stored there.
struct SmallestWindow
{
    SmallestWindow()
    {
        processor.editorWidth = EditorSize::minimumWidth;
        processor.editorHeight = EditorSize::minimumHeight;
        editor.reset (dynamic_cast<GenericEditor*> (processor.createEditorIfNeeded()));
    }

    AfxProcessor processor;
    std::unique_ptr<GenericEditor> editor;
};
} // namespace

TEST (PanelCaptions, EveryCaptionIsAnEightPixelFontInTheSmallestWindow)
{
    std::vector<Caption> all (std::begin (panelCaptions), std::end (panelCaptions));
    all.insert (all.end(), std::begin (letterings), std::end (letterings));
    for (const auto& caption : all)
    {
        const auto ink = inkOf (caption);
        ASSERT_FALSE (ink.isEmpty()) << caption.what;
        // All captions are capitals: the ink's height is the capitals' height.
        const float fontSize = (float) ink.getHeight() * smallestScale / capitalsPerFontSize;
        EXPECT_GE (fontSize, smallestFontSize) << caption.what << ": capitals " << ink.getHeight() << " pixels high";
    }
}

TEST (PanelCaptions, TheBackgroundsCaptionsStandClearOfEveryControlInTheSmallestWindow)
{
    SmallestWindow window;
    auto* editor = window.editor.get();
    ASSERT_NE (editor, nullptr);
    ASSERT_EQ (editor->getWidth(), EditorSize::minimumWidth);

    // Two pixels of panel between a caption and anything a control draws.
    constexpr int room = 2;
    for (const auto& caption : panelCaptions)
    {
        const auto shown = inSmallestWindow (inkOf (caption)).expanded (room);
        for (auto* control : editor->getChildren())
        {
            if (! control->isVisible())
                continue;
            for (const auto& area : drawnAreas (*control))
                EXPECT_FALSE (area.intersects (shown))
                    << caption.what << " at " << shown.toString() << " meets " << area.toString();
        }
    }
}

TEST (PanelCaptions, BeatStandsClearOfTheFieldsOfBothSelectorsBesideIt)
{
    const auto& beat = panelCaptions[10];
    ASSERT_STREQ (beat.what, "BEAT");
    const auto ink = inkOf (beat);
    const auto panel = juce::ImageCache::getFromMemory (beat.data, beat.size);
    const juce::Colour fieldColour (0xff002233);
    const auto isField = [&] (int x)
    {
        const auto pixel = panel.getPixelAt (x, ink.getCentreY());
        return std::abs (pixel.getRed() - fieldColour.getRed()) + std::abs (pixel.getGreen() - fieldColour.getGreen())
                   + std::abs (pixel.getBlue() - fieldColour.getBlue())
               <= 12;
    };
    int fieldLeft = ink.getX();
    while (fieldLeft > 0 && ! isField (fieldLeft - 1))
        --fieldLeft;
    int fieldRight = ink.getRight();
    while (fieldRight < panel.getWidth() && ! isField (fieldRight))
        ++fieldRight;

    // The clock-source field on the left, the beat field on the right: four pixels of panel on
    // either side even in the smallest window (the fields' soft edges lie inside that gap).
    EXPECT_GE ((float) (ink.getX() - fieldLeft) * smallestScale, 4.0f) << "to the clock-source field at " << fieldLeft;
    EXPECT_GE ((float) (fieldRight - ink.getRight()) * smallestScale, 4.0f) << "to the beat field at " << fieldRight;
}

TEST (PanelCaptions, TheTempoCaptionIsAnEightPointFontInTheSmallestWindow)
{
    SmallestWindow window;
    ASSERT_NE (window.editor, nullptr);
    EXPECT_GE (window.editor->tempoCaptionFont().getHeightInPoints(), smallestFontSize);
}
