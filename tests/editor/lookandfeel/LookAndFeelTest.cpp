/*
 * Draws with the editor's look-and-feel classes into off-screen images and compares the pixels
 * with the embedded pictures, with a reference drawing or with what the plain JUCE look and feel
 * gives. Tables of cases hold a factory for each class, so a test builds its own instance, hands
 * it to a small draw helper and checks the image that comes back. The helpers call the drawing
 * methods directly on components that are never put on screen. Colours, menu sizes, popup options
 * and label fonts are read from the objects without comparing pixels.
 */
#include "OffscreenDrawing.h"
#include "editor/lookandfeel/LookAndFeelDrawing.h"
#include "editor/lookandfeel/LookAndFeels.h"
#include "VetraResources.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <vector>

using OffscreenDrawing::countDifferentPixels;
using OffscreenDrawing::draw;

namespace
{
    using MakeLookAndFeel = std::function<std::unique_ptr<juce::LookAndFeel_V4>()>;

    // The tables store this factory rather than an object, so those at namespace level create no
    // look and feel while the program is still starting up. Each call gives a new instance, which
    // a test may change without affecting other cases.
    template <typename LookAndFeelClass>
    MakeLookAndFeel make()
    {
        return [] { return std::make_unique<LookAndFeelClass>(); };
    }

    // The cache finds a picture by the address of its data, so this gives the same shared pixels
    // to whoever asks with the same resource. That is what lets a test compare pixel data by
    // pointer.
    juce::Image cachedPicture (const char* data, int size)
    {
        return juce::ImageCache::getFromMemory (data, size);
    }
}

//==============================================================================
// Colours

TEST (LookAndFeelColours, EachClassSetsItsOwnEntriesAndKeepsTheFrameworkDefaults)
{
    struct Case
    {
        const char* what;
        MakeLookAndFeel makeLookAndFeel;
        int colourId;
        juce::uint32 expected;   // 0 with 'keepsDefault': the dark scheme's own value
        // A flag of its own is needed because 0 is also a real expectation: the value box outlines
        // must be 0x00000000, fully transparent.
        bool keepsDefault;
    };

    const Case cases[] = {
        { "Afx thumb", make<AfxLookAndFeel>(), juce::Slider::thumbColourId, 0xff87cefa, false },
        { "Afx value box outline", make<AfxLookAndFeel>(), juce::Slider::textBoxOutlineColourId, 0x00000000, false },
        { "Afx menu", make<AfxLookAndFeel>(), juce::PopupMenu::backgroundColourId, 0xff002233, false },
        { "Afx menu highlight", make<AfxLookAndFeel>(), juce::PopupMenu::highlightedBackgroundColourId, 0xff113344, false },
        { "Afx button", make<AfxLookAndFeel>(), juce::TextButton::buttonColourId, 0, true },
        { "Preset menu", make<PresetLookAndFeel>(), juce::PopupMenu::backgroundColourId, 0xff002233, false },
        { "Preset menu highlight", make<PresetLookAndFeel>(), juce::PopupMenu::highlightedBackgroundColourId, 0xff113344, false },
        { "Preset button", make<PresetLookAndFeel>(), juce::TextButton::buttonColourId, 0, true },
        { "Algo menu", make<LookAndFeelAlgo>(), juce::PopupMenu::backgroundColourId, 0xff002233, false },
        { "Algo menu highlight", make<LookAndFeelAlgo>(), juce::PopupMenu::highlightedBackgroundColourId, 0xff113344, false },
        { "Algo button", make<LookAndFeelAlgo>(), juce::TextButton::buttonColourId, 0xff113344, false },
        { "Export menu", make<LookAndFeelExport>(), juce::PopupMenu::backgroundColourId, 0xff272727, false },
        { "Export menu highlight", make<LookAndFeelExport>(), juce::PopupMenu::highlightedBackgroundColourId, 0xff404040, false },
        { "Export button", make<LookAndFeelExport>(), juce::TextButton::buttonColourId, 0xff113344, false },
        { "Large knob value box outline", make<SliderLookAndFeelM>(), juce::Slider::textBoxOutlineColourId, 0x00000000, false },
        { "Small knob value box outline", make<SliderLookAndFeelS>(), juce::Slider::textBoxOutlineColourId, 0x00000000, false },
        { "Large knob thumb", make<SliderLookAndFeelM>(), juce::Slider::thumbColourId, 0, true },
        { "Mono menu", make<MonoLookAndFeel>(), juce::PopupMenu::backgroundColourId, 0, true },
        { "Mono value box outline", make<MonoLookAndFeel>(), juce::Slider::textBoxOutlineColourId, 0, true },
    };

    // A plain instance supplies the default colours, so the cases with keepsDefault follow the
    // framework and need no copied numbers.
    const juce::LookAndFeel_V4 framework;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto lookAndFeel = c.makeLookAndFeel();
        const auto expected = c.keepsDefault ? framework.findColour (c.colourId) : juce::Colour (c.expected);
        EXPECT_EQ (lookAndFeel->findColour (c.colourId), expected);
    }
}

//==============================================================================
// Switches

namespace
{
    // The design size is the button size at which the picture appears unscaled. Both pictures are
    // given as raw resource data and fetched through the cache in the tests.
    struct SwitchCase
    {
        const char* what;
        MakeLookAndFeel makeLookAndFeel;
        int designWidth;
        int designHeight;
        const char* offData;
        int offSize;
        const char* onData;
        int onSize;
    };

    const SwitchCase switchCases[] = {
        { "Afx: bypass", make<AfxLookAndFeel>(), 64, 32, VetraResources::Bypass_OFF, VetraResources::Bypass_OFFSize,
          VetraResources::Bypass_ON, VetraResources::Bypass_ONSize },
        { "Algo: detune", make<LookAndFeelAlgo>(), 64, 32, VetraResources::Detune_OFF, VetraResources::Detune_OFFSize,
          VetraResources::Detune_ON, VetraResources::Detune_ONSize },
        { "Mono: mono input", make<MonoLookAndFeel>(), 64, 16, VetraResources::Mono_OFF, VetraResources::Mono_OFFSize,
          VetraResources::Mono_ON, VetraResources::Mono_ONSize },
        { "Preset: mix lock", make<PresetLookAndFeel>(), 16, 16, VetraResources::Lock_OFF, VetraResources::Lock_OFFSize,
          VetraResources::Lock_ON, VetraResources::Lock_ONSize },
    };

    // Highlighted and pressed are both passed as true. As the tests expect the bare picture all
    // the same, neither state may change what is drawn. Setting the state without notification
    // keeps listeners out of it.
    juce::Image drawSwitch (juce::LookAndFeel_V4& lookAndFeel, int width, int height, bool on)
    {
        juce::ToggleButton button;
        button.setSize (width, height);
        button.setToggleState (on, juce::dontSendNotification);
        return draw (width, height, [&] (juce::Graphics& g) { lookAndFeel.drawToggleButton (g, button, true, true); });
    }
}

TEST (LookAndFeelSwitches, ShowTheirOnOrOffPictureAtDesignSize)
{
    for (const auto& c : switchCases)
    {
        SCOPED_TRACE (c.what);
        const auto lookAndFeel = c.makeLookAndFeel();
        const auto off = cachedPicture (c.offData, c.offSize);
        const auto on = cachedPicture (c.onData, c.onSize);
        // If the two pictures were alike, the checks below would pass even with on and off
        // swapped.
        ASSERT_GT (countDifferentPixels (OffscreenDrawing::crop (off, off.getBounds()),
                                         OffscreenDrawing::crop (on, on.getBounds())), 0);

        EXPECT_EQ (countDifferentPixels (drawSwitch (*lookAndFeel, c.designWidth, c.designHeight, true),
                                         OffscreenDrawing::crop (on, on.getBounds())), 0);
        EXPECT_EQ (countDifferentPixels (drawSwitch (*lookAndFeel, c.designWidth, c.designHeight, false),
                                         OffscreenDrawing::crop (off, off.getBounds())), 0);
    }
}

TEST (LookAndFeelSwitches, ScaleTheirPictureToTheButtonsWidthKeepingItsProportions)
{
    for (const auto& c : switchCases)
    {
        SCOPED_TRACE (c.what);
        const auto lookAndFeel = c.makeLookAndFeel();
        const auto on = cachedPicture (c.onData, c.onSize);

        // A button of two thirds the width and a taller height: the picture follows the width alone.
        const int width = c.designWidth * 2 / 3;
        const int height = c.designHeight * 2;
        // The scale is button width / design width, for both sides. For the bypass switch the
        // button is 42 x 64, the scale 42 / 64 = 0.65625 and the picture 42 x 21, which leaves 43
        // empty rows below it. The mono switch comes to 10.5 rows, cut to 10.
        const auto scaledWidth = (int) ((float) c.designWidth * ((float) width * (1.0f / (float) c.designWidth)));
        const auto scaledHeight = (int) ((float) c.designHeight * ((float) width * (1.0f / (float) c.designWidth)));
        // The picture is resampled first and then drawn one to one. Since no pixel may differ, the
        // look and feel has to arrive at the same result as high-quality resampling.
        const auto expected = draw (width, height, [&] (juce::Graphics& g)
                                    { g.drawImageAt (on.rescaled (scaledWidth, scaledHeight, juce::Graphics::highResamplingQuality), 0, 0); });

        const auto drawn = drawSwitch (*lookAndFeel, width, height, true);
        EXPECT_EQ (countDifferentPixels (drawn, expected), 0);
        EXPECT_TRUE (OffscreenDrawing::isTransparent (drawn, { 0, scaledHeight, width, height - scaledHeight }));
    }
}

TEST (LookAndFeelSwitches, DrawNothingWithoutAPictureOrAWidth)
{
    for (const auto& c : switchCases)
    {
        SCOPED_TRACE (c.what);
        const auto lookAndFeel = c.makeLookAndFeel();
        // Each class has its own imageOn member, so the concrete type must be found before the
        // picture can be taken away. A class added to switchCases needs a branch here too, or its
        // picture stays and the next check fails.
        if (auto* afx = dynamic_cast<AfxLookAndFeel*> (lookAndFeel.get()))
            afx->imageOn = {};
        else if (auto* algo = dynamic_cast<LookAndFeelAlgo*> (lookAndFeel.get()))
            algo->imageOn = {};
        else if (auto* mono = dynamic_cast<MonoLookAndFeel*> (lookAndFeel.get()))
            mono->imageOn = {};
        else if (auto* preset = dynamic_cast<PresetLookAndFeel*> (lookAndFeel.get()))
            preset->imageOn = {};

        EXPECT_EQ (OffscreenDrawing::highestAlpha (drawSwitch (*lookAndFeel, c.designWidth, c.designHeight, true)), 0);
        // The off picture is untouched and must still show, so losing one picture does not silence
        // the other state.
        EXPECT_GT (OffscreenDrawing::highestAlpha (drawSwitch (*lookAndFeel, c.designWidth, c.designHeight, false)), 0);

        // A width of 0 makes the scale 0. The button is off here because that picture still
        // exists, so an empty image can only come from the width. The canvas is 4 x 4, as the
        // button itself offers no area to draw on.
        juce::ToggleButton squeezed;
        squeezed.setSize (0, c.designHeight);
        auto image = draw (4, 4, [&] (juce::Graphics& g) { lookAndFeel->drawToggleButton (g, squeezed, false, false); });
        EXPECT_EQ (OffscreenDrawing::highestAlpha (image), 0);
    }
}

TEST (LookAndFeelSwitches, TheirPicturesComeFromTheSharedCache)
{
    // Pointers to the pixel data are compared, not pixels: two instances must share one decoded
    // picture instead of each holding an equal copy.
    const AfxLookAndFeel first, second;
    EXPECT_EQ (first.imageOff.getPixelData(), second.imageOff.getPixelData());
    EXPECT_EQ (first.imageOn.getPixelData(),
               cachedPicture (VetraResources::Bypass_ON, VetraResources::Bypass_ONSize).getPixelData());

    const SliderLookAndFeelM large;
    const SliderLookAndFeelS small;
    EXPECT_EQ (large.knobStrip.getPixelData(),
               cachedPicture (VetraResources::Knob_wht_120, VetraResources::Knob_wht_120Size).getPixelData());
    EXPECT_EQ (small.knobStrip.getPixelData(),
               cachedPicture (VetraResources::Knob_S_grn_100, VetraResources::Knob_S_grn_100Size).getPixelData());
}

//==============================================================================
// Selectors

namespace
{
    // The button area 1, 2, 3, 4 and the pressed state are arbitrary. The tests expect the arrow
    // at a place that follows from the width alone, so a look and feel that used these arguments
    // would fail.
    juce::Image drawSelector (juce::LookAndFeel_V4& lookAndFeel, juce::ComboBox& box, int width, int height)
    {
        box.setSize (width, height);
        return draw (width, height, [&] (juce::Graphics& g)
                     { lookAndFeel.drawComboBox (g, width, height, true, 1, 2, 3, 4, box); });
    }
}

TEST (LookAndFeelSelectors, DrawABareArrowAtTheirArrowZoneWithAFixedAlpha)
{
    struct Case
    {
        const char* what;
        MakeLookAndFeel makeLookAndFeel;
        // Distance from the selector's right edge to the left edge of the arrow zone.
        int arrowZoneFromRight;
        bool enabled;
        float alpha;
    };

    const Case cases[] = {
        { "Preset, enabled", make<PresetLookAndFeel>(), 30, true, 0.9f },
        { "Preset, disabled", make<PresetLookAndFeel>(), 30, false, 0.2f },
        { "Algo, enabled", make<LookAndFeelAlgo>(), 25, true, 0.9f },
        { "Algo, disabled", make<LookAndFeelAlgo>(), 25, false, 0.2f },
        { "Export, enabled", make<LookAndFeelExport>(), 25, true, 0.9f },
        { "Export, disabled", make<LookAndFeelExport>(), 25, false, 0.2f },
        { "Afx, enabled", make<AfxLookAndFeel>(), 30, true, 0.9f },
        { "Afx, disabled", make<AfxLookAndFeel>(), 30, false, 0.2f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto lookAndFeel = c.makeLookAndFeel();
        juce::ComboBox box;
        box.setEnabled (c.enabled);
        // Whatever alpha the arrow's colour has, the arrow replaces it.
        box.setColour (juce::ComboBox::arrowColourId, juce::Colours::white.withAlpha (0.5f));
        // With background and outline invisible, the arrow is all that leaves a mark, so the
        // highest alpha in the image is the arrow's own.
        box.setColour (juce::ComboBox::backgroundColourId, juce::Colours::transparentBlack);
        box.setColour (juce::ComboBox::outlineColourId, juce::Colours::transparentBlack);

        const int width = 120, height = 24;
        const auto image = drawSelector (*lookAndFeel, box, width, height);
        // For a zone of 30 this is 120 - 30 = 90: columns 0 to 90 and 110 to 119 must stay empty.
        // For a zone of 25 it is 95, with columns 0 to 95 and 115 to 119 empty.
        const int a = width - c.arrowZoneFromRight;

        EXPECT_EQ (OffscreenDrawing::highestAlpha (image), juce::Colours::white.withAlpha (c.alpha).getAlpha());
        EXPECT_TRUE (OffscreenDrawing::isTransparent (image, { 0, 0, a + 1, height }));
        EXPECT_TRUE (OffscreenDrawing::isTransparent (image, { a + 20, 0, width - a - 20, height }));
        // the arrow's tip, at (a + 10, c + 3), and its two ends two pixels above the middle
        EXPECT_GT (image.getPixelAt (a + 10, height / 2 + 2).getAlpha(), 0);
        EXPECT_GT (image.getPixelAt (a + 4, height / 2 - 2).getAlpha(), 0);
        // Row 8 lies above the arrow's ends in row 10, so this pixel limits the arrow's height.
        EXPECT_EQ (image.getPixelAt (a + 10, height / 2 - 4).getAlpha(), 0);
    }
}

TEST (LookAndFeelSelectors, AfxDrawsItsBoxWithASquareOutline)
{
    AfxLookAndFeel lookAndFeel;
    juce::ComboBox box;
    box.setColour (juce::ComboBox::backgroundColourId, juce::Colour (0xff0000ff));
    box.setColour (juce::ComboBox::outlineColourId, juce::Colour (0xffff0000));
    box.setColour (juce::ComboBox::arrowColourId, juce::Colour (0xff00ff00));

    const auto image = drawSelector (lookAndFeel, box, 100, 24);
    const juce::Colour red (0xffff0000), blue (0xff0000ff);
    // The corner pixel must have the outline's colour as well, which a rounded corner would leave
    // out. The other points lie on the top, left, right and bottom edges.
    for (const auto& [x, y] : { std::pair { 0, 0 }, { 50, 0 }, { 0, 12 }, { 99, 12 }, { 50, 23 } })
        EXPECT_TRUE (OffscreenDrawing::isClose (image.getPixelAt (x, y), red)) << x << ", " << y;
    EXPECT_EQ (image.getPixelAt (10, 12), blue);
    EXPECT_EQ (image.getPixelAt (69, 12), blue);   // left of the arrow zone
}

namespace
{
    // A ComboBox offers no access to its text label, so it is searched for among the children.
    // Call this after setLookAndFeel: the box then creates a new label, and a reference taken
    // earlier would dangle.
    juce::Label& textLabelOf (juce::ComboBox& box)
    {
        for (auto* child : box.getChildren())
            if (auto* label = dynamic_cast<juce::Label*> (child))
                return *label;
        throw std::logic_error ("a selector without its label");
    }
}

TEST (LookAndFeelSelectors, PlaceTheirTextAsTheFrameworkDoesAtTheDesignHeight)
{
    for (const auto& [what, makeLookAndFeel] : { std::pair { "Preset", make<PresetLookAndFeel>() },
                                                 std::pair { "Algo", make<LookAndFeelAlgo>() } })
    {
        SCOPED_TRACE (what);
        const auto lookAndFeel = makeLookAndFeel();
        juce::LookAndFeel_V4 framework;
        juce::ComboBox box, reference;
        // Two boxes with the same items and bounds, one with the class under test and one with the
        // framework's look and feel, so that any difference comes from the class.
        box.setLookAndFeel (lookAndFeel.get());
        reference.setLookAndFeel (&framework);
        for (auto* b : { &box, &reference })
        {
            b->addItemList ({ "Sync", "x1" }, 1);
            b->setSelectedId (1, juce::dontSendNotification);
            b->setBounds (0, 0, 120, 24);
        }
        auto& label = textLabelOf (box);
        auto& frameworks = textLabelOf (reference);

        // The label is 1 pixel in from the top left, 30 narrower than the box and 2 lower: 120 -
        // 30 = 90 and 24 - 2 = 22. The fixed numbers hold the design down even if the framework
        // changed its own placement.
        EXPECT_EQ (label.getBounds(), juce::Rectangle<int> (1, 1, 90, 22));
        EXPECT_EQ (label.getBounds(), frameworks.getBounds());
        EXPECT_EQ (label.getBorderSize(), frameworks.getBorderSize());
        // Both choices are short enough for this label, so the font must not have been made
        // smaller.
        EXPECT_EQ (lookAndFeel->getLabelFont (label), frameworks.getFont());
        // The boxes do not own their look and feel, so they let go of it before it is destroyed.
        box.setLookAndFeel (nullptr);
        reference.setLookAndFeel (nullptr);
    }
}

TEST (LookAndFeelSelectors, AChoiceTooWideMakesTheFontSmallerForEveryChoiceNeverNarrower)
{
    PresetLookAndFeel lookAndFeel;
    juce::ComboBox box;
    box.setLookAndFeel (&lookAndFeel);
    box.addItemList ({ "Manual", "Tap", "Sync" }, 1);
    box.setBounds (0, 0, 76, 24);
    auto& label = textLabelOf (box);
    // The width left for text once the label's border is taken off. The font has to be chosen
    // against this, not against the width of the box.
    const float room = (float) label.getBorderSize().subtractedFrom (label.getLocalBounds()).getWidth();
    const auto frameworksFont = lookAndFeel.getComboBoxFont (box);
    // A precondition: if the text fitted at the framework's size, nothing would have to shrink and
    // the rest would prove nothing.
    ASSERT_GT (frameworksFont.getStringWidthFloat ("Manual"), room) << "a choice too wide for the framework's font";

    std::vector<float> heights;
    for (const int id : { 1, 2, 3 })
    {
        // The width is measured with "Manual" whichever item is selected. With Tap or Sync
        // showing, the font must still be small enough for the widest choice, or the text would
        // change its size with the selection.
        box.setSelectedId (id, juce::dontSendNotification);
        const auto font = lookAndFeel.getLabelFont (label);
        EXPECT_LE (font.getStringWidthFloat ("Manual"), room);
        // The lower bound: a font that shrank further than to 97 % of the room would fit too, but
        // would be smaller than necessary.
        EXPECT_GT (font.getStringWidthFloat ("Manual"), room * 0.97f) << "no smaller than it needs";
        heights.push_back (font.getHeight());
    }
    EXPECT_EQ (heights[0], heights[1]);
    EXPECT_EQ (heights[0], heights[2]);
    EXPECT_EQ (label.getMinimumHorizontalScale(), 1.0f) << "the framework cuts short what does not fit, never narrows it";

    // A text far too wide keeps the smallest font and is cut short.
    box.addItem ("A choice with a name far too long for any selector", 4);
    // The new item is added but not selected. That it changes the font shows again that all
    // choices count, not just the visible one.
    const auto smallest = lookAndFeel.getLabelFont (label);
    EXPECT_FLOAT_EQ (smallest.getHeight(), frameworksFont.getHeight() * LookAndFeelDrawing::selectorFontFloor);
    box.setLookAndFeel (nullptr);
}

//==============================================================================
// Menus

TEST (LookAndFeelMenus, BackgroundsAreTheClassesMenuColourInsideAnEdgeThatStandsOut)
{
    struct Case
    {
        const char* what;
        MakeLookAndFeel makeLookAndFeel;
        // The colours are written out as numbers, so a changed menu colour has to be changed here
        // as well. For the export menu, inside and behind are the same, so its edge alone sets it
        // apart from the table.
        juce::uint32 inside;
        juce::uint32 edge;
        juce::uint32 behind;   // what the menu opens over: the panel at its lightest, the export table
    };

    const Case cases[] = {
        { "Afx", make<AfxLookAndFeel>(), 0xff002233, 0xff4a8ea6, 0xff2b3840 },
        { "Preset", make<PresetLookAndFeel>(), 0xff002233, 0xff4a8ea6, 0xff2b3840 },
        { "Algo", make<LookAndFeelAlgo>(), 0xff002233, 0xff4a8ea6, 0xff2b3840 },
        { "Export", make<LookAndFeelExport>(), 0xff272727, 0xff8c8c8c, 0xff272727 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto lookAndFeel = c.makeLookAndFeel();
        const auto image = draw (40, 30, [&] (juce::Graphics& g) { lookAndFeel->drawPopupMenuBackground (g, 40, 30); });
        // The reference is filled with the edge colour and then covered from (1, 1) with 38 x 28,
        // which leaves a frame one pixel wide around the 40 x 30 area.
        const auto expected = draw (40, 30, [&] (juce::Graphics& g)
                                    {
                                        g.fillAll (juce::Colour (c.edge));
                                        g.setColour (juce::Colour (c.inside));
                                        g.fillRect (1, 1, 38, 28);
                                    });
        EXPECT_EQ (countDifferentPixels (image, expected), 0);

        // These two checks look at the table's colours alone. They say something about the menus
        // because the pixel comparison above has just tied the inside and the edge to what is
        // drawn.
        const auto brightness = [] (juce::uint32 argb) { return juce::Colour (argb).getPerceivedBrightness(); };
        EXPECT_GT (std::abs (brightness (c.edge) - brightness (c.inside)), 0.25f);
        EXPECT_GT (std::abs (brightness (c.edge) - brightness (c.behind)), 0.25f);
    }
}

TEST (LookAndFeelMenus, ItemsHaveTheClassesFixedWidthsAndSeparatorsATenthOfAnItem)
{
    // The cases hold plain pointers into this string, so it has to outlive the table.
    const juce::String longText ("A preset name far longer than any menu of fixed width could show whole");

    struct Case
    {
        const char* what;
        MakeLookAndFeel makeLookAndFeel;
        bool separator;
        int standardHeight;
        const char* text;
        int expectedWidth;
        int expectedHeight;   // -1: 1.3 times the popup font's height, rounded
    };

    // A separator is a tenth of the standard height in whole pixels, 24 giving 2 and 35 giving 3,
    // or 10 without a standard height. Both 0 and -1 count as no standard height. Short and long
    // texts have the same expected width, so the text must not be measured for it.
    const Case cases[] = {
        { "Afx separator, items 24 high", make<AfxLookAndFeel>(), true, 24, "", 50, 2 },
        { "Afx separator, no standard height", make<AfxLookAndFeel>(), true, 0, "", 50, 10 },
        { "Afx item, long text", make<AfxLookAndFeel>(), false, 24, longText.toRawUTF8(), 121, 24 },
        { "Afx item, short text", make<AfxLookAndFeel>(), false, 24, "x", 121, 24 },
        { "Afx item, no standard height", make<AfxLookAndFeel>(), false, 0, "x", 121, -1 },
        { "Algo separator", make<LookAndFeelAlgo>(), true, 24, "", 71, 2 },
        { "Algo separator, standard height 35", make<LookAndFeelAlgo>(), true, 35, "", 71, 3 },
        { "Algo item, long text", make<LookAndFeelAlgo>(), false, 24, longText.toRawUTF8(), 121, 24 },
        { "Algo item, no standard height", make<LookAndFeelAlgo>(), false, -1, "x", 121, -1 },
        { "Export separator", make<LookAndFeelExport>(), true, 0, "", 260, 10 },
        { "Export item, long text", make<LookAndFeelExport>(), false, 24, longText.toRawUTF8(), 260, 24 },
        { "Export item, no standard height", make<LookAndFeelExport>(), false, 0, "x", 260, -1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto lookAndFeel = c.makeLookAndFeel();
        // A starting value that no case expects, so a size that was never written is noticed.
        int width = -7, height = -7;
        lookAndFeel->getIdealPopupMenuItemSize (c.text, c.separator, c.standardHeight, width, height);
        // The font is asked of the same look and feel, so a class with a popup font of its own is
        // measured by that font.
        const int expectedHeight = c.expectedHeight >= 0 ? c.expectedHeight
                                                         : juce::roundToInt (lookAndFeel->getPopupMenuFont().getHeight() * 1.3f);
        EXPECT_EQ (width, c.expectedWidth);
        EXPECT_EQ (height, expectedHeight);
    }
}

TEST (LookAndFeelMenus, PresetAndMonoKeepTheFrameworksItemSizes)
{
    juce::LookAndFeel_V4 framework;
    int expectedWidth = 0, expectedHeight = 0;
    framework.getIdealPopupMenuItemSize ("A preset name that is rather long", false, 24, expectedWidth, expectedHeight);

    PresetLookAndFeel preset;
    MonoLookAndFeel mono;
    // The casts give the list a single element type. Pointers to two different classes would leave
    // the compiler without one to deduce.
    for (juce::LookAndFeel_V4* lookAndFeel : { (juce::LookAndFeel_V4*) &preset, (juce::LookAndFeel_V4*) &mono })
    {
        int width = 0, height = 0;
        lookAndFeel->getIdealPopupMenuItemSize ("A preset name that is rather long", false, 24, width, height);
        EXPECT_EQ (width, expectedWidth);
        EXPECT_EQ (height, expectedHeight);
        // 121 is the fixed item width of other classes. This makes sure the framework's width for
        // the text is not that number by chance, which would hide a fixed width here.
        EXPECT_NE (width, 121);
    }
}

// The preset selector and the export slots show the preset folders as sub-menus, which receive the
// selector's menu options too: the item that must be visible may only name an item of the root
// menu itself, or a sub-menu holding it would open scrolled to it.
TEST (LookAndFeelMenus, SelectorsWithSubMenusKeepTheFrameworksOptionsButScrollToARootItemOnly)
{
    constexpr int rootItem = 100;
    // The last of 34 items, numbered from 1000000, in the sub-menu built below.
    constexpr int subMenuItem = 1000033;

    struct Case
    {
        const char* what;
        MakeLookAndFeel makeLookAndFeel;
        int selectedId;
        // 0 stands for no item, so the menu is not asked to scroll anywhere.
        int expectedVisibleId;
    };

    const Case cases[] = {
        { "Preset, an item of the root menu", make<PresetLookAndFeel>(), rootItem, rootItem },
        { "Preset, the last item of a sub-menu", make<PresetLookAndFeel>(), subMenuItem, 0 },
        { "Preset, nothing selected", make<PresetLookAndFeel>(), 0, 0 },
        { "Export, an item of the root menu", make<LookAndFeelExport>(), rootItem, rootItem },
        { "Export, the last item of a sub-menu", make<LookAndFeelExport>(), subMenuItem, 0 },
        { "Export, nothing selected", make<LookAndFeelExport>(), 0, 0 },
    };

    juce::ComboBox box;
    box.setBounds (40, 30, 180, 24);
    juce::PopupMenu folder;
    // The folder is filled before it is added, because addSubMenu takes a copy and items added
    // afterwards would not reach the box.
    for (int id = 1000000; id <= subMenuItem; ++id)
        folder.addItem (id, "Preset " + juce::String (id));
    box.getRootMenu()->addSubMenu ("Factory", folder);
    box.getRootMenu()->addSectionHeader ("User presets:");
    box.addItem ("A user preset", rootItem);
    juce::Label label;
    // The height 21 differs from the box's 24, so the check on the standard item height can tell
    // which of the two was used.
    label.setSize (150, 21);

    juce::LookAndFeel_V4 framework;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        box.setSelectedId (c.selectedId, juce::dontSendNotification);
        // An identifier the box does not know would leave nothing selected. The sub-menu cases
        // would then expect no visible item for the wrong reason.
        ASSERT_EQ (box.getSelectedId(), c.selectedId);
        const auto lookAndFeel = c.makeLookAndFeel();
        const auto options = lookAndFeel->getOptionsForComboBoxPopupMenu (box, label);
        const auto expected = framework.getOptionsForComboBoxPopupMenu (box, label);

        // The visible item and the initially selected item are separate options. For the sub-menu
        // item the first must be 0 while the second still carries 1000033.
        EXPECT_EQ (options.getItemThatMustBeVisible(), c.expectedVisibleId);
        EXPECT_EQ (options.getInitiallySelectedItemId(), c.selectedId) << "the keyboard starts at the selection";
        EXPECT_EQ (options.getTargetComponent(), &box);
        EXPECT_EQ (options.getTargetScreenArea(), expected.getTargetScreenArea());
        EXPECT_EQ (options.getParentComponent(), expected.getParentComponent());
        EXPECT_EQ (options.getMinimumWidth(), box.getWidth());
        EXPECT_EQ (options.getMinimumNumColumns(), expected.getMinimumNumColumns());
        EXPECT_EQ (options.getMaximumNumColumns(), 1);
        EXPECT_EQ (options.getStandardItemHeight(), label.getHeight());
        EXPECT_EQ (options.getPreferredPopupDirection(), expected.getPreferredPopupDirection());
    }
}

//==============================================================================
// Knobs

namespace
{
    // The strip holds square frames of frameSize one below the other, so frame n begins at row n x
    // frameSize.
    struct KnobClass
    {
        const char* what;
        MakeLookAndFeel makeLookAndFeel;
        int frameSize;
        const char* stripData;
        int stripSize;
    };

    const KnobClass knobClasses[] = {
        { "large knob", make<SliderLookAndFeelM>(), 120, VetraResources::Knob_wht_120, VetraResources::Knob_wht_120Size },
        { "small knob", make<SliderLookAndFeelS>(), 100, VetraResources::Knob_S_grn_100, VetraResources::Knob_S_grn_100Size },
    };

    // The canvas size is separate from the area's size, so a test can leave a margin in which a
    // knob drawn too large would show.
    juce::Image drawKnob (juce::LookAndFeel_V4& lookAndFeel, int imageSize, int width, int height, float position)
    {
        juce::Slider slider (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::TextBoxBelow);
        slider.setSize (width, height);
        // The area's position and the rotary angles are not used: the knob sits at the top left.
        return draw (imageSize, imageSize, [&] (juce::Graphics& g)
                     { lookAndFeel.drawRotarySlider (g, 5, 7, width, height, position, -2.5f, 2.5f, slider); });
    }
}

TEST (LookAndFeelKnobs, APositionShowsTheFrameAboveItsHundredths)
{
    struct Case
    {
        float position;
        int frame;
    };

    // The frame is position x 100 rounded up: 0.001 gives 0.1 and so frame 1, while 0.25 and 0.5
    // are exact and stay at 25 and 50. The float nearest to 0.3 lies slightly above it, so the
    // product passes 30 and frame 31 is shown. Positions from 0 to 1 thus need 101 frames.
    const Case cases[] = { { 0.0f, 0 }, { 0.3f, 31 }, { 0.5f, 50 }, { 1.0f, 100 }, { 0.25f, 25 }, { 0.001f, 1 } };

    for (const auto& knob : knobClasses)
    {
        const auto lookAndFeel = knob.makeLookAndFeel();
        const auto strip = cachedPicture (knob.stripData, knob.stripSize);
        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String (knob.what) + " at " + juce::String (c.position));
            // At 120 pixels a frame, frame 31 of the large knob starts at row 3720. The area is as
            // wide as a frame, so the knob is drawn unscaled and must match exactly. The 32 extra
            // rows of height must not enlarge it.
            const auto expected = OffscreenDrawing::crop (strip, { 0, c.frame * knob.frameSize, knob.frameSize, knob.frameSize });
            const auto drawn = drawKnob (*lookAndFeel, knob.frameSize, knob.frameSize, knob.frameSize + 32, c.position);
            EXPECT_EQ (countDifferentPixels (drawn, expected), 0);
        }
    }
}

TEST (LookAndFeelKnobs, TheKnobIsASquareAsWideAsTheAreaRoundedDownInSinglePrecision)
{
    struct Case
    {
        int knobClass;
        int areaWidth;
        int side;
    };

    // 125 / 120 x 120 comes to a hair under 125 in single precision.
    const Case cases[] = { { 0, 125, 124 }, { 0, 120, 120 }, { 0, 80, 80 }, { 1, 100, 100 }, { 1, 67, 67 } };

    for (const auto& c : cases)
    {
        const auto& knob = knobClasses[c.knobClass];
        SCOPED_TRACE (juce::String (knob.what) + " in " + juce::String (c.areaWidth));
        const auto lookAndFeel = knob.makeLookAndFeel();
        const auto strip = cachedPicture (knob.stripData, knob.stripSize);
        // Four spare pixels on each axis keep a knob that is one pixel too large from being cut
        // off unseen.
        const int imageSize = c.areaWidth + 4;
        // Position 0.5 is frame 50, hence the source row 50 x frameSize. The frame is scaled
        // straight from the strip to the expected side.
        const auto expected = draw (imageSize, imageSize, [&] (juce::Graphics& g)
                                    { g.drawImage (strip, 0, 0, c.side, c.side, 0, 50 * knob.frameSize, knob.frameSize, knob.frameSize); });
        // The counter-check: a knob one pixel larger must give a different image, otherwise the
        // match above would say nothing about the exact size.
        const auto oneLarger = draw (imageSize, imageSize, [&] (juce::Graphics& g)
                                     { g.drawImage (strip, 0, 0, c.side + 1, c.side + 1, 0, 50 * knob.frameSize, knob.frameSize, knob.frameSize); });
        const auto drawn = drawKnob (*lookAndFeel, imageSize, c.areaWidth, c.areaWidth + 32, 0.5f);
        EXPECT_EQ (countDifferentPixels (drawn, expected), 0);
        EXPECT_GT (countDifferentPixels (drawn, oneLarger), 0);
    }
}

TEST (LookAndFeelKnobs, WithoutAStripAKnobSaysNoImageInItsLowerRight)
{
    SliderLookAndFeelM large;
    SliderLookAndFeelS small;
    large.knobStrip = {};
    small.knobStrip = {};

    for (juce::LookAndFeel_V4* lookAndFeel : { (juce::LookAndFeel_V4*) &large, (juce::LookAndFeel_V4*) &small })
    {
        const auto drawn = drawKnob (*lookAndFeel, 160, 120, 152, 0.5f);
        // The text's box: x from 120 x 0.65 x 0.5 + 1 = 40, y from 76, 42 x 76.
        EXPECT_GT (OffscreenDrawing::highestAlpha (drawn), 0);
        // Together the three empty regions leave only columns 40 to 81 from row 76 down, so the
        // text found above must lie there. The area is 120 x 152, and row 76 is its middle.
        EXPECT_TRUE (OffscreenDrawing::isTransparent (drawn, { 0, 0, 160, 76 }));
        EXPECT_TRUE (OffscreenDrawing::isTransparent (drawn, { 0, 0, 40, 160 }));
        EXPECT_TRUE (OffscreenDrawing::isTransparent (drawn, { 82, 0, 78, 160 }));
    }
}

//==============================================================================
// Knob value boxes

namespace
{
    // The image is as large as the label, so the border lies on the image's outermost pixels. Only
    // the label itself is painted, not a text editor open inside it.
    juce::Image drawValueBox (juce::LookAndFeel_V4& lookAndFeel, juce::Label& label)
    {
        return draw (label.getWidth(), label.getHeight(), [&] (juce::Graphics& g) { lookAndFeel.drawLabel (g, label); });
    }
}

TEST (LookAndFeelValueBoxes, TheFontFollowsTheBoxWidth)
{
    struct Case
    {
        int width;
        float fontHeight;
    };

    // A quarter of the box width, rounded to a whole number: 90 / 4 = 22.5 gives 23 and 45 / 4 =
    // 11.25 gives 11.
    const Case cases[] = { { 60, 15.0f }, { 90, 23.0f }, { 45, 11.0f }, { 40, 10.0f }, { 120, 30.0f } };

    for (const auto& knob : knobClasses)
    {
        const auto lookAndFeel = knob.makeLookAndFeel();
        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String (knob.what) + ", box " + juce::String (c.width));
            juce::Label label ({}, "50.00");
            label.setSize (c.width, 20);
            // The image is not needed. Drawing sets the font on the label itself, so the label has
            // to be drawn before its font is read.
            drawValueBox (*lookAndFeel, label);
            EXPECT_EQ (label.getFont().getHeight(), c.fontHeight);
        }
    }
}

TEST (LookAndFeelValueBoxes, TextAndBorderDrawAtHalfAlphaWhenDisabled)
{
    struct Case
    {
        const char* what;
        bool enabled;
        bool edited;
        juce::Colour expectedBorder;
    };

    const auto background = juce::Colour (0x80ff0000);
    const auto outline = juce::Colour (0xff00ff00);
    // The background is half transparent and already fills the whole box when the border is drawn,
    // so the border's pixels are a blend of the two. For a label edited while disabled, that means
    // the background's colour laid over itself.
    const auto overBackground = [background] (juce::Colour c) { return background.overlaidWith (c); };

    const Case cases[] = {
        { "enabled", true, false, overBackground (outline) },
        { "disabled", false, false, overBackground (outline.withMultipliedAlpha (0.5f)) },
        { "edited", true, true, overBackground (outline) },
        // being edited while disabled, the border keeps the background's colour
        { "edited while disabled", false, true, overBackground (background) },
    };

    for (const auto& knob : knobClasses)
    {
        const auto lookAndFeel = knob.makeLookAndFeel();
        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String (knob.what) + ", " + c.what);
            // No text, so the pixel in the middle shows the background alone.
            juce::Label label ({}, {});
            label.setSize (60, 20);
            label.setColour (juce::Label::backgroundColourId, background);
            label.setColour (juce::Label::outlineColourId, outline);
            label.setEditable (true);
            // The editor is opened while the label is still enabled, and the label is disabled
            // afterwards. The assertion below makes sure that the editor stayed open, as the last
            // case depends on it.
            if (c.edited)
                label.showEditor();
            label.setEnabled (c.enabled);
            ASSERT_EQ (label.isBeingEdited(), c.edited);

            const auto image = drawValueBox (*lookAndFeel, label);
            // (0, 10) lies on the left border and (30, 10) in the middle of the 60 x 20 box.
            // Blending half-transparent colours can round differently, hence the comparison for
            // closeness.
            EXPECT_TRUE (OffscreenDrawing::isClose (image.getPixelAt (0, 10), c.expectedBorder));
            EXPECT_TRUE (OffscreenDrawing::isClose (image.getPixelAt (30, 10), background));
        }
    }
}

TEST (LookAndFeelValueBoxes, DisabledTextIsHalfAsOpaque)
{
    for (const auto& knob : knobClasses)
    {
        SCOPED_TRACE (knob.what);
        const auto lookAndFeel = knob.makeLookAndFeel();
        juce::Label label ({}, "888");
        label.setSize (60, 20);
        label.setColour (juce::Label::textColourId, juce::Colours::white);
        // An opaque outline would set the highest alpha by itself, so it is made invisible and the
        // text alone is measured.
        label.setColour (juce::Label::outlineColourId, juce::Colours::transparentBlack);

        const int enabledAlpha = OffscreenDrawing::highestAlpha (drawValueBox (*lookAndFeel, label));
        label.setEnabled (false);
        const int disabledAlpha = OffscreenDrawing::highestAlpha (drawValueBox (*lookAndFeel, label));
        // The text must cover at least one pixel completely, otherwise the alpha measured for the
        // disabled label would not be half of full.
        EXPECT_EQ (enabledAlpha, 255);
        EXPECT_EQ (disabledAlpha, juce::Colours::white.withMultipliedAlpha (0.5f).getAlpha());
    }
}

TEST (LookAndFeelValueBoxes, TextBoxesGetTheFocusOutlineColour)
{
    for (const auto& knob : knobClasses)
    {
        SCOPED_TRACE (knob.what);
        const auto lookAndFeel = knob.makeLookAndFeel();
        juce::Slider slider (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::TextBoxBelow);
        // createSliderTextBox hands over a label that the caller owns, and no slider takes it
        // here, so the pointer has to delete it.
        const std::unique_ptr<juce::Label> textBox (lookAndFeel->createSliderTextBox (slider));
        ASSERT_NE (textBox, nullptr);
        // findColour alone would not do, since it falls back to the look and feel when a component
        // has no colour of its own. This check makes sure that the colour is set on the label
        // itself.
        EXPECT_TRUE (textBox->isColourSpecified (juce::TextEditor::focusedOutlineColourId));
        EXPECT_EQ (textBox->findColour (juce::TextEditor::focusedOutlineColourId), juce::Colour (0xff044859));
    }
}
