#pragma once
// Element graphics that shade a colour by a stored value (life, tmp, tmp2, ctype) bound that
// value's part first. A save or the property tool may store any int, and the renderer goes on
// mixing and adding colours in int, so an unbounded shade could overflow there. The bound lies
// far past the 0..255 that every channel is clamped to in the end: no value the elements
// produce themselves draws any differently.

#include <algorithm>
#include <cstdint>

constexpr int COLOUR_TERM_LIMIT = 1 << 20;

// The shade worked out in 64 bits, within +-COLOUR_TERM_LIMIT.
constexpr int ColourTerm(int64_t shade)
{
	return int(std::clamp<int64_t>(shade, -COLOUR_TERM_LIMIT, COLOUR_TERM_LIMIT));
}
