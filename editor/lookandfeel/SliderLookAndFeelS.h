#pragma once

#include "KnobStripLookAndFeel.h"

// The five small knobs: a teal knob turning over 101 frames of 100 x 100.
class SliderLookAndFeelS : public KnobStripLookAndFeel
{
public:
    SliderLookAndFeelS();
    ~SliderLookAndFeelS() override;

    static constexpr float frameSize = 100.0f;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SliderLookAndFeelS)
};
