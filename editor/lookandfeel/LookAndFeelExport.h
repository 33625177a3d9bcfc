/*
 * Declares a look-and-feel that replaces the framework's menu background, menu item size, selector
 * arrow and selector menu options. Selector text placement and fonts are not overridden, so they
 * stay as LookAndFeel_V4 has them.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The export window's 33 slot selectors: bare-arrow selectors with wide grey menus.
class LookAndFeelExport : public juce::LookAndFeel_V4
{
public:
    LookAndFeelExport();
    ~LookAndFeelExport() override;

    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    void getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                    int& idealWidth, int& idealHeight) override;

    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                       int buttonW, int buttonH, juce::ComboBox&) override;
    juce::PopupMenu::Options getOptionsForComboBoxPopupMenu (juce::ComboBox&, juce::Label&) override;

    // Separators and items share one width, and getIdealPopupMenuItemSize returns these values
    // whatever the text is.
    static constexpr int separatorWidth = 260;
    static constexpr int itemWidth = 260;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LookAndFeelExport)
};
