/*
 * Checks where the window puts its controls and how it keeps its size. The design table holds
 * bounds for the 704 x 512 window; at other sizes the layout goes by one factor, the width divided
 * by 704. Tests reach a size either by storing it in the processor before opening or through
 * setBoundsConstrained(), which applies the limits and the ratio, and the processor keeps the
 * result for the next window. The remaining tests look at the tempo display's surroundings and at
 * whether the selectors' texts fit.
 */
#include "EditorTestSupport.h"
#include "core/processor/ProcessorTestSupport.h"
#include "state/EditorSize.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace EditorTest;

namespace
{
// One control and its place in the design window. The control is given as a function rather than a
// reference because the table is built before any editor exists.
struct DesignCase
{
    const char* what;
    juce::Component& (*control) (GenericEditor&);
    juce::Rectangle<int> bounds;
};

// Expands to a lambda without captures, which converts to the plain function pointer in
// DesignCase. The argument has to be a member of GenericEditor that is a juce::Component.
#define VETRA_CONTROL(name) [] (GenericEditor& e) -> juce::Component& { return e.name; }

const DesignCase designCases[] = {
    { "preset selector", VETRA_CONTROL (presetCombo), { 256, 20, 256, 24 } },
    { "previous", VETRA_CONTROL (previousButton), { 192, 16, 32, 32 } },
    { "next", VETRA_CONTROL (nextButton), { 224, 16, 32, 32 } },
    { "save", VETRA_CONTROL (saveButton), { 512, 16, 32, 32 } },
    { "changed mark", VETRA_CONTROL (changedMarker), { 539, 0, 40, 40 } },
    { "logo", VETRA_CONTROL (logoButton), { 576, 16, 96, 32 } },
    { "detune lamp", VETRA_CONTROL (detuneLed), { 344, 75, 16, 16 } },
    { "RV-FILTER", VETRA_CONTROL (rvlpfKnob), { 46, 94, 100, 142 } },
    { "RV-DECAY", VETRA_CONTROL (dkKnob), { 164, 84, 120, 152 } },
    { "DETUNE VALUE", VETRA_CONTROL (detuneKnob), { 302, 94, 100, 142 } },
    { "X-MIX", VETRA_CONTROL (mixKnob), { 420, 84, 120, 152 } },
    { "BOOST", VETRA_CONTROL (volKnob), { 558, 94, 100, 142 } },
    { "mix lock", VETRA_CONTROL (mixLockToggle), { 430, 212, 16, 16 } },
    { "detune switch", VETRA_CONTROL (detuneToggle), { 320, 252, 64, 32 } },
    { "algorithm", VETRA_CONTROL (algoCombo), { 112, 256, 164, 24 } },
    { "clock source", VETRA_CONTROL (clockCombo), { 470, 256, 76, 24 } },
    { "beat", VETRA_CONTROL (beatCombo), { 588, 256, 70, 24 } },
    { "FREQ", VETRA_CONTROL (freqKnob), { 36, 300, 120, 152 } },
    { "RESO", VETRA_CONTROL (resoKnob), { 174, 310, 100, 142 } },
    { "DEPTH", VETRA_CONTROL (depthKnob), { 292, 300, 120, 152 } },
    { "TIME", VETRA_CONTROL (timeKnob), { 430, 310, 100, 142 } },
    { "STEREO", VETRA_CONTROL (stereoKnob), { 548, 300, 120, 152 } },
    { "left oscillator lamp", VETRA_CONTROL (lfoLed1), { 560, 420, 16, 16 } },
    { "right oscillator lamp", VETRA_CONTROL (lfoLed2), { 640, 420, 16, 16 } },
    { "time scale", VETRA_CONTROL (scaleCombo), { 480, 464, 96, 24 } },
    { "bypass", VETRA_CONTROL (bypassToggle), { 64, 460, 64, 32 } },
    { "randomise", VETRA_CONTROL (randomizeButton), { 144, 460, 32, 32 } },
    { "configuration", VETRA_CONTROL (configButton), { 192, 460, 64, 32 } },
    { "reset oscillators", VETRA_CONTROL (resetLfoButton), { 320, 460, 64, 32 } },
    { "tap", VETRA_CONTROL (tapButton), { 576, 460, 64, 32 } },
};

// Gives tests a way to loop over the knobs. The index must lie between 0 and knobCount - 1; the
// pointers are collected anew on each call, as they belong to the editor passed in.
juce::Slider& knobAt (GenericEditor& e, int i)
{
    juce::Slider* knobs[] = { &e.rvlpfKnob, &e.dkKnob,   &e.detuneKnob, &e.mixKnob,  &e.volKnob,
                              &e.freqKnob,  &e.resoKnob, &e.depthKnob,  &e.timeKnob, &e.stereoKnob };
    return *knobs[i];
}
// Must equal the number of pointers in knobAt: a larger value would make the loops read past its
// array.
constexpr int knobCount = 10;
} // namespace

TEST (EditorLayout, EveryControlOnItsDesignRectangleAtTheDesignSize)
{
    OpenEditor open;
    ASSERT_NE (open.editor, nullptr);
    auto& editor = *open.editor;
    EXPECT_EQ (editor.getWidth(), 704);
    EXPECT_EQ (editor.getHeight(), 512);
    EXPECT_FLOAT_EQ (editor.scale, 1.0f);
    for (const auto& c : designCases)
        EXPECT_EQ (c.control (editor).getBounds(), c.bounds) << c.what;
    // The slider's text box is not part of its bounds as a component, so it needs its own check.
    for (int i = 0; i < knobCount; ++i)
    {
        EXPECT_EQ (knobAt (editor, i).getTextBoxWidth(), 60) << i;
        EXPECT_EQ (knobAt (editor, i).getTextBoxHeight(), 20) << i;
    }
    EXPECT_EQ (editor.textBoxWidth, 60);
    EXPECT_EQ (editor.textBoxHeight, 20);
}

// The factor is 469 / 704 = 0.6661932. For the preset selector, x and width are both 256, or
// 170.55 after scaling, and both become 171. Scaling the edges instead would put the right one at
// 341 and leave a width of 170.
TEST (EditorLayout, TheMinimumWindowRoundsEachCoordinateOnItsOwn)
{
    struct Case
    {
        const char* what;
        bool stored; // opened at the stored minimum, or resized to it while open
    };
    for (const Case c : { Case { "opened at the minimum", true }, Case { "resized to the minimum", false } })
    {
        AfxProcessor processor;
        if (c.stored)
        {
            // Has to be set before the window is created, which reads its opening size from here.
            processor.editorWidth = 469;
            processor.editorHeight = 341;
        }
        std::unique_ptr<GenericEditor> editor (dynamic_cast<GenericEditor*> (processor.createEditorIfNeeded()));
        ASSERT_NE (editor, nullptr);
        if (! c.stored)
            editor->setBoundsConstrained (editor->getBounds().withSize (469, 341));

        EXPECT_EQ (editor->getBounds().getWidth(), 469) << c.what;
        EXPECT_EQ (editor->getBounds().getHeight(), 341) << c.what;
        EXPECT_FLOAT_EQ (editor->scale, 0.6661932f) << c.what;
        EXPECT_EQ (editor->presetCombo.getBounds(), juce::Rectangle<int> (171, 13, 171, 16)) << c.what;
        EXPECT_EQ (editor->changedMarker.getBounds(), juce::Rectangle<int> (359, 0, 26, 26)) << c.what;
        for (int i = 0; i < knobCount; ++i)
        {
            // 60 x 0.6661932 is 39.97 and becomes 40; 20 gives 13.32 and becomes 13.
            EXPECT_EQ (knobAt (*editor, i).getTextBoxWidth(), 40) << c.what << " knob " << i;
            EXPECT_EQ (knobAt (*editor, i).getTextBoxHeight(), 13) << c.what << " knob " << i;
        }
        // Closes the window while its processor is still alive.
        editor.reset();
    }
}

TEST (EditorLayout, ScaledRoundsHalvesAwayFromZero)
{
    OpenEditor open;
    auto& editor = *open.editor;
    struct Case
    {
        float scale, k;
        int expected;
    };
    // The halves tell this rounding from others: 0.5 x 5 = 2.5 becomes 3, where rounding to even
    // would give 2, and 0.5 x -3 = -1.5 becomes -2, where adding a half and rounding down would
    // give -1.
    const Case cases[] = {
        { 1.0f, 256.0f, 256 }, { 0.5f, 3.0f, 2 }, { 0.5f, 5.0f, 3 }, { 0.5f, -3.0f, -2 },
        { 0.6661932f, 20.0f, 13 }, { 0.6661932f, 60.0f, 40 }, { 0.6661932f, 539.0f, 359 }, { 0.6661932f, 24.0f, 16 },
    };
    for (const auto& c : cases)
    {
        // Sets the factor alone, without resizing the window, so the function is tested apart from
        // the layout.
        editor.scale = c.scale;
        EXPECT_EQ (editor.scaled (c.k), c.expected) << c.scale << " x " << c.k;
        // The same values through an int argument; each k in the table is a whole number, so the
        // cast loses nothing.
        EXPECT_EQ (editor.scaled ((int) c.k), c.expected) << c.scale << " x " << c.k;
    }
}

TEST (EditorLayout, ResizingKeepsTheRatioAndTheLimitsAndStoresTheSize)
{
    struct Case
    {
        const char* what;
        int width, height;
        int expectedWidth, expectedHeight;
    };
    // An expected size of -1 means that no exact result is demanded, only one that isWindowSize
    // accepts. The heights follow from the widths: 600 x 512 / 704 = 436.4, kept as 436, and 469
    // gives 341.
    const Case cases[] = {
        { "a size of the window", 600, 436, 600, 436 },
        { "the minimum", 469, 341, 469, 341 },
        { "far beyond the design", 4000, 4000, 704, 512 },
        { "far below the minimum", 10, 10, 469, 341 },
        { "wider than the ratio", 700, 341, -1, -1 },
        { "taller than the ratio", 469, 512, -1, -1 },
        { "negative", -5, 0, 469, 341 },
    };
    for (const auto& c : cases)
    {
        // Each case gets a new processor and window, so a size stored by the case before cannot
        // carry over.
        OpenEditor open;
        auto& editor = *open.editor;
        editor.setBoundsConstrained (editor.getBounds().withSize (c.width, c.height));
        const int width = editor.getWidth(), height = editor.getHeight();
        EXPECT_TRUE (EditorSize::isWindowSize (width, height)) << c.what << ": " << width << " x " << height;
        if (c.expectedWidth > 0)
        {
            EXPECT_EQ (width, c.expectedWidth) << c.what;
            EXPECT_EQ (height, c.expectedHeight) << c.what;
        }
        // The processor stores the size after the limits were applied, not the one asked for.
        EXPECT_EQ (open.processor.editorWidth, width) << c.what;
        EXPECT_EQ (open.processor.editorHeight, height) << c.what;
        EXPECT_FLOAT_EQ (editor.scale, (float) width / 704.0f) << c.what;
    }
}

TEST (EditorLayout, AStoredSizeReopens)
{
    AfxProcessor processor;
    {
        // The inner block closes the first window, so the size can reach the second only through
        // the processor. 550 x 512 / 704 is exactly 400, so the ratio changes nothing.
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
        editor->setBoundsConstrained (editor->getBounds().withSize (550, 400));
    }
    EXPECT_EQ (processor.editorWidth, 550);
    EXPECT_EQ (processor.editorHeight, 400);

    std::unique_ptr<juce::AudioProcessorEditor> reopened (processor.createEditorIfNeeded());
    EXPECT_EQ (reopened->getWidth(), 550);
    EXPECT_EQ (reopened->getHeight(), 400);
}

TEST (EditorLayout, TheMonoInputSwitchShowsInTheStandaloneProgramOnly)
{
    {
        // As a plug-in the switch gets empty bounds. This window closes before ScopedStandalone
        // takes effect for the second one.
        OpenEditor plugIn;
        EXPECT_TRUE (plugIn.editor->monoInToggle.getBounds().isEmpty());
    }
    const ScopedStandalone standalone;
    OpenEditor program;
    EXPECT_EQ (program.editor->monoInToggle.getBounds(), juce::Rectangle<int> (480, 53, 64, 16));
}

TEST (EditorLayout, TheTempoDisplayHasAPlaceNearTheClockControls)
{
    for (const int width : { 704, 469 })
    {
        OpenEditor open;
        auto& editor = *open.editor;
        // Multiplying before dividing keeps the integer height right: 512 x 469 / 704 = 341, while
        // 469 / 704 on its own would be 0.
        editor.setBoundsConstrained (editor.getBounds().withSize (width, 512 * width / 704));
        const auto tempo = editor.tempoLabel.getBounds();
        EXPECT_FALSE (tempo.isEmpty()) << width;
        EXPECT_TRUE (editor.getLocalBounds().contains (tempo)) << width;
        for (auto* other : editor.getChildren())
        {
            // Hidden children and those with empty bounds, such as the mono switch in a plug-in,
            // take no room and are passed over.
            const bool shown = other != &editor.tempoLabel && other->isVisible() && ! other->getBounds().isEmpty();
            EXPECT_FALSE (shown && other->getBounds().intersects (tempo)) << width << ": " << other->getName();
        }
    }
}

TEST (EditorLayout, TheTempoDisplayCoversNothingThePanelShows)
{
    OpenEditor open;
    auto& editor = *open.editor;
    const auto tempo = editor.tempoLabel.getBounds();
    const auto tap = editor.tapButton.getBounds();
    EXPECT_EQ (tempo.getCentreX(), tap.getCentreX()) << "under the TAP button";
    EXPECT_GE (tempo.getY(), tap.getBottom());

    // The field and its caption to the left of it lie where the panel is plain: no caption, field
    // or edge of the picture is hidden under them.
    const auto& panel = editor.backgroundImage;
    ASSERT_TRUE (panel.isValid());
    // The caption reaches into the 52 pixels left of the field. Window coordinates are used
    // directly on the picture, which works because the window is open at its design size.
    const auto area = tempo.withLeft (tempo.getX() - 52);
    const auto first = panel.getPixelAt (area.getX(), area.getY());
    // The largest difference of a colour channel from the area's first pixel, not from the
    // neighbouring one, so a slow gradient adds up and is found too.
    int largestStep = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto pixel = panel.getPixelAt (x, y);
            largestStep = juce::jmax (largestStep, std::abs (pixel.getRed() - first.getRed()),
                                      std::abs (pixel.getGreen() - first.getGreen()),
                                      std::abs (pixel.getBlue() - first.getBlue()));
        }
    EXPECT_LE (largestStep, 8) << "the shared panel picture stays as it was decoded, too";
}

TEST (EditorLayout, TheAlgorithmSelectorListsTheNamesReadAtOpening)
{
    OpenEditor open;
    auto& combo = open.editor->algoCombo;
    const auto& names = open.processor.manager.algorithmTable.getAlgorithmNames();
    ASSERT_EQ (combo.getNumItems(), 22);
    for (int i = 0; i < combo.getNumItems(); ++i)
    {
        // Ids start at 1 because a juce::ComboBox uses 0 for nothing selected.
        EXPECT_EQ (combo.getItemId (i), i + 1);
        EXPECT_EQ (combo.getItemText (i), names[i]);
    }
    EXPECT_EQ (open.processor.algorithmChoices.copy(), names);
}

TEST (EditorLayout, EverySelectorsChoicesShowWholeAndUnsqueezedAtEverySize)
{
    // The matching heights are 512, 436 and 341: the design size, one between and the minimum.
    for (const int width : { 704, 600, 469 })
    {
        OpenEditor open;
        auto& editor = *open.editor;
        editor.setBoundsConstrained (editor.getBounds().withSize (width, 512 * width / 704));
        for (auto* combo : { &editor.algoCombo, &editor.clockCombo, &editor.beatCombo, &editor.scaleCombo,
                             &editor.presetCombo })
        {
            // The selected text is shown by the selector's label, which the look-and-feel places.
            juce::Label* label = nullptr;
            for (auto* child : combo->getChildren())
                if (auto* l = dynamic_cast<juce::Label*> (child))
                    label = l;
            ASSERT_NE (label, nullptr);
            const auto textArea = label->getBorderSize().subtractedFrom (label->getLocalBounds()).toFloat();
            // An empty selector would skip the loop below and pass without a check.
            ASSERT_GT (combo->getNumItems(), 0);
            for (int i = 0; i < combo->getNumItems(); ++i)
            {
                const auto text = combo->getItemText (i);
                // Selecting puts the text into the label, so its font and justification are those
                // of this item. Without a notification no preset is loaded and no parameter
                // changes.
                combo->setSelectedItemIndex (i, juce::dontSendNotification);
                const auto font = label->getLookAndFeel().getLabelFont (*label);
                EXPECT_GE (font.getHeight(), 8.0f) << width << ": \"" << text << "\" legible";

                // Laid out as the label draws it: every letter there, none narrowed.
                juce::GlyphArrangement fitted;
                // Allows a single line and the label's own minimum scale, so a text that is too
                // long is first squeezed and then cut.
                fitted.addFittedText (font, text, textArea.getX(), textArea.getY(), textArea.getWidth(),
                                      textArea.getHeight(), label->getJustificationType(), 1,
                                      label->getMinimumHorizontalScale());
                juce::GlyphArrangement natural;
                // The same text on a line without limits, as the measure. It is trimmed so that
                // spaces at the ends do not upset the glyph count.
                natural.addLineOfText (font, text.trim(), 0.0f, 0.0f);
                ASSERT_EQ (fitted.getNumGlyphs(), natural.getNumGlyphs()) << width << ": \"" << text << "\" cut short";
                const int last = natural.getNumGlyphs() - 1;
                // Width from the first glyph's left edge to the last one's right edge, fitted
                // against natural: 1 means unsqueezed, 0.9 would mean narrowed by a tenth.
                const float scale = (fitted.getGlyph (last).getRight() - fitted.getGlyph (0).getLeft())
                                    / (natural.getGlyph (last).getRight() - natural.getGlyph (0).getLeft());
                EXPECT_FLOAT_EQ (scale, 1.0f) << width << ": \"" << text << "\" in a selector " << combo->getWidth()
                                              << " wide";
            }
        }
    }
}
