/*
 * Passes a knob strip and its frame size of 100 to the base class and adds no drawing.
 */
#include "SliderLookAndFeelS.h"

#include "VetraResources.h"

SliderLookAndFeelS::SliderLookAndFeelS()
    : KnobStripLookAndFeel (juce::ImageCache::getFromMemory (VetraResources::Knob_S_grn_100, VetraResources::Knob_S_grn_100Size),
                            frameSize)
{
}

SliderLookAndFeelS::~SliderLookAndFeelS() = default;
