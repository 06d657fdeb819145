#pragma once
// The heat colour scale from cold to hot: 1,024 red, green, blue byte triples running from
// blue-violet through cyan, green, yellow, orange and red to magenta. The air-heat display and
// the particle heat colours index it by temperature.

#include <array>

constexpr int HEAT_COLOUR_ENTRIES = 1024;

extern const std::array<unsigned char, HEAT_COLOUR_ENTRIES * 3> HeatColourTable;

// The byte index of a temperature's entry (Kelvin, any value): int(T * 0.11111111) * 3 for T
// clamped to 0..9999, held to the last entry, whose index is 3069.
int HeatColourIndex(float temperature);
