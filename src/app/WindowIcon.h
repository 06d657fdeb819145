#pragma once
// The program's window icon: a heap of falling powder on a dark tile, drawn in code.

#include <cstdint>
#include <vector>

constexpr int WINDOW_ICON_SIZE = 32;

// WINDOW_ICON_SIZE squared pixels, row by row, as 0xAARRGGBB; the tile's rounded corners are
// transparent.
std::vector<std::uint32_t> WindowIconPixels();
