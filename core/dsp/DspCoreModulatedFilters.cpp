#include "dsp/DspCore.h"

namespace
{
// A cut-off above 1 is held at the largest float below 1 (exactly 1 is kept as it is).
constexpr float largestCutoff = 0.99999994f;
constexpr float modulationScale = 1.66f;
constexpr int passesPerSample = 4;

// One channel of a state-variable filter run four times on the same input; low and band carry the
// state in and out, high and notch are this sample's taps. Returns the channel's mixed output.
float runChannel(const SvfState& f, float x, float mod, float trem, float rateRatio, float& low, float& band,
                 float& high, float& notch)
{
    float cutoff = (mod * f.SCALE * modulationScale + f.BIAS) * 0.5f;
    if (cutoff < 0.0f)
        cutoff = 0.0f;
    else if (cutoff > 1.0f)
        cutoff = largestCutoff;
    const float g = cutoff * cutoff / rateRatio;

    float l = low;
    float b = band;
    float h = 0.0f;
    float thirdHigh = 0.0f;
    for (int pass = 0; pass < passesPerSample; ++pass)
    {
        l = l + g * b;
        h = x - f.Q * b - l;
        b = b + g * h;
        if (pass == 2)
            thirdHigh = h;
    }
    low = l;
    band = b;
    high = h;
    // The pedal's notch pairs the third pass's high-pass with the fourth pass's low-pass.
    notch = thirdHigh + l;

    const float wet = f.MIX_LPF * l + f.MIX_HPF * h + f.MIX_BPF * b + f.MIX_APF * notch
                      + f.MIX_TREMOLO * (1.0f - trem * trem) * x;
    return f.BLEND * wet + (1.0f - f.BLEND) * x;
}
} // namespace

void DspCore::filterTick(EmulatorState& s, int k)
{
    SvfState& f = s.filters[k];
    f.outL = runChannel(f, f.inL, s.modL, s.tremL, s.rateRatio, f.lowL, f.bandL, f.highL, f.notchL);
    f.outR = runChannel(f, f.inR, s.modR, s.tremR, s.rateRatio, f.lowR, f.bandR, f.highR, f.notchR);
}
