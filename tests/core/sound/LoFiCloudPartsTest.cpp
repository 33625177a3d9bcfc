#include "PlayedPhrases.h"
#include "ProcessorRender.h"

#include "../library/TemporaryHome.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

// Lo_Fi_Cloud is named for two parts beside its main voice, an octave down and the grit of its
// sample-rate reduction: on a held note each is heard, within 10 dB of the main voice.
//
//     VETRA_PRINT_SOUND=1 tests/vetra_tests --gtest_filter='LoFiCloud*'
// prints the figures as well.

namespace
{
constexpr double sampleRate = 48000.0;
// <cmath> promises no M_PI: MinGW's leaves it out under strict C++.
constexpr double pi = 3.14159265358979323846;
constexpr float note = 440.0f;

// The power of one frequency (Goertzel), averaged over Hann-windowed runs of 50 ms and over both
// channels. The runs are short because a transposed voice jumps in phase at every turn of its
// sweep, which a long run would average away.
double powerAt (const ProcessorRender::Stereo& sound, double frequency)
{
    constexpr std::size_t run = 2400;
    const double w = 2.0 * pi * frequency / sampleRate, c = 2.0 * std::cos (w);
    double total = 0.0;
    int runs = 0;
    for (const auto* channel : { &sound.left, &sound.right })
        for (std::size_t start = 0; start + run <= channel->size(); start += run)
        {
            double s1 = 0.0, s2 = 0.0;
            for (std::size_t i = 0; i < run; ++i)
            {
                const double hann = 0.5 - 0.5 * std::cos (2.0 * pi * static_cast<double> (i) / run);
                const double s0 = hann * (*channel)[start + i] + c * s1 - s2;
                s2 = s1;
                s1 = s0;
            }
            total += s1 * s1 + s2 * s2 - c * s1 * s2;
            ++runs;
        }
    // A Hann window's coherent gain is a half: a sine of amplitude a gives a^2 / 2.
    return total / static_cast<double> (runs) * 8.0 / (static_cast<double> (run) * run);
}

// The power above 2 kHz: a held 220 Hz note has none of its own worth the name there, so what
// is left is the reduction's images (a fourth-order Butterworth high-pass, two biquads).
double powerAbove2kHz (const ProcessorRender::Stereo& sound)
{
    double total = 0.0;
    for (const auto* channel : { &sound.left, &sound.right })
    {
        double state[2][4] {};
        double sum = 0.0;
        for (const float x : *channel)
        {
            double y = x;
            int stage = 0;
            for (const double q : { 0.5411961, 1.3065630 })
            {
                const double w = 2.0 * pi * 2000.0 / sampleRate, alpha = std::sin (w) / (2.0 * q), cw = std::cos (w);
                const double a0 = 1.0 + alpha;
                const double b0 = (1.0 + cw) / 2.0 / a0, b1 = -(1.0 + cw) / a0, b2 = b0;
                const double a1 = -2.0 * cw / a0, a2 = (1.0 - alpha) / a0;
                double* z = state[stage++];
                const double out = b0 * y + b1 * z[0] + b2 * z[1] - a1 * z[2] - a2 * z[3];
                z[1] = z[0];
                z[0] = y;
                z[3] = z[2];
                z[2] = out;
                y = out;
            }
            sum += y * y;
        }
        total += sum / static_cast<double> (channel->size());
    }
    return 0.5 * total;
}
} // namespace

TEST (LoFiCloud, OctaveDownAndGritAreWithinTenDecibelsOfTheMainVoice)
{
    TemporaryHome home;
    const int algorithm = ProcessorRender::algorithmIndex ("Lo_Fi_Cloud");
    ASSERT_GE (algorithm, 0);
    auto sound = ProcessorRender::renderAlgorithm (PlayedPhrases::heldNote (note, false, 1.5f), algorithm);
    // The held part only, after the reverb has filled.
    for (auto* channel : { &sound.left, &sound.right })
        channel->erase (channel->begin(), channel->begin() + 24000);

    const double main = 10.0 * std::log10 (powerAt (sound, note));
    const double octaveDown = 10.0 * std::log10 (powerAt (sound, note / 2.0f)) - main;
    const double grit = 10.0 * std::log10 (powerAbove2kHz (sound)) - main;
    if (std::getenv ("VETRA_PRINT_SOUND") != nullptr)
        std::printf ("Lo_Fi_Cloud on a 440 Hz sine: octave down %+5.1f dB, grit above 2 kHz %+5.1f dB against the main voice\n",
                     octaveDown, grit);
    EXPECT_NEAR (octaveDown, 0.0, 10.0);
    EXPECT_NEAR (grit, 0.0, 10.0);
}
