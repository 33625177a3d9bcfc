#pragma once

#include <string>

// The fixed entry keys of the pedal's setup file, besides the 115 record keys of the key table.
namespace SetupFileKeys
{
constexpr char entryMark = '#';
constexpr const char* patch = "#PATCH";
constexpr const char* name = "#NAME";

// The pedal's bypass level: every setup file for the pedal carries it, the record has no field for it.
constexpr const char* bypassVolume = "#VCA_BP_VOLUME";
} // namespace SetupFileKeys

// Keys match when they have the same length and agree letter by letter, ignoring ASCII case.
bool equalsIgnoreCase(const std::string& key, const char* knownKey);
