/*
 * Checks the two-lane and four-lane float types against plain scalar arithmetic. The arithmetic
 * and limit tests take ordered pairs from one table of awkward values, compute an expected result
 * per channel with ordinary float operations and compare it lane by lane through shared helpers.
 * The load and store tests use small arrays of distinct numbers, so a value from the wrong place
 * shows. The last test checks the conversion of a delay to whole samples, including input that
 * yields zero.
 */
#include "dsp/MemoryPairs.h"
#include "dsp/StereoLanes.h"
#include "dsp/StereoLanesPair.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

// The engine processes left and right as one value; every lane must give exactly the bits of the
// single-precision operation on that channel alone, signed zeros and non-numbers included.
namespace
{
// Floats are compared as integers because == calls 0.0 and -0.0 equal and a non-number unequal
// even to itself; copying the bytes reads the pattern without an aliasing violation.
std::uint32_t bits(float x)
{
    std::uint32_t b = 0;
    std::memcpy(&b, &x, sizeof b);
    return b;
}

constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();
constexpr float infinity = std::numeric_limits<float>::infinity();
// The smallest positive subnormal: a lane that flushed it to zero where the scalar operation keeps
// it would differ in its bits.
constexpr float tiny = std::numeric_limits<float>::denorm_min();

// 0.99999994 and 1.0000001 are the floats next to 1 on either side, so a limit at 1 is tried just
// below, at and just above it.
const float values[] = {0.0f, -0.0f, 1.0f, -1.0f, 0.1f, -3.75f, 0.99999994f, 1.0000001f, 1e30f, -1e-30f,
                        tiny, -tiny, infinity, -infinity, notANumber, 0.5f, -0.5f};

using L = StereoLanes;

// a and b take no part in the comparison; they only tell the failure message which inputs were in
// use.
void expectLanes(L lanes, float left, float right, const char* what, float a, float b)
{
    EXPECT_EQ(bits(lanes.left()), bits(left)) << what << " left, " << a << ", " << b;
    EXPECT_EQ(bits(lanes.right()), bits(right)) << what << " right, " << a << ", " << b;
}
} // namespace

TEST(StereoLanes, ArithmeticIsThatOfEachChannelAlone)
{
    for (float a : values)
    {
        for (float b : values)
        {
            // y holds x's values swapped, so one pass tries both operand orders, and exchanged
            // lanes show up in the difference and the quotient.
            const L x(a, b);
            const L y(b, a);
            expectLanes(x + y, a + b, b + a, "sum", a, b);
            expectLanes(x - y, a - b, b - a, "difference", a, b);
            expectLanes(x * y, a * b, b * a, "product", a, b);
            expectLanes(x / y, a / b, b / a, "quotient", a, b);
            expectLanes(sqrt(x), std::sqrt(a), std::sqrt(b), "square root", a, b);
            expectLanes(abs(x), std::fabs(a), std::fabs(b), "magnitude", a, b);
            // The sign test is a comparison with zero, not a look at the sign bit: with b = -0.0
            // the left lane keeps a unchanged, as it does when b is not a number.
            expectLanes(negatedWhereNegative(x, y), b < 0.0f ? -a : a, a < 0.0f ? -b : b, "sign", a, b);
        }
    }
}

TEST(StereoLanes, LimitsKeepZerosAndNonNumbersAsTheScalarFormsDo)
{
    for (float a : values)
    {
        for (float b : values)
        {
            const L x(a, b);
            // As std::clamp to [-0.5, 0.5] does it, and as the filters' cut-off limits do.
            const auto clamp = [](float v) { return std::clamp(v, -0.5f, 0.5f); };
            expectLanes(loweredTo(raisedTo(x, L::both(-0.5f)), L::both(0.5f)), clamp(a), clamp(b), "clamp", a, b);
            // -0.0 < 0.0 is false, so -0.0 must come out as -0.0 and not as the limit 0.0; a
            // non-number also passes through.
            const auto lowest = [](float v) { return v < 0.0f ? 0.0f : v; };
            expectLanes(raisedTo(x, L::both(0.0f)), lowest(a), lowest(b), "raised to 0", a, b);
            // The replacement differs from the threshold: 1.0 itself stays 1.0, while 1.0000001
            // becomes 0.99999994.
            const auto highest = [](float v) { return v > 1.0f ? 0.99999994f : v; };
            expectLanes(replacedAbove(x, L::both(1.0f), L::both(0.99999994f)), highest(a), highest(b), "above 1",
                        a, b);
        }
    }
}

// Two pairs at once give each pair what StereoLanes gives it alone. Which of two different
// non-numbers an operation passes on is the compiler's to choose (it may swap the operands of a
// sum), so there any non-number will do.
TEST(StereoLanesPair, EachPairGetsItsOwnArithmetic)
{
    using P = StereoLanesPair;
    const auto expectSame = [](float actual, float expected, const char* what, float a, float b) {
        // A non-number compares by kind only; other results, signed zeros included, must still
        // match in their bits.
        if (std::isnan(expected))
            EXPECT_TRUE(std::isnan(actual)) << what << ", " << a << ", " << b;
        else
            EXPECT_EQ(bits(actual), bits(expected)) << what << ", " << a << ", " << b;
    };
    const auto expectPairs = [&](P pairs, L first, L second, const char* what, float a, float b) {
        expectSame(pairs.first().left(), first.left(), what, a, b);
        expectSame(pairs.first().right(), first.right(), what, a, b);
        expectSame(pairs.second().left(), second.left(), what, a, b);
        expectSame(pairs.second().right(), second.right(), what, a, b);
    };
    for (float a : values)
    {
        for (float b : values)
        {
            // The second pair gets different operands from the first, so a result taken from the
            // wrong pair does not go unnoticed.
            const L x1(a, b), y1(b, a), x2(b, -a), y2(0.25f, a);
            const P x(x1, x2), y(y1, y2);
            expectPairs(x + y, x1 + y1, x2 + y2, "sum", a, b);
            expectPairs(x - y, x1 - y1, x2 - y2, "difference", a, b);
            expectPairs(x * y, x1 * y1, x2 * y2, "product", a, b);
            expectPairs(x / y, x1 / y1, x2 / y2, "quotient", a, b);
            expectPairs(raisedTo(x, y), raisedTo(x1, y1), raisedTo(x2, y2), "raised", a, b);
            // Each pair has its own replacement, 7 in both lanes of the first and -7 in both lanes
            // of the second.
            expectPairs(replacedAbove(x, y, P::both(7.0f, -7.0f)), replacedAbove(x1, y1, L::both(7.0f)),
                        replacedAbove(x2, y2, L::both(-7.0f)), "replaced", a, b);
        }
    }
}

TEST(StereoLanesPair, LoadsAndStoresTwoPairsWhereverTheyLie)
{
    float memory[8] = {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 8.0f};
    // The first address lies above the second and the two are not adjacent, so neither order nor
    // contiguity can be assumed.
    const StereoLanesPair pairs = StereoLanesPair::load(memory + 6, memory + 2);
    expectLanes(pairs.first(), 7.0f, 8.0f, "first", 0.0f, 0.0f);
    expectLanes(pairs.second(), 3.0f, 4.0f, "second", 0.0f, 0.0f);
    // Writes floats 0-1 and 4-5 only; 2-3 and 6-7 must keep 3, 4 and 7, 8.
    pairs.store(memory, memory + 4);
    const float expected[8] = {7.0f, 8.0f, 3.0f, 4.0f, 3.0f, 4.0f, 7.0f, 8.0f};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(memory[i], expected[i]) << i;
}

TEST(StereoLanes, PairsLoadAndStoreAsTwoNeighbours)
{
    float memory[6] = {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f};
    const L pair = L::load(memory + 2);
    expectLanes(pair, 3.0f, 4.0f, "load", 0.0f, 0.0f);
    // The left lane comes from the first address and the right from the second, one float each.
    expectLanes(L::gather(memory + 4, memory + 1), 5.0f, 2.0f, "gather", 0.0f, 0.0f);
    pair.store(memory);
    EXPECT_EQ(memory[0], 3.0f);
    EXPECT_EQ(memory[1], 4.0f);
    // The float just past the stored pair keeps its value.
    EXPECT_EQ(memory[2], 3.0f);
}

TEST(StereoLanes, WholeSamplesTruncateTowardZeroAndRefuseWhatDoesNotFit)
{
    struct Case
    {
        const char* what;
        float delay;
        std::int32_t expected;
    };
    // Floats just below 2^31 lie 128 apart, hence 2147483520 as the last that fits. -2^31 would
    // fit the integer type, yet the expected result is 0, the same as for overflow, infinities and
    // a non-number.
    const Case cases[] = {
        {"a fraction", 0.75f, 0},
        {"a negative fraction", -0.75f, 0},
        {"whole and fraction", 4351.9f, 4351},
        {"negative", -10.5f, -10},
        {"the largest float below 2^31", 2147483520.0f, 2147483520},
        {"the smallest float above -2^31", -2147483520.0f, -2147483520},
        {"2^31 does not fit", 2147483648.0f, 0},
        {"-2^31 is refused as well", -2147483648.0f, 0},
        {"far beyond", 1e30f, 0},
        {"infinity", infinity, 0},
        {"minus infinity", -infinity, 0},
        {"not a number", notANumber, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wholeSamples(c.delay), c.expected) << c.what;
}
