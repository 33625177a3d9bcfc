#include "state/StateAttributes.h"

#include <limits>
#include <string>

namespace StateAttributes
{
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
    for (auto c = *p; c >= '0' && c <= '9'; c = *++p)
        magnitude = juce::jmin (limit, magnitude * 10 + (c - '0'));

    if (negative)
        return static_cast<int32_t> (-magnitude);
    return static_cast<int32_t> (juce::jmin (magnitude, limit - 1));
}

namespace
{
// The framework gathers an exponent's digits in a 32-bit integer without bound. Beyond four
// significant digits an exponent leaves the double range either way, so such a run of digits is
// cut to 9999, which gives the same infinity or zero.
juce::String withBoundedExponents (const juce::String& text)
{
    constexpr size_t mostDigits = 4;
    const std::string in = text.toStdString();
    std::string out;
    for (size_t i = 0; i < in.size();)
    {
        const char c = in[i++];
        out += c;
        if (c != 'e' && c != 'E')
            continue;
        if (i < in.size() && (in[i] == '+' || in[i] == '-'))
            out += in[i++];
        const size_t digitsStart = i;
        while (i < in.size() && in[i] == '0')
            ++i;
        const size_t significantStart = i;
        while (i < in.size() && in[i] >= '0' && in[i] <= '9')
            ++i;
        if (i - significantStart > mostDigits)
            out += "9999";
        else
            out.append (in, digitsStart, i - digitsStart);
    }
    return juce::String::fromUTF8 (out.data(), static_cast<int> (out.size()));
}
} // namespace

double readNumber (const juce::var& value)
{
    if (value.isDouble() || value.isInt() || value.isInt64() || value.isBool())
        return static_cast<double> (value);
    return withBoundedExponents (value.toString()).getDoubleValue();
}

bool readSwitch (const juce::var& value)
{
    const auto text = value.toString().trim();
    return readInteger (value) != 0 || text.equalsIgnoreCase ("true") || text.equalsIgnoreCase ("yes");
}
} // namespace StateAttributes
