#pragma once

#include "dsp/AlgoData.h"
#include "dsp/ForceInline.h"
#include "dsp/StereoLanes.h"

// One drive: the signed root of its input, scaled by its volume and blended with the input.
class Drive
{
public:
    // The drives' curve: sign(x) * |x|^(3/4). Two square roots instead of a power function keep
    // it cheap and give exact results for powers of two.
    static float signedRoot(float x);
    // The same on both channels.
    static StereoLanes signedRoot(StereoLanes x) { return negatedWhereNegative(sqrt(sqrt(abs(x * x * x))), x); }

    void prepare(float blendWord, float volumeWord)
    {
        blend = StereoLanes::both(blendWord);
        volume = StereoLanes::both(volumeWord);
        dry = StereoLanes::both(1.0f - blendWord);
    }

    VETRA_FORCE_INLINE StereoLanes process(StereoLanes x) const { return blend * (volume * signedRoot(x)) + dry * x; }

private:
    StereoLanes blend = StereoLanes::both(0.0f);
    StereoLanes volume = StereoLanes::both(0.0f);
    StereoLanes dry = StereoLanes::both(1.0f);
};

// The two drives: the first before the reverb, the second after the last filters. The second's
// output is kept for a test to look at; the first's is the reverb's input, which the reverb keeps.
class Drives
{
public:
    void prepare(const AlgoValues& a)
    {
        firstDrive.prepare(a.DRIVE1_BLEND, a.DRIVE1_VOL);
        secondDrive.prepare(a.DRIVE2_BLEND, a.DRIVE2_VOL);
    }

    void clear() { lastSecond[0] = lastSecond[1] = 0.0f; }

    VETRA_FORCE_INLINE StereoLanes first(StereoLanes x) const { return firstDrive.process(x); }
    VETRA_FORCE_INLINE StereoLanes second(StereoLanes x)
    {
        const StereoLanes driven = secondDrive.process(x);
        driven.store(lastSecond);
        return driven;
    }

    // What a test may look at: the second drive's last output.
    struct Probe
    {
        const float* secondOutput;
    };
    Probe probe() const { return {lastSecond}; }

private:
    Drive firstDrive;
    Drive secondDrive;
    float lastSecond[2] {};
};
