#pragma once
// The grid every part of the simulation works on, and the encoding of particle-map entries.

#include <climits>
#include <type_traits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
// A position beyond the int range, or NaN (only scripts and the property tool write such
// values, and the physics then carries them), gives INT_MIN, which every bounds test rejects:
// the processor's own truncation, spelled so that it is defined behaviour.
constexpr int PixelOf(float position)
{
	const float rounded = position + 0.5f;
#if defined(__SSE2__)
	if (!std::is_constant_evaluated())
		return _mm_cvtt_ss2si(_mm_set_ss(rounded));
#endif
	return rounded >= -2147483648.0f && rounded < 2147483648.0f ? static_cast<int>(rounded) : INT_MIN;
}
