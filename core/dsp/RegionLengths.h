#pragma once

// The lengths of the engine's delay regions and of the read taps inside them, in samples at
// 48 kHz (rescaled to the running rate when the memory is laid out). The regions lie in the one
// memory in the order of DspCore::MemoryIndex.
namespace RegionLengths
{
// The voices read up to 256 + 4096 samples back (see VoiceReadScale); the region keeps room beyond.
constexpr float voice = 5120.0f;
constexpr float modulationDelay = 4096.0f;
constexpr int diffuserCount = 4;
constexpr float diffusers[diffuserCount] = {122.0f, 303.0f, 553.0f, 922.0f};
constexpr float tankAllPassA = 3823.0f;
constexpr float tankDelayA = 7500.0f;
constexpr float tankAllPassB = 4731.0f;
constexpr float tankDelayB = 6234.0f;
constexpr float inputDelay = 57.0f;

// How much shorter each diffuser's right channel reads than its left, which decorrelates them.
constexpr float diffuserRightShortenings[diffuserCount] = {25.0f, 31.0f, 48.0f, 54.0f};
// Where the reverb's chorused tap writes inside tank delay B, from its start.
constexpr float chorusTap = 138.0f;
} // namespace RegionLengths
