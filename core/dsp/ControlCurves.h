#pragma once

// The curves by which the control stage turns knob positions into engine settings. Each product is
// written in the order the engine computes it: the single-precision results are pinned bit for bit.
namespace ControlCurves
{
// RV-DECAY (dk, 0 to 1) sets the tank's decay to (dk * decaySpan + decayFloor) * RV_kDK, so the
// knob at its top gives the record's full decay.
constexpr float decaySpan = 0.85f;
constexpr float decayFloor = 0.15f;
// and the reverb's output gain to (1 - dk * volumeCut) * volumeScale * RV_OUT_GAIN: a longer decay
// plays quieter, so the tail does not swamp the mix.
constexpr float volumeCut = 0.7f;
constexpr float volumeScale = 4.0f;

// The DEPTH knob adds up to MOD_POT_DEPTH times this many samples (at 48 kHz) to both modulation
// delays' sweeps, growing with the square of the knob.
constexpr float potDepthSamples = 4096.0f;

// STEREO turns the right channel's oscillators by up to one whole turn of the 32-bit phase.
constexpr float wholeTurn = 4294967296.0f;

// The host's tempo is in beats per minute, the oscillators' rates in Hz.
constexpr float secondsPerMinute = 60.0f;

// DETUNE (0 to 1, centre 0.5) moves a voice by (detune - centre) / 100 / 12 of its rate per step:
// cents, then semitones.
constexpr float detuneCentre = 0.5f;
constexpr float centsPerSemitone = 100.0f;
constexpr float semitonesPerOctave = 12.0f;
// The clean voice's glide grows by (1 - c) * glideScale / sqrt(rate ratio) per sample.
constexpr float glideScale = 4.0f;
// While detune is off the clean voice's accumulator shrinks by cleanReturn / sqrt(rate ratio)
// of itself per sample, which brings it back to unison.
constexpr float cleanReturn = 0.0002f;
} // namespace ControlCurves
