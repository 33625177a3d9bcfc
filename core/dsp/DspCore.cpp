#include "dsp/DspCore.h"

// The members register themselves as they are built, so their declaration order is the
// registration order: the delay memory (its twelve regions, then its five offsets), the output
// shelf, the six low-passes and the DC blocker. The regions' order fixes where each lies in the
// memory.
DspCore::DspCore() = default;

void DspCore::takeDampingWords()
{
    EmulatorState& s = state();
    for (int k = 0; k < ControlStage::dampedFilterCount; ++k)
    {
        filterBank.setDamping(s.filters, k, controlStage.dampingWord(k));
    }
}

