/*
 * Paints and sizes what several look-and-feel classes have in common: switches, selector arrows
 * and text, menus, knobs and value boxes. The functions keep no state between calls and work from
 * the component and values passed in, though some also change the label they are given. For a
 * scaled selector the order matters: positionScaledSelectorText sets the label's border, bounds
 * and font, and fittedSelectorFont reads those to decide how far the font must shrink.
 */
#include "LookAndFeelDrawing.h"

#include <cmath>

namespace LookAndFeelDrawing
{
    void drawSwitchPicture (juce::Graphics& g, const juce::ToggleButton& button, const juce::Image& imageOff,
                            const juce::Image& imageOn, int designWidth, int designHeight)
    {
        // The button's width alone sets the scale, and its height is not consulted. A 64 x 32
        // picture on a button 48 wide gets scale 0.75 and is drawn 48 x 24 from the top left
        // corner.
        const float scale = (float) button.getWidth() * (1.0f / (float) designWidth);
        const juce::Image& picture = button.getToggleState() ? imageOn : imageOff;
        const int width = (int) ((float) designWidth * scale);
        const int height = (int) ((float) designHeight * scale);

        // A button squeezed to nothing has no picture to show (and the framework makes no empty images).
        if (! picture.isValid() || g.isClipEmpty() || width <= 0 || height <= 0)
            return;

        g.drawImageAt (picture.rescaled (width, height, juce::Graphics::highResamplingQuality), 0, 0);
    }

    // Strokes an open V of three points. With boxHeight 24 the centre is 12, so the line runs from
    // (arrowLeft + 3, 10) down to (arrowLeft + 10, 15) and up to (arrowLeft + 17, 10).
    void drawSelectorArrow (juce::Graphics& g, const juce::ComboBox& box, int arrowLeft, int boxHeight, float thickness)
    {
        const float a = (float) arrowLeft;
        const float c = (float) (boxHeight / 2);

        juce::Path arrow;
        arrow.startNewSubPath (a + 3.0f, c - 2.0f);
        arrow.lineTo (a + 10.0f, c + 3.0f);
        arrow.lineTo (a + 17.0f, c - 2.0f);

        g.setColour (box.findColour (juce::ComboBox::arrowColourId).withAlpha (box.isEnabled() ? 0.9f : 0.2f));
        g.strokePath (arrow, juce::PathStrokeType (thickness));
    }

    namespace
    {
        // Capped at 1, so a box higher than 24 pixels keeps the arrow and text of the design size,
        // while one 12 high gives 0.5.
        float selectorScale (int boxHeight)
        {
            return juce::jmin (1.0f, (float) boxHeight / (float) selectorDesignHeight);
        }
    }

    void drawScaledSelectorArrow (juce::Graphics& g, const juce::ComboBox& box, int width, int height,
                                  int arrowZoneFromRight, float thickness)
    {
        const float s = selectorScale (height);
        if (s >= 1.0f)
        {
            drawSelectorArrow (g, box, width - arrowZoneFromRight, height, thickness);
            return;
        }
        // The zone is measured from the right edge after scaling. For a box 100 x 12 with a zone
        // of 25, s is 0.5 and a is 87.5, so the arrow spans x from 89 to 96 and a thickness of 3
        // becomes 1.5.
        const float a = (float) width - (float) arrowZoneFromRight * s;
        const float c = (float) (height / 2);

        juce::Path arrow;
        arrow.startNewSubPath (a + 3.0f * s, c - 2.0f * s);
        arrow.lineTo (a + 10.0f * s, c + 3.0f * s);
        arrow.lineTo (a + 17.0f * s, c - 2.0f * s);

        g.setColour (box.findColour (juce::ComboBox::arrowColourId).withAlpha (box.isEnabled() ? 0.9f : 0.2f));
        g.strokePath (arrow, juce::PathStrokeType (thickness * s));
    }

    void positionScaledSelectorText (juce::ComboBox& box, juce::Label& label, const juce::Font& frameworksFont)
    {
        // A box 100 x 16 has s = 2/3: the side borders become 3, the room kept at the right 20,
        // and the label is 80 x 14 at (1, 1).
        const float s = selectorScale (box.getHeight());
        const int side = juce::roundToInt (5.0f * s);
        label.setBorderSize ({ 1, side, 1, side });
        label.setBounds (1, 1, box.getWidth() - juce::roundToInt ((float) frameworksSelectorTextRoom * s),
                         box.getHeight() - 2);
        // The framework's font for a box of the design height, scaled with the box.
        const float designFontHeight = juce::jmin (16.0f, (float) selectorDesignHeight * 0.85f);
        // The smaller font is worked out from the design height, not from frameworksFont's own
        // height, which may already follow the box and would then be scaled twice. With s = 2/3
        // the height is 16 * 2/3, about 10.7.
        label.setFont (s >= 1.0f ? frameworksFont : frameworksFont.withHeight (designFontHeight * s));
        // A minimum scale of 1 forbids squeezing the letters sideways, which leaves the font
        // height as the one thing fittedSelectorFont can reduce.
        label.setMinimumHorizontalScale (1.0f);
    }

    namespace
    {
        // As wide as the framework lays the text out in one line (drawFittedText trims it first).
        float lineWidth (const juce::Font& font, const juce::String& text)
        {
            return font.getStringWidthFloat (text.trim());
        }

        // Measures the shown text and the choices together, going into sub-menus as well. Entries
        // with ID 0, such as separators and headings, cannot be selected and so do not count.
        float widestText (const juce::Font& font, const juce::ComboBox& box, const juce::String& shown)
        {
            float widest = lineWidth (font, shown);
            if (const auto* menu = box.getRootMenu())
                for (juce::PopupMenu::MenuItemIterator item (*menu, true); item.next();)
                    if (item.getItem().itemID != 0)
                        widest = juce::jmax (widest, lineWidth (font, item.getItem().text));
            return widest;
        }
    }

    // Works out a font without storing it in the label, so each call starts again from the label's
    // own font and the shrinking does not add up over repaints. A label whose parent is not a
    // combo box gets its font back unchanged.
    juce::Font fittedSelectorFont (juce::Label& label)
    {
        const auto font = label.getFont();
        const auto* box = dynamic_cast<const juce::ComboBox*> (label.getParentComponent());
        if (box == nullptr)
            return font;

        const float room = (float) label.getBorderSize().subtractedFrom (label.getLocalBounds()).getWidth();
        const float widest = widestText (font, *box, label.getText());
        // Besides text that already fits, this catches a label with no room at all, for which no
        // font height could be worked out. It also keeps the division below away from a widest of
        // zero.
        if (widest <= room || room <= 0.0f)
            return font;

        // Widths follow the height in proportion, up to rounding inside the font: shrink on until it fits.
        auto fitted = font.withHeight (juce::jmax (font.getHeight() * room / widest, font.getHeight() * selectorFontFloor));
        // Each round takes off one per cent, and the height test ends the loop even if the text
        // never fits. The last round can land up to one per cent below the floor.
        while (fitted.getHeight() > font.getHeight() * selectorFontFloor && widestText (fitted, *box, label.getText()) > room)
            fitted = fitted.withHeight (fitted.getHeight() * 0.99f);
        return fitted;
    }

    void drawMenuBackground (juce::Graphics& g, int width, int height, juce::Colour background, juce::Colour edge)
    {
        g.fillAll (background);
        g.setColour (edge);
        g.drawRect (0, 0, width, height, 1);
    }

    // The item's text plays no part. A standard height of 20 gives separators a height of 2, and
    // without a standard height they get 10; other items then take 1.3 times the font height, so
    // 17 gives 22.
    void getFixedPopupMenuItemSize (bool isSeparator, int standardMenuItemHeight, int separatorWidth, int itemWidth,
                                    float popupFontHeight, int& idealWidth, int& idealHeight)
    {
        if (isSeparator)
        {
            idealWidth = separatorWidth;
            idealHeight = standardMenuItemHeight > 0 ? standardMenuItemHeight / 10 : 10;
            return;
        }

        idealHeight = standardMenuItemHeight > 0 ? standardMenuItemHeight : juce::roundToInt (popupFontHeight * 1.3f);
        idealWidth = itemWidth;
    }

    // Expects position from 0 to 1, which selects frames 0 to 100; a larger value would point past
    // the end of the strip. The frames are stacked from top to bottom.
    void drawKnobFrame (juce::Graphics& g, const juce::Image& knobStrip, int width, int height, float position,
                        float frameSize)
    {
        if (knobStrip.isValid())
        {
            // Widened first: 0.3f is a hair above 0.3, so it shows frame 31, as the strips were made for.
            const int frame = (int) std::ceil ((double) position * 100.0);
            // A strip 12120 pixels high has frames of 120, so position 0.5 selects frame 50, which
            // starts at row 6000.
            const int frameHeight = knobStrip.getHeight() / 101;
            // The knob is drawn as a square whose side follows the width; height serves just the
            // fallback text below.
            const int side = (int) (((float) width / frameSize) * frameSize);

            g.drawImage (knobStrip, 0, 0, side, side, 0, frame * frameHeight, knobStrip.getWidth(), frameHeight, false);
            return;
        }

        const juce::Rectangle<float> area ((float) width * 0.65f * 0.5f + 1.0f, (float) height * 0.5f,
                                           (float) width * 0.35f, (float) height * 0.5f);
        g.setColour (juce::Colour (0xffffffff));
        g.drawFittedText ("No Image", area.getSmallestIntegerContainer(), juce::Justification::centred, 1, 0.0f);
    }

    void drawValueBox (juce::Graphics& g, juce::Label& label, juce::BorderSize<int> border)
    {
        // Filled through the current colour, so a box being edited while disabled keeps this colour
        // for its border.
        g.setColour (label.findColour (juce::Label::backgroundColourId));
        g.fillAll();

        // While the label is being edited its text is left out here, since the editor shows it.
        if (! label.isBeingEdited())
        {
            const float alpha = label.isEnabled() ? 1.0f : 0.5f;
            // The font is 15 for a box 60 wide and 20 for one 80 wide, rounded to a whole height.
            const juce::Font font (std::round ((float) label.getWidth() / 60.0f * 15.0f));

            g.setColour (label.findColour (juce::Label::textColourId).withMultipliedAlpha (alpha));
            g.setFont (font);
            // Changes the label from inside its own painting. JUCE repaints a label for a new font
            // only when the font differs, so this settles instead of repainting without end.
            label.setFont (font);

            const auto textArea = border.subtractedFrom (label.getLocalBounds());
            // As many whole lines as the area holds, but at least one: 50 pixels with a font of 15
            // give 3 rows.
            const int rows = juce::jmax (1, (int) ((float) textArea.getHeight() / font.getHeight()));
            g.drawFittedText (label.getText(), textArea, label.getJustificationType(), rows,
                              label.getMinimumHorizontalScale());

            g.setColour (label.findColour (juce::Label::outlineColourId).withMultipliedAlpha (alpha));
        }
        else if (label.isEnabled())
        {
            g.setColour (label.findColour (juce::Label::outlineColourId));
        }

        g.drawRect (label.getLocalBounds().toFloat(), 1.0f);
    }

    // Hands back the pointer it was given, so the call can wrap the expression that makes the box.
    // Ownership does not change, and the pointer must not be null.
    juce::Label* withValueBoxColours (juce::Label* textBox)
    {
        // Set on the box itself: the framework hands a label's own colours on to the editor that
        // opens while a value is typed.
        textBox->setColour (juce::TextEditor::focusedOutlineColourId, juce::Colour (valueBoxFocusOutline));
        return textBox;
    }
}
