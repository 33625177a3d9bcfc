/*
 * Roots the cubed magnitude twice, then restores the sign: -16 gives -8.
 */
#include "dsp/Drives.h"

#include <cmath>

float Drive::signedRoot(float x)
{
    const float root = std::sqrt(std::sqrt(std::fabs(x * x * x)));
    return x < 0.0f ? -root : root;
}
