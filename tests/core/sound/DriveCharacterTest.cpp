/*
 * Plays steady notes through the processor with one algorithm chosen by name and judges the drives
 * by the levels in dB of what comes out. The first test cuts each rendered note into short windows
 * and limits how far any of them strays from their mean. The second compares output with input
 * through overdriveGainDb, once per frequency, and works only with differences between those
 * gains. Both look the algorithm up and check its index before rendering, and keep a TemporaryHome
 * alive until they end.
 */
#include "PlayedPhrases.h"
#include "ProcessorRender.h"

#include "../library/TemporaryHome.h"
#include "params/ParameterIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numeric>

// A drive holds a held note at an even level: nothing in it may pump by itself. And the overdrive
// at its default knobs sounds like one a guitarist would use, its brightness set by FREQ.
//
//     VETRA_PRINT_SOUND=1 tests/vetra_tests --gtest_filter='Drive*'
// prints the figures as well.

namespace
{
namespace P = ParameterIds;

// Only the variable's presence counts: setting it to 0 prints as well.
bool printing() { return std::getenv ("VETRA_PRINT_SOUND") != nullptr; }

const char* const drives[] = { "Overdrive", "Bit_Crusher", "Octave_Fuzz" };

constexpr float noteSeconds = 1.0f;
constexpr std::size_t shortTerm = 2400; // 50 ms
// At 48 kHz this is 250 ms, a quarter of the note.
constexpr std::size_t afterTheAttack = 12000;
// Measured from the mean to one side, so the loudest and quietest windows may lie up to 2 dB
// apart.
constexpr double allowedSwingDb = 1.0;

// Averages the dB figures themselves, not the powers behind them. The list must not be empty, or
// this divides zero by zero.
double mean (const std::vector<double>& values)
{
    return std::accumulate (values.begin(), values.end(), 0.0) / static_cast<double> (values.size());
}
} // namespace

TEST (DriveLevel, AHeldNoteStaysWithinOneDecibelFullyWetAndAtHalfMix)
{
    TemporaryHome home;
    const float frequencies[] = { 80.0f, 150.0f, 220.0f, 440.0f, 1000.0f };
    const float mixes[] = { 100.0f, 50.0f };
    for (const char* drive : drives)
    {
        const int algorithm = ProcessorRender::algorithmIndex (drive);
        // An assertion that ends the test, so a negative index never reaches the renderer.
        ASSERT_GE (algorithm, 0) << drive;
        for (const bool rich : { false, true })
            for (const float frequency : frequencies)
                for (const float mix : mixes)
                {
                    const auto out = ProcessorRender::renderAlgorithm (
                        PlayedPhrases::heldNote (frequency, rich, noteSeconds), algorithm,
                        [mix] (AfxProcessor& p) { setPlainValue (p, P::mix, mix); });
                    const auto levels = ProcessorRender::levelsDb (out, shortTerm, afterTheAttack,
                                                                   ProcessorRender::Listening::stereo);
                    const double centre = mean (levels);
                    const auto [lowest, highest] = std::minmax_element (levels.begin(), levels.end());
                    // The larger of the two departures counts: levels of -20.0, -19.4 and -20.3 dB
                    // have a mean of -19.9, lie 0.5 above and 0.4 below it, and give a swing of
                    // 0.5.
                    const double swing = std::max (*highest - centre, centre - *lowest);
                    if (printing())
                        std::printf ("%-12s %-5s %6.0f Hz  X-MIX %3.0f  swing %4.2f dB\n", drive, rich ? "rich" : "pure",
                                     static_cast<double> (frequency), static_cast<double> (mix), swing);
                    // A failure here does not stop the loops, so one run reports every failing
                    // combination of the 60.
                    EXPECT_LE (swing, allowedSwingDb) << drive << (rich ? ", rich note at " : ", sine at ")
                                                      << frequency << " Hz, X-MIX " << mix;
                }
    }
}

namespace
{
// The overdrive's level for a sine at -18 dBFS, fully wet, relative to the input's.
double overdriveGainDb (int algorithm, float frequency, float freqKnob)
{
    auto input = PlayedPhrases::heldNote (frequency, false, 0.5f);
    // heldNote peaks at 0.5, so a quarter of it peaks at 0.125, about -18 dBFS.
    for (float& x : input)
        x *= 0.25f;
    const auto out = ProcessorRender::renderAlgorithm (input, algorithm, [freqKnob] (AfxProcessor& p)
                                                       { setPlainValue (p, P::freq, freqKnob); });
    const ProcessorRender::Stereo dry { input, input };
    // One window over the second half of the note, 12000 samples, leaves out the onset.
    // Subtracting the input's level measured the same way makes 0 dB mean unchanged loudness.
    return mean (ProcessorRender::levelsDb (out, input.size() / 2, input.size() / 2, ProcessorRender::Listening::stereo))
           - mean (ProcessorRender::levelsDb (dry, input.size() / 2, input.size() / 2, ProcessorRender::Listening::stereo));
}
} // namespace

TEST (DriveTone, OverdriveStaysWithinSixDecibelsOfItsMidsAndFreqSetsItsBrightness)
{
    TemporaryHome home;
    const int algorithm = ProcessorRender::algorithmIndex ("Overdrive");
    ASSERT_GE (algorithm, 0);
    constexpr float defaultFreq = 50.0f;
    const double mids = overdriveGainDb (algorithm, 1000.0f, defaultFreq);

    struct Band
    {
        float frequency;
        bool held; // within the range a guitarist hears as the drive's own
    };
    const Band bands[] = { { 100.0f, true },  { 250.0f, true },  { 500.0f, true },  { 2000.0f, true },
                           { 4000.0f, true }, { 5000.0f, true }, { 12000.0f, false } };
    for (const auto& band : bands)
    {
        // Taking the 1 kHz gain away cancels the drive's overall loudness, leaving only the shape
        // of its tone.
        const double relative = overdriveGainDb (algorithm, band.frequency, defaultFreq) - mids;
        if (printing())
            std::printf ("Overdrive %6.0f Hz  %+5.1f dB against 1 kHz (1 kHz: %+5.1f dB against dry)\n",
                         static_cast<double> (band.frequency), relative, mids);
        // 12 kHz is rendered and can be printed, but has no limit to meet.
        if (band.held)
        {
            EXPECT_NEAR (relative, 0.0, 6.0) << band.frequency << " Hz";
        }
    }

    // Both gains are taken at the same knob position, so a change in overall level with FREQ does
    // not pass for brightness.
    const auto brightness = [algorithm] (float freqKnob)
    { return overdriveGainDb (algorithm, 4000.0f, freqKnob) - overdriveGainDb (algorithm, 1000.0f, freqKnob); };
    const double dark = brightness (20.0f), bright = brightness (80.0f);
    if (printing())
        std::printf ("Overdrive 4 kHz against 1 kHz: FREQ 20 %+5.1f dB, FREQ 80 %+5.1f dB\n", dark, bright);
    // The sign matters: -4 dB at FREQ 20 and +3 dB at FREQ 80 pass with 7, while the reverse gives
    // -7 and fails.
    EXPECT_GE (bright - dark, 6.0);
}
