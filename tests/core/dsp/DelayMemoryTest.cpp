/*
 * Checks how the engine divides one shared delay pool into regions and scales them, along with the
 * tap offsets, to the sample rate. applySampleRate reaches the registered clients in order, and
 * each region starts where the one before it stopped, so registration order decides the layout.
 * The tests cover exact positions, several rates, repeated application, the client list and the
 * state before a rate is set.
 */
#include "dsp/DelayMemory.h"
#include "dsp/DspCore.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace
{
// The end position is inclusive: 0 to 5120 has size 5120 but takes up 5121 positions, so the next
// region starts at 5121.
struct Region
{
    std::uint32_t start;
    std::uint32_t end;
};
} // namespace

TEST(DelayMemory, RegionsAt48kLieBackToBackInRegistrationOrder)
{
    const Region expected[DspCore::memoryCount] = {
        {0, 5120},      {5121, 9217},   {9218, 13314},  {13315, 13437}, {13438, 13741}, {13742, 14295},
        {14296, 15218}, {15219, 19042}, {19043, 26543}, {26544, 31275}, {31276, 37510}, {37511, 37568}};
    DspCore core;
    core.applySampleRate(48000.0f);
    for (int i = 0; i < DspCore::memoryCount; ++i)
    {
        EXPECT_EQ(core.delayMemory.region(i).start, expected[i].start) << "region " << i;
        EXPECT_EQ(core.delayMemory.region(i).end, expected[i].end) << "region " << i;
        EXPECT_EQ(core.delayMemory.region(i).size, expected[i].end - expected[i].start) << "region " << i;
        EXPECT_EQ(core.delayMemory.region(i).pool, &core);
    }
    // One more than the last end, 37568, because positions count from 0.
    EXPECT_EQ(core.poolTotal, 37569u);
    // The pool counts stereo pairs and the memory counts floats: 2 * 37569 = 75138, and the next
    // power of two is 131072. The power of two lets positions wrap with a bit mask.
    EXPECT_EQ(core.requiredMemoryLength(), 131072u);
}

TEST(DelayMemory, SizesAndOffsetsFollowTheSampleRate)
{
    struct Case
    {
        const char* what;
        float sampleRate;
        std::uint32_t sizes[DspCore::memoryCount];
        std::int32_t offsets[DspCore::offsetCount];
        std::uint32_t poolTotal;
        std::uint32_t memoryLength;
    };
    const Case cases[] = {
        {"44.1 kHz",
         44100.0f,
         {4704, 3764, 3764, 113, 279, 509, 848, 3513, 6891, 4347, 5728, 53},
         {23, 29, 45, 50, 127},
         34525,
         131072},
        {"48 kHz",
         48000.0f,
         {5120, 4096, 4096, 122, 303, 553, 922, 3823, 7500, 4731, 6234, 57},
         {25, 31, 48, 54, 138},
         37569,
         131072},
        {"96 kHz doubles every size",
         96000.0f,
         {10240, 8192, 8192, 244, 606, 1106, 1844, 7646, 15000, 9462, 12468, 114},
         {50, 62, 96, 108, 276},
         75126,
         262144},
    };
    for (const Case& c : cases)
    {
        DspCore core;
        core.applySampleRate(c.sampleRate);
        for (int i = 0; i < DspCore::memoryCount; ++i)
            EXPECT_EQ(core.delayMemory.region(i).size, c.sizes[i]) << c.what << ", region " << i;
        for (int i = 0; i < DspCore::offsetCount; ++i)
            EXPECT_EQ(core.delayMemory.tap(i).offset, c.offsets[i]) << c.what << ", offset " << i;
        // Doubling the rate does not quite double the total. The sizes add up to 37557 at 48 kHz,
        // and the 12 extra end positions stay single: 2 * 37557 + 12 = 75126.
        EXPECT_EQ(core.poolTotal, c.poolTotal) << c.what;
        EXPECT_EQ(core.requiredMemoryLength(), c.memoryLength) << c.what;
    }
}

TEST(DelayMemory, EveryRateLaysTheRegionsOutAfreshFromZero)
{
    DspCore core;
    core.applySampleRate(48000.0f);
    Region at48[DspCore::memoryCount];
    for (int i = 0; i < DspCore::memoryCount; ++i)
        at48[i] = {core.delayMemory.region(i).start, core.delayMemory.region(i).end};

    // Applying the same rate twice must give the same layout. If the pool position were not set
    // back to 0 first, the regions would pile up behind the old ones.
    core.applySampleRate(48000.0f);
    for (int i = 0; i < DspCore::memoryCount; ++i)
    {
        EXPECT_EQ(core.delayMemory.region(i).start, at48[i].start) << "region " << i;
        EXPECT_EQ(core.delayMemory.region(i).end, at48[i].end) << "region " << i;
    }

    core.applySampleRate(44100.0f);
    EXPECT_EQ(core.delayMemory.region(0).start, 0u);
    // Starts at 1 because region 0 begins at 0 whatever the rate, so its start cannot differ.
    for (int i = 1; i < DspCore::memoryCount; ++i)
    {
        EXPECT_NE(core.delayMemory.region(i).start, at48[i].start) << "region " << i;
        // A region's end belongs to it; the next one starts one position later.
        EXPECT_EQ(core.delayMemory.region(i).start, core.delayMemory.region(i - 1).end + 1) << "region " << i;
    }
}

TEST(DelayMemory, TheEngineRegistersItsTwentyFiveClientsInOrder)
{
    DspCore core;
    // An assertion and not an expectation, since the lines below index up to this count.
    ASSERT_EQ(core.clientCount, 25u);
    std::uint32_t i = 0;
    // Entries are compared by address after a cast to the interface, because the interface part of
    // an object need not lie at the object's own address. The index runs on through every group,
    // so a client out of place shifts the comparisons after it.
    for (const Mem& memory : core.delayMemory.regions())
        EXPECT_EQ(core.clients[i++], static_cast<const IApplySampleRate*>(&memory));
    for (const MemOffset& offset : core.delayMemory.taps())
        EXPECT_EQ(core.clients[i++], static_cast<const IApplySampleRate*>(&offset));
    EXPECT_EQ(core.clients[i++], static_cast<IApplySampleRate*>(&core.outputShelf));
    for (const Lpf1& low : core.voices.probe().lowPasses)
        EXPECT_EQ(core.clients[i++], static_cast<const IApplySampleRate*>(&low));
    for (const Lpf1& low : core.reverb.probe().tankLowPasses)
        EXPECT_EQ(core.clients[i++], static_cast<const IApplySampleRate*>(&low));
    EXPECT_EQ(core.clients[i++], static_cast<const IApplySampleRate*>(&core.controlStage.probe().modulationLowPass));
    EXPECT_EQ(core.clients[i++], static_cast<IApplySampleRate*>(&core.dcBlocker));
}

TEST(DelayMemory, BeforeTheFirstRateRegionsAreEmpty)
{
    DspCore core;
    EXPECT_EQ(core.delayMemory.region(3).start, 0u);
    EXPECT_EQ(core.delayMemory.region(3).end, 0u);
    EXPECT_EQ(core.delayMemory.region(3).size, 0u);
    EXPECT_EQ(core.delayMemory.tap(4).offset, 0);
    // The nominal length is known from construction; just the layout waits for a sample rate.
    EXPECT_EQ(core.delayMemory.region(3).nominalLength, 122.0f);
}

TEST(DelayMemory, ScaledLengthRoundsUp)
{
    // The length is multiplied by rate / 48000 and rounded up, while an exact result such as 4096
    // stays as it is.
    EXPECT_EQ(scaledLength(57.0f, 44100.0f), 53u);   // 52.36875
    EXPECT_EQ(scaledLength(122.0f, 44100.0f), 113u); // 112.0875
    EXPECT_EQ(scaledLength(4096.0f, 48000.0f), 4096u);
}
