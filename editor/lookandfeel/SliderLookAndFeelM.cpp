/*
 * Passes a knob strip and its frame size of 120 to the base class and adds no drawing.
 */
#include "SliderLookAndFeelM.h"

#include "VetraResources.h"

SliderLookAndFeelM::SliderLookAndFeelM()
    : KnobStripLookAndFeel (juce::ImageCache::getFromMemory (VetraResources::Knob_wht_120, VetraResources::Knob_wht_120Size),
                            frameSize)
{
}

SliderLookAndFeelM::~SliderLookAndFeelM() = default;
