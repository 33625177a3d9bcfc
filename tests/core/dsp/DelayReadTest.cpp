/*
 * Checks the two ways of reading delayed stereo pairs from the shared memory: interpolation
 * between neighbouring samples, and a sweeping read that crossfades two taps. HistoryRig first
 * fills the memory with a ramp, so the value read tells directly how far back the read went. The
 * numbers are exact in single precision, which allows plain equality.
 */
#include "dsp/EmulatorState.h"
#include "dsp/MemoryPairs.h"
#include "dsp/Voices.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace
{
// A memory whose region at `start` holds a known history: the pair written d samples ago is
// (count - d, -2 * (count - d)), exact in single precision.
struct HistoryRig
{
    HistoryRig(std::uint32_t lengthInFloats, float rateRatio, std::uint32_t start, int count)
    {
        state.allocateMemory(lengthInFloats);
        state.rateRatio = rateRatio;
        for (int k = 0; k < count; ++k)
        {
            // The write position moves down two floats per pair, so older pairs lie at higher
            // addresses. The mask wraps it and needs a power-of-two length. Moving before writing
            // leaves the position on the newest pair, which is delay 0.
            state.writePos = (state.writePos - 2u) & (state.memoryLength - 1u);
            const auto value = static_cast<float>(k + 1);
            writePair(state, start, value, -2.0f * value);
        }
    }

    EmulatorState state;
};
} // namespace

TEST(DelayReads, InterpolatedReadMixesTheTwoNeighbouringWholeDelays)
{
    struct Case
    {
        const char* what;
        float rateRatio;
        std::uint32_t start;
        float delayL, delayR;
        float expectedL, expectedR;
    };
    // 40 pairs written into a memory of 64 pairs: the pair d samples back is (40 - d, -80 + 2d).
    const Case cases[] = {
        {"10.25 samples: 0.75 of delay 10 and 0.25 of delay 11", 1.0f, 0, 10.25f, 10.25f, 29.75f, -59.5f},
        {"at 96 kHz 10.25 samples are 20.5", 2.0f, 0, 10.25f, 10.25f, 19.5f, -39.0f},
        {"each channel has its own delay", 1.0f, 0, 3.5f, 0.0f, 36.5f, -80.0f},
        {"a region at the memory's top wraps round", 1.0f, 60, 10.25f, 10.25f, 29.75f, -59.5f},
    };
    for (const Case& c : cases)
    {
        // 128 floats hold 64 pairs, so the 40 written do not overwrite each other. From start 60,
        // a read 10 samples back passes the top and wraps.
        HistoryRig rig(128, c.rateRatio, c.start, 40);
        const StereoLanes read = readInterpolated(MemoryView(rig.state), c.start, c.delayL, c.delayR, c.rateRatio);
        EXPECT_EQ(read.left(), c.expectedL) << c.what;
        EXPECT_EQ(read.right(), c.expectedR) << c.what;
    }
}

// The long tap lies 256 samples behind the truncated sweep and the short tap 4096 nearer. From
// 3840 up they are mixed: at 3968 the delays 4224 and 128 average 2176, and 9000 - 2176 = 6824.
TEST(DelayReads, VoiceReadFollowsItsSweepAndCrossfadesOverItsTop)
{
    struct Case
    {
        const char* what;
        float rateRatio;
        float sweep;
        float expectedL, expectedR;
    };
    // 9000 pairs written: the pair d samples back is (9000 - d, -18000 + 2d).
    const Case cases[] = {
        {"sweep 0 reads 256 samples back", 1.0f, 0.0f, 8744.0f, -17488.0f},
        {"the sweep is truncated to whole samples", 1.0f, 100.7f, 8644.0f, -17288.0f},
        {"just below the crossfade one tap alone", 1.0f, 3839.9f, 4905.0f, -9810.0f},
        {"halfway through the crossfade both taps by half", 1.0f, 3968.0f, 6824.0f, -13648.0f},
        {"at the top of the sweep almost all the short tap", 1.0f, 4095.0f, 8729.0f, -17458.0f},
        {"at 96 kHz every delay doubles", 2.0f, 3968.0f, 4648.0f, -9296.0f},
    };
    for (const Case& c : cases)
    {
        // The deepest read is 2 * 4224 = 8448 samples back at 96 kHz, so 9000 pairs are enough to
        // cover it.
        HistoryRig rig(32768, c.rateRatio, 0, 9000);
        const StereoLanes read = readCrossfaded(MemoryView(rig.state), 0, c.sweep, VoiceReadScale(c.rateRatio));
        EXPECT_EQ(read.left(), c.expectedL) << c.what;
        EXPECT_EQ(read.right(), c.expectedR) << c.what;
    }
}
