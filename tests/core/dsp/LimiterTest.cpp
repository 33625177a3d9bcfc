/*
 * Checks a stereo peak limiter whose gain follows a decaying envelope. Each test builds its own
 * Lim with threshold 0.99 and decay 0.9999 per sample, then feeds samples in order, since the
 * envelope left by one call sets the gain of the next.
 */
#include "dsp/Limiter.h"

#include <gtest/gtest.h>

#include <limits>

TEST(Limiter, QuietInputPassesUnchanged)
{
    Lim lim(0.99f, 0.9999f);
    for (float x : {0.5f, -0.5f, 0.99f, 0.0f})
    {
        const FloatPair out = lim.process(x, -x);
        EXPECT_EQ(out.left, x);
        EXPECT_EQ(out.right, -x);
    }
}

TEST(Limiter, APeakComesOutAtTheThresholdAndTheGainRecoversAsTheEnvelopeDecays)
{
    Lim lim(0.99f, 0.9999f);
    const FloatPair peak = lim.process(1.98f, -1.98f);
    EXPECT_FLOAT_EQ(peak.left, 0.99f);
    EXPECT_FLOAT_EQ(peak.right, -0.99f);

    // The following samples are scaled by threshold / envelope while the envelope stays above it.
    float envelope = 1.98f;
    int limited = 0;
    for (int i = 0; i < 10000; ++i)
    {
        // Repeats the limiter's decay in the same single precision, so the envelope can be
        // compared with exact equality at every step. The input 0.5 is below the threshold, yet it
        // stays scaled until the envelope has fallen to 0.99.
        envelope = 0.9999f * envelope;
        const FloatPair out = lim.process(0.5f, 0.5f);
        EXPECT_EQ(lim.envelopeL, envelope);
        if (envelope > 0.99f)
        {
            EXPECT_EQ(out.left, 0.5f * 0.99f / envelope);
            ++limited;
        }
        else
        {
            EXPECT_EQ(out.left, 0.5f);
        }
    }
    // The envelope halves in about 6931 samples.
    EXPECT_NEAR(limited, 6931, 2);
}

TEST(Limiter, ChannelsAreLimitedApart)
{
    Lim lim(0.99f, 0.9999f);
    const FloatPair out = lim.process(3.0f, 0.25f);
    EXPECT_FLOAT_EQ(out.left, 0.99f);
    EXPECT_EQ(out.right, 0.25f);
}

TEST(Limiter, AnEnvelopeSpoiltByANonNumberRecoversAtTheNextSample)
{
    Lim lim(0.99f, 0.9999f);
    lim.process(std::numeric_limits<float>::quiet_NaN(), 0.0f);
    const FloatPair out = lim.process(1.98f, 0.0f);
    EXPECT_FLOAT_EQ(out.left, 0.99f);
}
