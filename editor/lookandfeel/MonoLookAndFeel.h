#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The standalone program's mono-input switch: the MONO IN caption with its lamp.
class MonoLookAndFeel : public juce::LookAndFeel_V4
{
public:
    MonoLookAndFeel();
    ~MonoLookAndFeel() override;

    void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool shouldDrawButtonAsHighlighted,
                           bool shouldDrawButtonAsDown) override;

    juce::Image imageOff;
    juce::Image imageOn;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MonoLookAndFeel)
};
