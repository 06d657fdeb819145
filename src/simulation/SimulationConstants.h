#pragma once
// The grid every part of the simulation works on, and the encoding of particle-map entries.

// Pixels across and down. Per-pixel arrays are indexed [y][x].
constexpr int XRES = 612;
constexpr int YRES = 384;
// Side of a square cell in pixels: walls, air, gravity, fans and electricity are kept per cell,
// in arrays indexed [y / CELL][x / CELL].
constexpr int CELL = 4;
constexpr int XCELLS = XRES / CELL; // 153
constexpr int YCELLS = YRES / CELL; // 96

// One particle slot per pixel.
constexpr int PARTICLE_CAPACITY = XRES * YRES; // 235,008
// Element slots; an element number is 0..255 and fits in the low byte of a map entry.
constexpr int PT_NUM = 256;

constexpr float MIN_TEMP = 0.0f;
constexpr float MAX_TEMP = 9999.0f;

// A map entry is type | index << 8; 0 means empty (a live particle never has type 0).
constexpr int MapEntry(int type, int index)
{
	return type | (index << 8);
}
constexpr int MapType(int entry)
{
	return entry & 0xFF;
}
constexpr int MapIndex(int entry)
{
	return entry >> 8;
}

static_assert(MapIndex(MapEntry(255, PARTICLE_CAPACITY - 1)) == PARTICLE_CAPACITY - 1);
static_assert(MapType(MapEntry(255, PARTICLE_CAPACITY - 1)) == 255);

// The pixel of a float position: add 0.5 and truncate toward zero, everywhere (never floor).
constexpr int PixelOf(float position)
{
	return static_cast<int>(position + 0.5f);
}
