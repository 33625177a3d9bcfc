#pragma once

#include "dsp/AlgoKeys.h"

#include <cstdint>

// Conversions between the numbers of the setup file and the record's units.
namespace SetupValueUnits
{
// A cut-off written as exactly 1 in the file stands for this frequency.
constexpr float unityCutoffHz = 23999.0f;

// The file gives a cut-off as a frequency (above 1), as 1, or as a one-pole coefficient (below 1).
float cutoffFromFile(float fileValue) noexcept;

// Frequencies below 1 Hz are written back as a one-pole coefficient, all others as they are.
float cutoffToFile(float hz) noexcept;

// The file's number truncated toward zero; numbers beyond the 32-bit range stop at its ends, and
// a NaN gives 0.
int32_t integerFromFile(float fileValue) noexcept;

// A float key's file number in record units.
float floatFromFile(AlgoKeyKind kind, float fileValue) noexcept;

// A float field's record value in file units.
float floatToFile(AlgoKeyKind kind, float recordValue) noexcept;
} // namespace SetupValueUnits
