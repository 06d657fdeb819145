#pragma once
// The program's icon, for its window and for the desktop's file and link associations: a heap
// of falling powder on a dark tile, drawn in code.

#include <cstdint>
#include <vector>

constexpr int PROGRAM_ICON_SIZE = 32;

// PROGRAM_ICON_SIZE squared pixels, row by row, as 0xAARRGGBB; the tile's rounded corners are
// transparent.
std::vector<std::uint32_t> ProgramIconPixels();
