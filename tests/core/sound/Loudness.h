#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

// Integrated loudness of a stereo signal at 48 kHz as broadcasters measure it (ITU-R BS.1770):
// K-weighting (a high shelf for the head, a high-pass for the ear's low end), the mean square of
// 400 ms blocks overlapping by three quarters, an absolute gate at -70 LUFS and a relative gate
// 10 LU below the level of the blocks that pass it. Both channels weigh 1.
namespace Loudness
{
constexpr double sampleRate = 48000.0;

struct Biquad
{
    double b0, b1, b2, a1, a2;
    double z1 = 0.0, z2 = 0.0;

    double process (double x)
    {
        const double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// The two stages' coefficients at 48 kHz, as the recommendation gives them.
inline std::vector<double> kWeighted (const std::vector<float>& signal)
{
    Biquad shelf { 1.53512485958697, -2.69169618940638, 1.19839281085285, -1.69065929318241, 0.73248077421585 };
    Biquad highPass { 1.0, -2.0, 1.0, -1.99004745483398, 0.99007225036621 };
    std::vector<double> weighted (signal.size());
    for (std::size_t i = 0; i < signal.size(); ++i)
        weighted[i] = highPass.process (shelf.process (signal[i]));
    return weighted;
}

inline double lufsOf (double meanSquare) { return -0.691 + 10.0 * std::log10 (meanSquare); }

// Integrated loudness in LUFS; -INFINITY when every block lies below the absolute gate.
inline double integrated (const std::vector<float>& left, const std::vector<float>& right)
{
    const auto l = kWeighted (left);
    const auto r = kWeighted (right);
    const std::size_t block = static_cast<std::size_t> (0.4 * sampleRate);
    const std::size_t hop = block / 4;

    std::vector<double> blocks;
    for (std::size_t start = 0; start + block <= l.size(); start += hop)
    {
        double sum = 0.0;
        for (std::size_t i = start; i < start + block; ++i)
            sum += l[i] * l[i] + r[i] * r[i];
        blocks.push_back (sum / static_cast<double> (block));
    }

    const auto gatedMean = [&blocks] (double threshold)
    {
        double sum = 0.0;
        int count = 0;
        for (const double z : blocks)
            if (z > 0.0 && lufsOf (z) > threshold)
            {
                sum += z;
                ++count;
            }
        return count > 0 ? sum / count : 0.0;
    };

    const double absolute = gatedMean (-70.0);
    if (absolute <= 0.0)
        return -INFINITY;
    const double relative = gatedMean (lufsOf (absolute) - 10.0);
    return lufsOf (relative);
}
} // namespace Loudness
