#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <optional>

// Attribute values from outside (restored states, preset files, the export's readers), read as the
// framework reads a value's text (integers by their leading integer, numbers by their leading
// number, "nan" and "inf" as such) but by a parser of our own, which never meets a text it cannot
// bound: the framework's gathers an exponent's digits in a 32-bit integer, which a long run of
// digits overflows. Integers beyond 32 bits saturate; a number beyond the double range reads as
// the largest double of its sign, one too small for it as zero.
namespace StateAttributes
{
int32_t readInteger (const juce::var& value);
double readNumber (const juce::String& text);
double readNumber (const juce::var& value);

// On when the leading integer is not 0, or the text is "true" or "yes" in any letter case.
bool readSwitch (const juce::var& value);

// The tapped rate a "tap" attribute gives the engine, which keeps it in single precision; nothing
// for a text that gives no finite single-precision number (it would stop or derail the
// oscillators in Tap mode).
std::optional<float> readTapRate (const juce::var& value);
} // namespace StateAttributes
