#include "dsp/Reverb.h"

void Reverb::clear()
{
    for (Lpf1& filter : tankLpf)
        filter.outL = filter.outR = 0.0f;
    volume = decay = blend = 0.0f;
    for (float* pair : {lastInput, lastDiffused, lastOutput})
        pair[0] = pair[1] = 0.0f;
}
