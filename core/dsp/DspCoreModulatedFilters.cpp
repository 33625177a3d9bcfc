/*
 * Runs filter k for one sample; each load takes a left/right pair, so the right member must
 * directly follow the left.
 */
#include "dsp/DspCore.h"

#include "dsp/ModulatedFilterKernel.h"

void DspCore::filterTick(EmulatorState& s, int k)
{
    SvfState& f = s.filters[k];
    runModulatedFilter(f, FilterLanes(f), StereoLanes::load(&f.inL),
                       FilterControls(StereoLanes::load(&s.modL), StereoLanes::load(&s.tremL), s.rateRatio));
}
