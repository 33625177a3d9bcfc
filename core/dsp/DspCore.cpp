#include "dsp/DspCore.h"

// The members register themselves as they are built, so their declaration order is the
// registration order: the twelve regions, the five offsets, the output shelf, the six low-passes
// and the DC blocker. The regions' order fixes where each lies in the memory.
DspCore::DspCore() = default;

void DspCore::takeDampingWords()
{
    EmulatorState& s = state();
    for (int k = 0; k < ControlStage::dampedFilterCount; ++k)
    {
        s.filters[k].Q = controlStage.dampingWord(k);
        chainLanes.filters[k].q = StereoLanes::both(s.filters[k].Q);
    }
}

std::uint32_t DspCore::requiredMemoryLength() const
{
    const std::uint64_t needed = 2u * static_cast<std::uint64_t>(poolTotal);
    std::uint64_t length = 1u;
    while (length <= needed)
        length <<= 1;
    return static_cast<std::uint32_t>(length);
}
