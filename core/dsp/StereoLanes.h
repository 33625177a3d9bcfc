#pragma once

#include <cstdint>
#include <cstring>

#if (defined(__SSE2__) || defined(_M_X64)) && !defined(VETRA_PORTABLE_ENGINE)
#include <emmintrin.h>
#define VETRA_STEREO_LANES_SSE2 1
#else
#define VETRA_STEREO_LANES_SSE2 0
#endif

// A left/right pair that the engine processes as one value. Every operation works on each channel
// exactly as the single-precision operation on that channel alone would, so processing both
// channels at once gives the same bits as processing them one after the other. On x86-64 the pair
// lives in the two low lanes of an SSE register (the base instruction set, no wider one); the
// upper lanes carry whatever is cheapest (a copy of a constant, 0 after a load) and never reach
// the pair. Elsewhere it is two plain floats.
class StereoLanes
{
public:
    StereoLanes() = default;
    StereoLanes(float left, float right) : v(make(left, right)) {}

    static StereoLanes both(float x)
    {
#if VETRA_STEREO_LANES_SSE2
        return StereoLanes(_mm_set1_ps(x));
#else
        return StereoLanes(x, x);
#endif
    }

    // The pair at p[0], p[1] (one interleaved stereo position of the engine memory).
    static StereoLanes load(const float* p)
    {
#if VETRA_STEREO_LANES_SSE2
        return StereoLanes(_mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p))));
#else
        return StereoLanes(p[0], p[1]);
#endif
    }

    // The left sample at *left and the right one at *right.
    static StereoLanes gather(const float* left, const float* right)
    {
#if VETRA_STEREO_LANES_SSE2
        return StereoLanes(_mm_unpacklo_ps(_mm_load_ss(left), _mm_load_ss(right)));
#else
        return StereoLanes(*left, *right);
#endif
    }

    void store(float* p) const
    {
#if VETRA_STEREO_LANES_SSE2
        _mm_storel_epi64(reinterpret_cast<__m128i*>(p), _mm_castps_si128(v));
#else
        p[0] = v.l;
        p[1] = v.r;
#endif
    }

    void store(float& left, float& right) const
    {
        left = this->left();
        right = this->right();
    }

    float left() const
    {
#if VETRA_STEREO_LANES_SSE2
        return _mm_cvtss_f32(v);
#else
        return v.l;
#endif
    }

    float right() const
    {
#if VETRA_STEREO_LANES_SSE2
        return _mm_cvtss_f32(_mm_shuffle_ps(v, v, _MM_SHUFFLE(1, 1, 1, 1)));
#else
        return v.r;
#endif
    }

#if VETRA_STEREO_LANES_SSE2
    friend StereoLanes operator+(StereoLanes a, StereoLanes b) { return StereoLanes(_mm_add_ps(a.v, b.v)); }
    friend StereoLanes operator-(StereoLanes a, StereoLanes b) { return StereoLanes(_mm_sub_ps(a.v, b.v)); }
    friend StereoLanes operator*(StereoLanes a, StereoLanes b) { return StereoLanes(_mm_mul_ps(a.v, b.v)); }
    friend StereoLanes operator/(StereoLanes a, StereoLanes b) { return StereoLanes(_mm_div_ps(a.v, b.v)); }

    friend StereoLanes sqrt(StereoLanes a) { return StereoLanes(_mm_sqrt_ps(a.v)); }

    // |a|: the sign bit cleared, as std::fabs does.
    friend StereoLanes abs(StereoLanes a) { return StereoLanes(_mm_andnot_ps(signBits(), a.v)); }

    // -a where negative is below 0 (a -0 or a non-number is not), a elsewhere.
    friend StereoLanes negatedWhereNegative(StereoLanes a, StereoLanes negative)
    {
        const __m128 below = _mm_cmplt_ps(negative.v, _mm_setzero_ps());
        return StereoLanes(_mm_xor_ps(a.v, _mm_and_ps(below, signBits())));
    }

    // low where a is below it, a elsewhere (a non-number stays).
    friend StereoLanes raisedTo(StereoLanes a, StereoLanes low) { return StereoLanes(_mm_max_ps(low.v, a.v)); }

    // high where a is above it, a elsewhere (a non-number stays).
    friend StereoLanes loweredTo(StereoLanes a, StereoLanes high) { return StereoLanes(_mm_min_ps(high.v, a.v)); }

    // replacement where a is above limit, a elsewhere.
    friend StereoLanes replacedAbove(StereoLanes a, StereoLanes limit, StereoLanes replacement)
    {
        const __m128 above = _mm_cmpgt_ps(a.v, limit.v);
        return StereoLanes(_mm_or_ps(_mm_andnot_ps(above, a.v), _mm_and_ps(above, replacement.v)));
    }
#else
    friend StereoLanes operator+(StereoLanes a, StereoLanes b) { return {a.v.l + b.v.l, a.v.r + b.v.r}; }
    friend StereoLanes operator-(StereoLanes a, StereoLanes b) { return {a.v.l - b.v.l, a.v.r - b.v.r}; }
    friend StereoLanes operator*(StereoLanes a, StereoLanes b) { return {a.v.l * b.v.l, a.v.r * b.v.r}; }
    friend StereoLanes operator/(StereoLanes a, StereoLanes b) { return {a.v.l / b.v.l, a.v.r / b.v.r}; }

    friend StereoLanes sqrt(StereoLanes a) { return {squareRoot(a.v.l), squareRoot(a.v.r)}; }
    friend StereoLanes abs(StereoLanes a) { return {clearSign(a.v.l), clearSign(a.v.r)}; }

    friend StereoLanes negatedWhereNegative(StereoLanes a, StereoLanes negative)
    {
        return {negative.v.l < 0.0f ? -a.v.l : a.v.l, negative.v.r < 0.0f ? -a.v.r : a.v.r};
    }

    friend StereoLanes raisedTo(StereoLanes a, StereoLanes low)
    {
        return {low.v.l > a.v.l ? low.v.l : a.v.l, low.v.r > a.v.r ? low.v.r : a.v.r};
    }

    friend StereoLanes loweredTo(StereoLanes a, StereoLanes high)
    {
        return {high.v.l < a.v.l ? high.v.l : a.v.l, high.v.r < a.v.r ? high.v.r : a.v.r};
    }

    friend StereoLanes replacedAbove(StereoLanes a, StereoLanes limit, StereoLanes replacement)
    {
        return {a.v.l > limit.v.l ? replacement.v.l : a.v.l, a.v.r > limit.v.r ? replacement.v.r : a.v.r};
    }
#endif

    StereoLanes& operator+=(StereoLanes b) { return *this = *this + b; }
    StereoLanes& operator*=(StereoLanes b) { return *this = *this * b; }

private:
    friend class StereoLanesPair;
#if VETRA_STEREO_LANES_SSE2
    using Register = __m128;
    explicit StereoLanes(__m128 lanes) : v(lanes) {}
    static __m128 make(float left, float right) { return _mm_setr_ps(left, right, 0.0f, 0.0f); }
    static __m128 signBits() { return _mm_set1_ps(-0.0f); }
#else
    struct Register
    {
        float l, r;
    };
    static Register make(float left, float right) { return {left, right}; }
    static float squareRoot(float x);
    static float clearSign(float x)
    {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &x, sizeof bits);
        bits &= 0x7fffffffu;
        std::memcpy(&x, &bits, sizeof bits);
        return x;
    }
#endif

    Register v {};
};

#if !VETRA_STEREO_LANES_SSE2
#include <cmath>
inline float StereoLanes::squareRoot(float x)
{
    return std::sqrt(x);
}
#endif
