/*
 * Brings the stages' signal history and the working registers in the shared state back to zero, so
 * nothing of the earlier signal carries on.
 */
#include "dsp/DspCore.h"

namespace
{
void clear(FilterBase& filter)
{
    filter.outL = filter.outR = 0.0f;
}

// Takes the concrete type because clear sees only the FilterBase part and would leave lowL and
// lowR standing.
template <typename HighPass>
void clearHighPass(HighPass& filter)
{
    clear(filter);
    filter.lowL = filter.lowR = 0.0f;
}

} // namespace

void DspCore::clearHistory(EmulatorState& s)
{
    clearHighPass(outputShelf);
    clearHighPass(dcBlocker);
    voices.clear();
    reverb.clear();
    controlStage.clearHistory();

    sampleRateReduction.clear();
    drives.clear();
    modulationDelays.clear();

    s.workL = s.workR = 0.0f;
    s.inputL = s.inputR = 0.0f;
    s.DACL = s.DACR = 0.0f;
    s.modL = s.modR = 0.0f;
    s.tremL = s.tremR = 0.0f;
    FilterBank::clear(s.filters);
}
