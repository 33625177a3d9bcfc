#pragma once

#include <cstdint>

// The plug-in window's size: its design, its limits and the sizes a saved state may bring back.
namespace EditorSize
{
constexpr int32_t designWidth = 704;
constexpr int32_t designHeight = 512;
constexpr int32_t minimumWidth = 469;
constexpr int32_t minimumHeight = 341;
constexpr double aspectRatio = static_cast<double> (designWidth) / designHeight;

struct Size
{
    int32_t width, height;
};

// True for a size the window can take: within the limits, and with one side following the other
// by the ratio, rounded down or up.
bool isWindowSize (int32_t width, int32_t height) noexcept;

// The size a restored state keeps: its own when the window can take it, else the design size. A
// state from an older or hostile host may carry any pair of integers, and a window opened or
// resized to such a size can end the host.
Size restoredSize (int32_t width, int32_t height) noexcept;
} // namespace EditorSize
