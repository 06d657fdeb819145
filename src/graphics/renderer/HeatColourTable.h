#pragma once
// The heat colour scale from cold to hot: 1,024 red, green, blue byte triples running from
// blue-violet through cyan, green, yellow, orange and red to magenta. The air-heat display and
// the particle heat colours index it by temperature.

#include <array>

constexpr int HEAT_COLOUR_ENTRIES = 1024;

extern const std::array<unsigned char, HEAT_COLOUR_ENTRIES * 3> HeatColourTable;

// The byte index of a temperature's entry (Kelvin, any value): int(T * 0.11111111) * 3 for T
// clamped to 0..9999, held to the last entry, whose index is 3069. NaN takes the first entry.
inline int HeatColourIndex(float temperature)
{
	float t = temperature > 0.0f ? (temperature < 9999.0f ? temperature : 9999.0f) : 0.0f;
	int index = static_cast<int>(t * 0.11111111) * 3;
	return index < 3069 ? index : 3069;
}
