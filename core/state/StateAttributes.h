#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

// Attribute values of a restored state, read as the framework reads a value's text (integers by
// their leading integer, numbers by their leading number), but without its undefined arithmetic on
// long runs of digits: integers beyond 32 bits saturate, exponents beyond the double range give
// infinity or zero.
namespace StateAttributes
{
int32_t readInteger (const juce::var& value);
double readNumber (const juce::var& value);

// On when the leading integer is not 0, or the text is "true" or "yes" in any letter case.
bool readSwitch (const juce::var& value);
} // namespace StateAttributes
