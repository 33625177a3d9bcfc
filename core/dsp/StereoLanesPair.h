#pragma once

#include "dsp/StereoLanes.h"

// Two stereo pairs processed as one value: two independent steps (each filter on its own sample,
// say) for the instructions of one. On x86-64 the first pair lies in the low lanes of an SSE
// register and the second in the high lanes; elsewhere they are two StereoLanes. As with
// StereoLanes, every lane gets exactly the single-precision arithmetic of its channel alone.
class StereoLanesPair
{
public:
    StereoLanesPair() = default;
    StereoLanesPair(StereoLanes first, StereoLanes second)
#if VETRA_STEREO_LANES_SSE2
        : lanes(_mm_movelh_ps(first.v, second.v))
#else
        : firstPair(first), secondPair(second)
#endif
    {
    }

    static StereoLanesPair both(float x) { return both(x, x); }
    // The first value in both lanes of the first pair, the second in both of the second.
    static StereoLanesPair both(float first, float second)
    {
        return StereoLanesPair(StereoLanes::both(first), StereoLanes::both(second));
    }

    // The pairs at first[0], first[1] and second[0], second[1].
    static StereoLanesPair load(const float* first, const float* second)
    {
#if VETRA_STEREO_LANES_SSE2
        const __m128 low = StereoLanes::load(first).v;
        return fromLanes(StereoLanes(_mm_loadh_pi(low, reinterpret_cast<const __m64*>(second))));
#else
        return StereoLanesPair(StereoLanes::load(first), StereoLanes::load(second));
#endif
    }

    void store(float* first, float* second) const
    {
#if VETRA_STEREO_LANES_SSE2
        lanes.store(first);
        _mm_storeh_pi(reinterpret_cast<__m64*>(second), lanes.v);
#else
        firstPair.store(first);
        secondPair.store(second);
#endif
    }

    StereoLanes first() const
    {
#if VETRA_STEREO_LANES_SSE2
        return lanes;
#else
        return firstPair;
#endif
    }

    StereoLanes second() const
    {
#if VETRA_STEREO_LANES_SSE2
        return StereoLanes(_mm_movehl_ps(lanes.v, lanes.v));
#else
        return secondPair;
#endif
    }

    friend StereoLanesPair operator+(StereoLanesPair a, StereoLanesPair b)
    {
        return each(a, b, [](StereoLanes x, StereoLanes y) { return x + y; });
    }

    friend StereoLanesPair operator-(StereoLanesPair a, StereoLanesPair b)
    {
        return each(a, b, [](StereoLanes x, StereoLanes y) { return x - y; });
    }

    friend StereoLanesPair operator*(StereoLanesPair a, StereoLanesPair b)
    {
        return each(a, b, [](StereoLanes x, StereoLanes y) { return x * y; });
    }

    friend StereoLanesPair operator/(StereoLanesPair a, StereoLanesPair b)
    {
        return each(a, b, [](StereoLanes x, StereoLanes y) { return x / y; });
    }

    friend StereoLanesPair raisedTo(StereoLanesPair a, StereoLanesPair low)
    {
        return each(a, low, [](StereoLanes x, StereoLanes y) { return raisedTo(x, y); });
    }

    friend StereoLanesPair replacedAbove(StereoLanesPair a, StereoLanesPair limit, StereoLanesPair replacement)
    {
        const auto above = [](StereoLanes x, StereoLanes l, StereoLanes r) { return replacedAbove(x, l, r); };
#if VETRA_STEREO_LANES_SSE2
        return fromLanes(above(a.lanes, limit.lanes, replacement.lanes));
#else
        return StereoLanesPair(above(a.firstPair, limit.firstPair, replacement.firstPair),
                               above(a.secondPair, limit.secondPair, replacement.secondPair));
#endif
    }

private:
    // The same operation on both pairs: on SSE one operation on all four lanes, which StereoLanes'
    // operations already are.
    template <typename Operation>
    static StereoLanesPair each(StereoLanesPair a, StereoLanesPair b, Operation operation)
    {
#if VETRA_STEREO_LANES_SSE2
        return fromLanes(operation(a.lanes, b.lanes));
#else
        return StereoLanesPair(operation(a.firstPair, b.firstPair), operation(a.secondPair, b.secondPair));
#endif
    }

#if VETRA_STEREO_LANES_SSE2
    static StereoLanesPair fromLanes(StereoLanes all)
    {
        StereoLanesPair p;
        p.lanes = all;
        return p;
    }
    StereoLanes lanes; // all four lanes
#else
    StereoLanes firstPair, secondPair;
#endif
};
