/*
 * Checks Drive::signedRoot at a handful of points.
 */
#include "dsp/Drives.h"

#include <gtest/gtest.h>

TEST(SignedRoot, RaisesTheMagnitudeToThreeQuartersAndKeepsTheSign)
{
    struct Case
    {
        const char* what;
        float x;
        float expected;
    };
    // Powers of 16 have exact results (16 gives 8, 1/16 gives 1/8), so plain equality can be
    // asked.
    const Case cases[] = {
        {"minus one", -1.0f, -1.0f},
        {"a sixteenth", 0.0625f, 0.125f},
        {"zero", 0.0f, 0.0f},
        {"minus a sixteenth", -0.0625f, -0.125f},
        {"sixteen", 16.0f, 8.0f},
        {"one", 1.0f, 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Drive::signedRoot(c.x), c.expected) << c.what;
}
