/*
 * Measures and draws button labels from one font height, so the width reported for a label matches
 * what is later painted.
 */
#include "ExportButtonLookAndFeel.h"

#include <cmath>

ExportButtonLookAndFeel::ExportButtonLookAndFeel() = default;

ExportButtonLookAndFeel::~ExportButtonLookAndFeel() = default;

void ExportButtonLookAndFeel::setFontHeight (float height)
{
    // Set this before asking for widths; it neither resizes nor repaints a button.
    fontHeight = height;
}

int ExportButtonLookAndFeel::getTextIndent() const noexcept
{
    return juce::roundToInt (fontHeight * 0.5f);
}

int ExportButtonLookAndFeel::getWidthToFit (const juce::String& text) const
{
    // Rounded up so no fraction of a pixel is lost: at height 15, a label 80.2 wide needs 81 + 2 *
    // 8 = 97.
    return static_cast<int> (std::ceil (juce::Font (fontHeight).getStringWidthFloat (text.trim()))) + 2 * getTextIndent();
}

juce::Font ExportButtonLookAndFeel::getTextButtonFont (juce::TextButton&, int)
{
    return juce::Font (fontHeight);
}

void ExportButtonLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    g.setFont (getTextButtonFont (button, button.getHeight()));
    g.setColour (button.findColour (button.getToggleState() ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId)
                     .withMultipliedAlpha (button.isEnabled() ? 1.0f : 0.5f));
    const auto indent = getTextIndent();
    // A minimum scale of 1 forbids squeezing, so a label too long for its button is cut short with
    // an ellipsis.
    g.drawFittedText (button.getButtonText().trim(), button.getLocalBounds().reduced (indent, 0), juce::Justification::centred, 1, 1.0f);
}
