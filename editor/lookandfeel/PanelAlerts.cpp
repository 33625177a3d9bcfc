/*
 * Colours and paints alert windows. setColours puts the field, text and edge colours on a
 * look-and-feel, and draw reads the field and edge back through the alert, so they must be set
 * before it paints. dressButtons works on a single alert and colours the buttons it holds at that
 * moment. The icon uses the namespace's own constants instead of looked-up colours.
 */
#include "PanelAlerts.h"

namespace PanelAlerts
{
    void setColours (juce::LookAndFeel& lookAndFeel)
    {
        lookAndFeel.setColour (juce::AlertWindow::backgroundColourId, juce::Colour (background));
        lookAndFeel.setColour (juce::AlertWindow::textColourId, juce::Colour (text));
        lookAndFeel.setColour (juce::AlertWindow::outlineColourId, juce::Colour (edge));
    }

    // Looks at the alert's direct children only, so it has to run after the buttons have been
    // added; one added later keeps the look's colours.
    void dressButtons (juce::AlertWindow& alert)
    {
        // Set on the buttons themselves: the window's other text buttons keep the look's colours.
        for (auto* child : alert.getChildren())
            if (auto* button = dynamic_cast<juce::TextButton*> (child))
            {
                button->setColour (juce::TextButton::buttonColourId, juce::Colour (buttonFill));
                button->setColour (juce::TextButton::buttonOnColourId, juce::Colour (buttonFillDown));
                button->setColour (juce::TextButton::textColourOffId, juce::Colour (text));
                button->setColour (juce::TextButton::textColourOnId, juce::Colour (text));
                // LookAndFeel_V4 outlines a text button with the combo box outline colour, which
                // is why that ID is set on a button.
                button->setColour (juce::ComboBox::outlineColourId, juce::Colour (edge));
            }
    }

    namespace
    {
        void drawIcon (juce::Graphics& g, juce::MessageBoxIconType type)
        {
            const bool warning = type == juce::MessageBoxIconType::WarningIcon;
            const auto area = iconArea.toFloat();
            g.setColour (juce::Colour (warning ? warningIcon : icon));
            g.fillEllipse (area);

            // Any type other than warning and info gets the question mark; draw does not call this
            // for NoIcon.
            const char* const sign = warning ? "!" : type == juce::MessageBoxIconType::InfoIcon ? "i" : "?";
            // The sign takes the field's colour, so it looks cut out of the disc.
            g.setColour (juce::Colour (background));
            g.setFont (juce::Font (area.getHeight() * 0.7f, juce::Font::bold));
            g.drawText (sign, area, juce::Justification::centred, false);
        }
    }

    void draw (juce::Graphics& g, juce::AlertWindow& alert, juce::TextLayout& textLayout, int buttonHeight)
    {
        const auto bounds = alert.getLocalBounds();
        g.fillAll (alert.findColour (juce::AlertWindow::backgroundColourId));
        g.setColour (alert.findColour (juce::AlertWindow::outlineColourId));
        g.drawRect (bounds, 1);

        // The framework keeps 80 pixels left of the text for an icon and starts the text 30 down.
        constexpr int iconRoom = 80;
        constexpr int textTop = 30;
        const bool hasIcon = alert.getAlertType() != juce::MessageBoxIconType::NoIcon;
        if (hasIcon)
            drawIcon (g, alert.getAlertType());

        // With an icon, an alert 400 wide has text from x = 80 in a width of 320; without one the
        // text gets the full 400.
        const int left = hasIcon ? iconRoom : 0;
        textLayout.draw (g, juce::Rectangle<int> (left, textTop, bounds.getWidth() - left,
                                                  bounds.getHeight() - buttonHeight - 20)
                                .toFloat());
    }
}
