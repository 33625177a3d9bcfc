#include "ProcessorRender.h"

#include "../library/TemporaryHome.h"
#include "params/ParameterIds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// Each reverb is as large as its name says: at the default decay a room rings as short as the tank
// allows, at most 1.5 s, and a hall two to four seconds, and the longest hall is the longest at the default decay
// and at full decay alike.
//
//     VETRA_PRINT_SOUND=1 tests/vetra_tests --gtest_filter='ReverbSize*'
// prints every reverb's decay time as well.

namespace
{
namespace P = ParameterIds;

bool printing() { return std::getenv ("VETRA_PRINT_SOUND") != nullptr; }

enum class Size
{
    room,
    hall,
    longestHall,
    pedals // the pedal's own design, measured for the record
};

struct Reverb
{
    const char* algorithm;
    Size size;
};

const Reverb reverbs[] = {
    { "Solar_Winds", Size::pedals },    { "Octave_Cathedral", Size::hall }, { "Sub_Drone", Size::room },
    { "Fifth_Choir", Size::hall },      { "Frozen_Lake", Size::hall },      { "Wah_Cavern", Size::hall },
    { "Notch_Garden", Size::room },     { "Detune_Shimmer", Size::hall },   { "Lo_Fi_Cloud", Size::room },
    { "Random_Steps", Size::room },     { "Deep_Space", Size::longestHall },
};

// The tank's output all-pass (4731 samples at 48 kHz, coefficient 0.6) rings 1.3 s by itself at
// any decay, so a room can ring no shorter than that.
constexpr double longestRoom = 1.5;
constexpr double shortestHall = 2.0, longestHall = 4.0;

// A short burst of noise, then silence.
std::vector<float> burst (float seconds)
{
    std::vector<float> signal (static_cast<std::size_t> (seconds * 48000.0f), 0.0f);
    std::uint32_t state = 7;
    for (std::size_t i = 0; i < 2400; ++i)
    {
        state = state * 1664525u + 1013904223u;
        signal[i] = 0.5f * (static_cast<float> (state >> 8) / 8388608.0f - 1.0f);
    }
    return signal;
}

// The decay time to -60 dB, from the slope of the level in 50 ms runs between 5 dB and 35 dB under
// the loudest run after the burst (a straight line fitted by least squares).
double rt60 (int algorithm, float decayKnob)
{
    const auto out = ProcessorRender::renderAlgorithm (burst (5.0f), algorithm, [decayKnob] (AfxProcessor& p)
                                                       { setPlainValue (p, P::dk, decayKnob); });
    constexpr std::size_t run = 2400;
    const auto levels = ProcessorRender::levelsDb (out, run, 4800, ProcessorRender::Listening::stereo);
    double loudest = -1000.0;
    for (const double level : levels)
        loudest = std::max (loudest, level);
    double n = 0.0, st = 0.0, sl = 0.0, stt = 0.0, stl = 0.0;
    bool started = false;
    for (std::size_t i = 0; i < levels.size(); ++i)
    {
        started = started || levels[i] < loudest - 5.0;
        if (! started || levels[i] < loudest - 35.0)
            continue;
        const double t = static_cast<double> (i * run) / 48000.0;
        n += 1.0;
        st += t;
        sl += levels[i];
        stt += t * t;
        stl += t * levels[i];
    }
    const double slope = (n * stl - st * sl) / (n * stt - st * st);
    return -60.0 / slope;
}
} // namespace

TEST (ReverbSize, RoomsAndHallsRingAsLongAsTheirNamesSay)
{
    TemporaryHome home;
    double longestAtDefault = 0.0, longestAtFull = 0.0;
    double longestHallAtDefault = 0.0, longestHallAtFull = 0.0;
    for (const auto& reverb : reverbs)
    {
        const int algorithm = ProcessorRender::algorithmIndex (reverb.algorithm);
        ASSERT_GE (algorithm, 0) << reverb.algorithm;
        const double atDefault = rt60 (algorithm, 50.0f), atFull = rt60 (algorithm, 100.0f);
        if (printing())
            std::printf ("%-18s RT60 %5.2f s at the default decay, %5.2f s at full decay\n", reverb.algorithm, atDefault,
                         atFull);
        if (reverb.size == Size::room)
        {
            EXPECT_LE (atDefault, longestRoom) << reverb.algorithm;
        }
        if (reverb.size == Size::hall || reverb.size == Size::longestHall)
        {
            EXPECT_GE (atDefault, shortestHall) << reverb.algorithm;
            EXPECT_LE (atDefault, longestHall) << reverb.algorithm;
        }
        if (reverb.size == Size::longestHall)
        {
            longestHallAtDefault = atDefault;
            longestHallAtFull = atFull;
        }
        else
        {
            longestAtDefault = std::max (longestAtDefault, atDefault);
            longestAtFull = std::max (longestAtFull, atFull);
        }
    }
    EXPECT_GT (longestHallAtDefault, longestAtDefault);
    EXPECT_GT (longestHallAtFull, longestAtFull);
}
