/*
 * Runs texts through two readers of StateAttributes: readNumber, which gives a double, and
 * readTapRate, which gives an optional float. Each text of the main table goes through readNumber
 * as a juce::String and as a juce::var, and both must equal the expected double exactly. Texts
 * that read as NaN have a loop of their own, and juce's getDoubleValue is then held against the
 * same table.
 */
#include "state/StateAttributes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// The number reader reads what the framework's reader reads, without its arithmetic on the
// exponent's digits, which a long run of them overflows.
TEST (StateAttributes, NumbersReadAsTheFrameworkReadsThemAndStayBounded)
{
    constexpr double largest = std::numeric_limits<double>::max();
    const double infinity = std::numeric_limits<double>::infinity();
    struct Case
    {
        const char* text;
        double expected;
    };
    // An exponent without digits is dropped, so "3e+" reads as 3, and leading zeros in one don't
    // count, so "7e000000000001" is 7 times 10. Digits too large for a double give the largest
    // double, while the word "inf" gives a real infinity.
    const Case cases[] = {
        { "0.0", 0.0 },
        { "11.0", 11.0 },
        { "100", 100.0 },
        { "44.33593750", 44.3359375 },
        { "6.321612011", 6.321612011 },
        { "29.51000022888184", 29.51000022888184 },
        { "0.203000009059906", 0.203000009059906 },
        { "  \t12.5dB", 12.5 },
        { "+7", 7.0 },
        { "-3.7", -3.7 },
        { ".5", 0.5 },
        { "5.", 5.0 },
        { "000012.50", 12.5 },
        { "0.00125", 0.00125 },
        { "1e3", 1000.0 },
        { "2.5E-2", 0.025 },
        { "7e000000000001", 70.0 },
        { "3e", 3.0 },
        { "3e+", 3.0 },
        { "1e300", 1e300 },
        { "1.7976931348623157e308", largest },
        { "1e999", largest },
        { "-2e99999999999", -largest },
        { "0.31e999011920929", largest },
        { "1e-999", 0.0 },
        { "5e-00000999999999999", 0.0 },
        { "4.9e-324", 4.9e-324 },
        { "123456789012345678901234567890123456789012345678901234567890", 1.2345678901234568e59 },
        { "0.1234567890123456789012345678901234567890123456789", 0.12345678901234568 },
        { "inf", infinity },
        { "-Infinity", -infinity },
        { "loud", 0.0 },
        { "", 0.0 },
        { ".", 0.0 },
        { "-", 0.0 },
        { "e5", 0.0 },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (StateAttributes::readNumber (juce::String (c.text)), c.expected) << c.text;
        EXPECT_EQ (StateAttributes::readNumber (juce::var (c.text)), c.expected) << c.text;
    }
    // NaN compares unequal even to itself, so EXPECT_EQ in the table above could not check it.
    for (const char* text : { "nan", "-NaN", "  nan(0x1)" })
        EXPECT_TRUE (std::isnan (StateAttributes::readNumber (juce::String (text)))) << text;

    // The framework's own reading, where it is defined, agrees, within the last bits: it hands long
    // texts to the C library, and Windows' rounds them differently.
    for (const auto& c : cases)
    {
        // Leaves out zero, infinity and the subnormal 4.9e-324, and the rows that end at the
        // largest double.
        if (std::isnormal (c.expected) && std::abs (c.expected) < largest)
        {
            EXPECT_DOUBLE_EQ (juce::String (c.text).getDoubleValue(), c.expected) << c.text;
        }
    }
}

TEST (StateAttributes, TheTapRateIsAFiniteSinglePrecisionNumber)
{
    EXPECT_EQ (StateAttributes::readTapRate (juce::var ("0.203000009059906")), 0.203000009059906f);
    EXPECT_EQ (StateAttributes::readTapRate (juce::var (-3.0)), -3.0f);
    EXPECT_EQ (StateAttributes::readTapRate (juce::var ("abc")), 0.0f);
    // 1e39 fits a double but lies above the largest float, about 3.4e38, so it gives no value, as
    // nan and infinity do.
    for (const char* text : { "nan", "inf", "-inf", "1e39", "2e99999999999" })
        EXPECT_FALSE (StateAttributes::readTapRate (juce::var (text)).has_value()) << text;
}
