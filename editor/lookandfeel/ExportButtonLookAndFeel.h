#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The export window's four text buttons: the framework's buttons with a label on one line in a
// font the window sets for its size, so a label is never broken onto a second line or squeezed.
class ExportButtonLookAndFeel : public juce::LookAndFeel_V4
{
public:
    ExportButtonLookAndFeel();
    ~ExportButtonLookAndFeel() override;

    void setFontHeight (float height);
    float getFontHeight() const noexcept { return fontHeight; }

    // The room left and right of a label.
    int getTextIndent() const noexcept;
    // The narrowest button that shows `text` whole on one line.
    int getWidthToFit (const juce::String& text) const;

    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool isHighlighted, bool isDown) override;

private:
    float fontHeight = 15.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ExportButtonLookAndFeel)
};
