#pragma once

#include "dsp/AlgoData.h"

#include <array>
#include <cstddef>

// How a record field relates to the number in the setup file.
enum class AlgoKeyKind
{
    plain,   // the file's number as it is
    level,   // held as the square of the file's number
    hz,      // held in Hz; the file may carry a one-pole coefficient instead
    integer  // held as a 32-bit integer, the file's number truncated toward zero
};

// One setup-file key: the single place that names the key, its field, its default and the way the
// pedal's file lays it out, so the defaults, the reader and the writer can never disagree.
struct AlgoKey
{
    const char* key;                 // as in the file, with the leading "#"
    AlgoKeyKind kind;
    float AlgoValues::*floatField;   // set unless kind is integer
    int32_t AlgoValues::*intField;   // set only when kind is integer
    float defaultValue;              // in record units (a level already squared, a cut-off in Hz)
    int tabsAfterKey;                // the tab run between key and value in a written record
    int emptyLinesAfter;             // empty lines after the key's line in a written record
};

constexpr std::size_t algoKeyCount = 115;

// The keys in the order in which the pedal's file lists them.
const std::array<AlgoKey, algoKeyCount>& algoKeys() noexcept;
