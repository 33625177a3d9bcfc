#include "state/EditorSize.h"

#include <cmath>

namespace EditorSize
{
bool isWindowSize (int32_t width, int32_t height) noexcept
{
    if (width < minimumWidth || width > designWidth || height < minimumHeight || height > designHeight)
        return false;
    // The window's constrainer rounds the side it derives from the other to the nearest pixel; a
    // host's check of the size may round it up instead.
    const auto near = [] (int32_t side, double exact) { return std::floor (exact) <= side && side <= std::ceil (exact); };
    return near (height, width / aspectRatio) || near (width, height * aspectRatio);
}

Size restoredSize (int32_t width, int32_t height) noexcept
{
    if (isWindowSize (width, height))
        return { width, height };
    return { designWidth, designHeight };
}
} // namespace EditorSize
