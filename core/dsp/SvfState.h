#pragma once

#include "dsp/FixedArray.h"

// One modulated state-variable filter: its settings from the algorithm record, its inputs and
// outputs for the current sample and the state it carries between samples.
struct SvfState
{
    float inL = 0.0f;
    float inR = 0.0f;
    float SCALE = 0.0f;
    float BIAS = 0.0f;
    float Q = 0.5f; // damping: small values resonate, 1 does not
    float BLEND = 0.0f;
    float MIX_LPF = 0.0f;
    float MIX_HPF = 0.0f;
    float MIX_BPF = 0.0f;
    float MIX_APF = 0.0f;
    float MIX_TREMOLO = 0.0f;
    float outL = 0.0f;
    float outR = 0.0f;
    float lowL = 0.0f;
    float lowR = 0.0f;
    float highL = 0.0f;
    float highR = 0.0f;
    float bandL = 0.0f;
    float bandR = 0.0f;
    float notchL = 0.0f;
    float notchR = 0.0f;
};

// Room for F0 to F5 and two more records.
constexpr int filterRecordCount = 8;
using FilterRecords = FixedArray<SvfState, filterRecordCount>;
