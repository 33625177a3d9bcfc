#pragma once

#include "KnobStripLookAndFeel.h"

// The five large knobs: a white knob turning over 101 frames of 120 x 120.
class SliderLookAndFeelM : public KnobStripLookAndFeel
{
public:
    SliderLookAndFeelM();
    ~SliderLookAndFeelM() override;

    static constexpr float frameSize = 120.0f;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SliderLookAndFeelM)
};
