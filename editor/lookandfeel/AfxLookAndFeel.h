#pragma once

#include "SwitchMenuLookAndFeel.h"

// The plug-in window's own look, the default of every control without a class of its own: the
// bypass switch as a picture pair, boxed selectors, dark menus of one fixed width, and the alerts
// that open over the window in the panel's look.
class AfxLookAndFeel : public SwitchMenuLookAndFeel
{
public:
    AfxLookAndFeel();
    ~AfxLookAndFeel() override;

    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                       int buttonW, int buttonH, juce::ComboBox&) override;

    juce::AlertWindow* createAlertWindow (const juce::String& title, const juce::String& message,
                                          const juce::String& button1, const juce::String& button2,
                                          const juce::String& button3, juce::MessageBoxIconType iconType,
                                          int numButtons, juce::Component* associatedComponent) override;
    void drawAlertBox (juce::Graphics&, juce::AlertWindow&, const juce::Rectangle<int>& textArea,
                       juce::TextLayout&) override;

    static constexpr int separatorWidth = 50;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AfxLookAndFeel)
};
