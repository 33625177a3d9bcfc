#include "state/StateAttributes.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace StateAttributes
{
namespace
{
// Digits beyond these cannot change a double's value; nor can an exponent beyond the bound, which
// is far outside the double range whatever the digits before it.
constexpr size_t mostSignificantDigits = 40;
constexpr int64_t exponentBound = 100000;

bool isDigit (juce::juce_wchar c) { return c >= '0' && c <= '9'; }

bool startsWithLetters (juce::String::CharPointerType p, const char* word)
{
    for (; *word != 0; ++word, ++p)
        if (juce::CharacterFunctions::toLowerCase (*p) != static_cast<juce::juce_wchar> (*word))
            return false;
    return true;
}

// The significant digits of the leading number and the power of ten of the last one kept.
struct Decimal
{
    std::string digits;
    int64_t exponent = 0;
    bool anyDigit = false;
};

Decimal readDecimal (juce::String::CharPointerType& p)
{
    Decimal decimal;
    bool afterPoint = false;
    for (;; ++p)
    {
        const auto c = *p;
        if (c == '.' && ! afterPoint)
        {
            afterPoint = true;
            continue;
        }
        if (! isDigit (c))
            break;
        decimal.anyDigit = true;
        if (decimal.digits.empty() && c == '0')
        {
            decimal.exponent -= afterPoint ? 1 : 0;
            continue;
        }
        if (decimal.digits.size() < mostSignificantDigits)
        {
            decimal.digits += static_cast<char> (c);
            decimal.exponent -= afterPoint ? 1 : 0;
        }
        else if (! afterPoint)
        {
            ++decimal.exponent;
        }
    }
    return decimal;
}

// The exponent after "e" or "E", held within the bound; 0 and nothing read when no digit follows.
int64_t readExponent (juce::String::CharPointerType& p)
{
    auto q = p;
    if (*q != 'e' && *q != 'E')
        return 0;
    ++q;
    const bool negative = *q == '-';
    if (*q == '-' || *q == '+')
        ++q;
    if (! isDigit (*q))
        return 0;
    int64_t exponent = 0;
    for (; isDigit (*q); ++q)
        exponent = std::min (exponentBound, exponent * 10 + (*q - '0'));
    p = q;
    return negative ? -exponent : exponent;
}

double magnitudeOf (const Decimal& decimal, int64_t exponent)
{
    if (decimal.digits.empty())
        return 0.0;
    const auto power = decimal.exponent + exponent;
    const auto largest = std::numeric_limits<double>::max();
    // The first digit's power of ten decides which side of the range the number lies.
    const auto leadingPower = power + static_cast<int64_t> (decimal.digits.size()) - 1;
    if (leadingPower > std::numeric_limits<double>::max_exponent10)
        return largest;
    if (leadingPower < std::numeric_limits<double>::min_exponent10 - std::numeric_limits<double>::max_digits10)
        return 0.0;
    const auto text = decimal.digits + "e" + std::to_string (power);
    double value = 0.0;
    const auto result = std::from_chars (text.data(), text.data() + text.size(), value);
    if (result.ec == std::errc::result_out_of_range)
        return leadingPower > 0 ? largest : 0.0;
    return std::isinf (value) ? largest : value;
}
} // namespace

int32_t readInteger (const juce::var& value)
{
    const auto text = value.toString();
    auto p = text.getCharPointer().findEndOfWhitespace();
    const bool negative = *p == '-';
    if (negative)
        ++p;

    // Accumulates towards the sign's own limit, so the lowest 32-bit value reads exactly.
    constexpr int64_t limit = int64_t { std::numeric_limits<int32_t>::max() } + 1;
    int64_t magnitude = 0;
    for (auto c = *p; isDigit (c); c = *++p)
        magnitude = juce::jmin (limit, magnitude * 10 + (c - '0'));

    if (negative)
        return static_cast<int32_t> (-magnitude);
    return static_cast<int32_t> (juce::jmin (magnitude, limit - 1));
}

double readNumber (const juce::String& text)
{
    auto p = text.getCharPointer().findEndOfWhitespace();
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    const double sign = negative ? -1.0 : 1.0;

    if (startsWithLetters (p, "nan"))
        return std::numeric_limits<double>::quiet_NaN();
    if (startsWithLetters (p, "inf"))
        return sign * std::numeric_limits<double>::infinity();

    const auto decimal = readDecimal (p);
    if (! decimal.anyDigit)
        return 0.0;
    return sign * magnitudeOf (decimal, readExponent (p));
}

double readNumber (const juce::var& value)
{
    if (value.isDouble() || value.isInt() || value.isInt64() || value.isBool())
        return static_cast<double> (value);
    return readNumber (value.toString());
}

bool readSwitch (const juce::var& value)
{
    const auto text = value.toString().trim();
    return readInteger (value) != 0 || text.equalsIgnoreCase ("true") || text.equalsIgnoreCase ("yes");
}

std::optional<float> readTapRate (const juce::var& value)
{
    const double rate = readNumber (value);
    if (! (std::abs (rate) <= std::numeric_limits<float>::max()))
        return std::nullopt;
    return static_cast<float> (rate);
}
} // namespace StateAttributes
