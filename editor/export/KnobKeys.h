#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>
#include <string>

// How a preset's parameters become the lines of the pedal's knob file.
namespace KnobKeys
{
enum class Conversion
{
    clockSource, // Sync is written like Tap: the pedal has no host
    whole,
    percent,     // 0-100 onto the pedal's 10-bit knob
    volume,      // 1.0-3.98 onto the knob, square-root law
    time,        // 0-1 onto the knob
    timeScale    // the choice's position on the pedal's time-scale knob
};

struct Key
{
    const juce::String* parameterId;
    const char* pedalKey;
    Conversion conversion;
};

constexpr size_t keyCount = 13;

// In the order a slot block lists its lines.
const std::array<Key, keyCount>& table();

// nullptr for a parameter that gives no line.
const Key* find (const juce::String& parameterId);

// Where the pedal's time-scale knob sits for each time-scale choice, "1/32" to "x32".
constexpr std::array<int32_t, 11> timeScalePositions { 0, 5, 64, 199, 330, 440, 546, 683, 787, 920, 1020 };

// The value written for the plain parameter value v, computed in single precision and truncated
// toward zero; values beyond 32 bits are held to its ends, a value that is not a number gives 0.
int32_t writtenValue (Conversion conversion, float v);

// True where the plug-in plays the stored clock source v as Sync, whose beat comes from the host's tempo.
bool followsHostTempo (float clockSource);

// The pedal pads keys to two tab stops.
std::string tabsAfter (const char* pedalKey);

// One beat in samples at 48 kHz for a tap rate in Hz; a rate of 0 counts as a beat of half a
// second, as a restored state treats it.
int32_t beatLengthInSamples (double tapRate);

// Truncated toward zero, held to the 32-bit range; 0 for a value that is not a number.
int32_t truncatedToInt32 (double value);
} // namespace KnobKeys
