#include "dsp/DspCore.h"

#include <cmath>

// The drives' curve: sign(x) * |x|^(3/4). Two square roots instead of a power function keep it
// cheap and give exact results for powers of two.
float DspCore::signedRoot(float x)
{
    const float root = std::sqrt(std::sqrt(std::fabs(x * x * x)));
    return x < 0.0f ? -root : root;
}
