#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

// One algorithm of the pedal. Every numeric field carries the name of its setup-file key without
// the leading "#", so readers and writers address fields by key and never by position.
//
// The numbers live in a trivially copyable base so that the engine can take a copy of a record on
// the audio thread without allocating (the name stays behind).
struct AlgoValues
{
    // Gains and output high-pass
    float IN_GAIN;
    float OUT_GAIN;
    float OUT_kHPF; // Hz
    float OUT_sHPF;

    // Mixer: levels are held squared, cut-offs in Hz
    float MIX_OCTDN_VOL;
    float MIX_QUINT_VOL;
    float MIX_OCT_VOL;
    float MIX_CLEAN_VOL;
    float MIX_OCTDN_kLPF;
    float MIX_QUINT_kLPF;
    float MIX_OCT_kLPF;

    // Modulation of the transposed voices
    float CHOIR_RATE;
    float CHOIR_DEPTH;

    // Filter 0
    float F0_SCALE;
    float F0_BIAS;
    float F0_MIX_LPF;
    float F0_MIX_HPF;
    float F0_MIX_BPF;
    float F0_MIX_APF;
    float F0_MIX_TREMOLO;
    float F0_Q;
    float F0_BLEND;

    // Filter 1: the pedal's record keeps the band-pass share before the high-pass share here
    float F1_SCALE;
    float F1_BIAS;
    float F1_MIX_LPF;
    float F1_MIX_BPF;
    float F1_MIX_HPF;
    float F1_MIX_APF;
    float F1_MIX_TREMOLO;
    float F1_Q;
    float F1_BLEND;

    // Filter 2
    float F2_SCALE;
    float F2_BIAS;
    float F2_MIX_LPF;
    float F2_MIX_HPF;
    float F2_MIX_BPF;
    float F2_MIX_APF;
    float F2_MIX_TREMOLO;
    float F2_Q;
    float F2_BLEND;

    // Filter 3
    float F3_SCALE;
    float F3_BIAS;
    float F3_MIX_LPF;
    float F3_MIX_HPF;
    float F3_MIX_BPF;
    float F3_MIX_APF;
    float F3_MIX_TREMOLO;
    float F3_Q;
    float F3_BLEND;

    // Filter 4
    float F4_SCALE;
    float F4_BIAS;
    float F4_MIX_LPF;
    float F4_MIX_HPF;
    float F4_MIX_BPF;
    float F4_MIX_APF;
    float F4_MIX_TREMOLO;
    float F4_Q;
    float F4_BLEND;

    // Filter 5
    float F5_SCALE;
    float F5_BIAS;
    float F5_MIX_LPF;
    float F5_MIX_HPF;
    float F5_MIX_BPF;
    float F5_MIX_APF;
    float F5_MIX_TREMOLO;
    float F5_Q;
    float F5_BLEND;

    float feedback_f0_f1_f2_mod1;

    // Drives
    float DRIVE1_BLEND;
    float DRIVE1_VOL;
    float DRIVE2_BLEND;
    float DRIVE2_VOL;

    // Modulation LFO
    float MOD_RATE;
    float MOD_PHASE_L;
    float MOD_PHASE_R;
    float MOD_FSCALE;
    float MOD_POT_DEPTH;

    // Modulation delay 1 (predelay and depth in samples)
    int32_t MOD1_PREDELAY;
    int32_t MOD1_DEPTH;
    float MOD1_BLEND;
    float MOD1_IN_GAIN;
    float MOD1_OUT_GAIN;

    // Modulation delay 2 (predelay and depth in samples)
    int32_t MOD2_PREDELAY;
    int32_t MOD2_DEPTH;
    float MOD2_BLEND;
    float MOD2_IN_GAIN;
    float MOD2_OUT_GAIN;

    // Reverb (RV_LPF in Hz)
    float RV_IN_GAIN;
    float RV_OUT_GAIN;
    float RV_BLEND;
    float RV_kDK;
    float RV_SIN0F;
    float RV_SIN0R;
    float RV_SIN1F;
    float RV_SIN1R;
    float RV_LPF;

    // Sample-rate reduction
    float SRR;
    float SRR_BLEND;

    // Main LFO (LFO_kLPF in Hz); the pedal's record keeps LFO3's wave among these
    float LFO_ASCALE;
    float LFO_kLPF;
    float LFO_MAIN_MIN;
    float LFO_MAIN_MAX;
    int32_t LFO3_WAVE; // 0 saw, 1 random
    float LFO_MAIN_PHASE_L;
    float LFO_MAIN_PHASE_R;

    // LFO2
    float LFO2_RATE;
    float LFO2_FSCALE;
    float LFO2_AMP;
    float LFO2_PHASE_L;
    float LFO2_PHASE_R;

    // LFO3
    float LFO3_FSCALE;
    float LFO3_AMP;
    float LFO3_AMP_BIAS;
    float LFO3_PHASE_L;
    float LFO3_PHASE_R;

    // Sets every numeric field to its built-in default.
    void setDefaults() noexcept;
};

static_assert(std::is_trivially_copyable<AlgoValues>::value,
              "the engine copies the numbers on the audio thread and must not allocate");
static_assert(sizeof(AlgoValues) == 115 * 4, "a record holds 115 four-byte numbers");

struct AlgoData : AlgoValues
{
    std::string name;

    // The numbers start at their defaults; the owner resets them again before every reload.
    AlgoData() noexcept;
    AlgoData(const AlgoData& other) = default;
    AlgoData(AlgoData&& other) noexcept = default;
    AlgoData& operator=(const AlgoData& other) = default;

    // Takes the numbers and exchanges the names, so the source keeps a valid name.
    AlgoData& operator=(AlgoData&& other) noexcept;
};
