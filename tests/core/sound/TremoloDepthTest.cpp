/*
 * Plays held chords through the two tremolo algorithms and measures how far the level swings
 * between 10 ms runs. Each test renders through ProcessorRender and turns the sound into a list of
 * levels in dB, which depthDb reduces, whole or in stretches, to one swing. The list holds either
 * the levels of the mono sum or, from panDb, the left side's level less the right's.
 */
#include "PlayedPhrases.h"
#include "ProcessorRender.h"

#include "../library/TemporaryHome.h"
#include "params/ParameterIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

// A tremolo is heard on a mono track too: at the default knobs its two sides pulse together, and
// the mono sum pulses at least 6 dB deep. Turned to either end, STEREO pans the pulse from side to
// side instead. The saw tremolo's depth breathes slowly.
//
//     VETRA_PRINT_SOUND=1 tests/vetra_tests --gtest_filter='Tremolo*'
// prints the figures as well.

namespace
{
namespace P = ParameterIds;

bool printing() { return std::getenv ("VETRA_PRINT_SOUND") != nullptr; }

constexpr std::size_t shortRun = 480; // 10 ms
// 0.3 s at 48 kHz, or 30 short runs, left out of the measurement on top of the silence that render
// already drops.
constexpr std::size_t settled = 14400;
constexpr double leastDepthDb = 6.0;

// Highest less lowest level: runs between -29 and -20 dB give 9 dB. The window must lie within
// levels and hold at least one run, as both iterators are dereferenced.
double depthDb (const std::vector<double>& levels, std::size_t from, std::size_t count)
{
    const auto first = levels.begin() + static_cast<std::ptrdiff_t> (from);
    const auto [lowest, highest] = std::minmax_element (first, first + static_cast<std::ptrdiff_t> (count));
    return *highest - *lowest;
}

// Sides that pulse together keep a constant difference however deep the pulse is; a pulse that
// pans makes it swing.
std::vector<double> panDb (const ProcessorRender::Stereo& sound)
{
    // With one side in both channels, the stereo average 0.5 * (l * l + l * l) is that side's own
    // power.
    const ProcessorRender::Stereo left { sound.left, sound.left }, right { sound.right, sound.right };
    auto levels = ProcessorRender::levelsDb (left, shortRun, settled, ProcessorRender::Listening::stereo);
    const auto rightLevels = ProcessorRender::levelsDb (right, shortRun, settled, ProcessorRender::Listening::stereo);
    for (std::size_t i = 0; i < levels.size(); ++i)
        levels[i] -= rightLevels[i];
    return levels;
}
} // namespace

TEST (TremoloDepth, TheMonoSumPulsesDeepAndStereoStillPans)
{
    TemporaryHome home;
    const auto chord = PlayedPhrases::heldChord (1.5f);
    for (const char* tremolo : { "Tremolo", "Saw_Tremolo" })
    {
        const int algorithm = ProcessorRender::algorithmIndex (tremolo);
        // An unknown name gives -1, which must not reach the algorithm parameter.
        ASSERT_GE (algorithm, 0) << tremolo;
        const auto mono = ProcessorRender::levelsDb (ProcessorRender::renderAlgorithm (chord, algorithm), shortRun,
                                                     settled, ProcessorRender::Listening::mono);
        const double monoDepth = depthDb (mono, 0, mono.size());
        const auto panned = panDb (ProcessorRender::renderAlgorithm (chord, algorithm, [] (AfxProcessor& p)
                                                                     { setPlainValue (p, P::stereo, 0.0f); }));
        const double panSwing = depthDb (panned, 0, panned.size());
        if (printing())
            std::printf ("%-12s mono depth %5.1f dB, swing between the sides at STEREO 0 %5.1f dB\n", tremolo, monoDepth,
                         panSwing);
        EXPECT_GE (monoDepth, leastDepthDb) << tremolo;
        EXPECT_GE (panSwing, leastDepthDb) << tremolo;
    }
}

TEST (TremoloDepth, TheSawTremolosDepthBreathes)
{
    TemporaryHome home;
    const int algorithm = ProcessorRender::algorithmIndex ("Saw_Tremolo");
    ASSERT_GE (algorithm, 0);
    const auto levels = ProcessorRender::levelsDb (ProcessorRender::renderAlgorithm (PlayedPhrases::heldChord (7.0f),
                                                                                     algorithm),
                                                   shortRun, settled, ProcessorRender::Listening::mono);
    // Depth over each second; the breath is several seconds long.
    std::vector<double> depths;
    // 100 runs of 480 samples make one second; a shorter remainder is dropped, so each depth spans
    // the same time.
    for (std::size_t from = 0; from + 100 <= levels.size(); from += 100)
        depths.push_back (depthDb (levels, from, 100));
    const auto [shallowest, deepest] = std::minmax_element (depths.begin(), depths.end());
    if (printing())
        std::printf ("Saw_Tremolo depth per second from %4.1f to %4.1f dB\n", *shallowest, *deepest);
    EXPECT_GE (*deepest - *shallowest, 3.0);
}
