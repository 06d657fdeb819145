#include "graphics/renderer/HeatColourTable.h"


namespace
{

struct HeatAnchor
{
	int entry;
	unsigned char r, g, b;
};

// The fixed points of the scale; the entries between two of them are interpolated.
constexpr HeatAnchor heatAnchors[] = {
	{0, 43, 0, 255},
	{32, 0, 135, 255},
	{100, 0, 255, 204},
	{200, 3, 255, 18},
	{300, 119, 255, 0},
	{400, 216, 247, 0},
	{500, 255, 192, 0},
	{600, 255, 101, 0},
	{700, 255, 14, 0},
	{800, 255, 0, 48},
	{900, 255, 0, 129},
	{1023, 255, 0, 212},
};

// Entry e between anchors (e0, c0) and (e1, c1) has, per channel, the linear interpolation
// (c0 * (e1 - e) + c1 * (e - e0)) / (e1 - e0) rounded to the nearest integer, halves rounded
// up: integer arithmetic only, so the table is the same on every compiler and platform.
constexpr std::array<unsigned char, HEAT_COLOUR_ENTRIES * 3> BuildHeatColours()
{
	std::array<unsigned char, HEAT_COLOUR_ENTRIES * 3> table{};
	for (std::size_t k = 0; k + 1 < std::size(heatAnchors); k++)
	{
		const HeatAnchor& from = heatAnchors[k];
		const HeatAnchor& to = heatAnchors[k + 1];
		int span = to.entry - from.entry;
		for (int e = from.entry; e <= to.entry; e++)
		{
			auto mix = [&](int c0, int c1) {
				return static_cast<unsigned char>((c0 * (to.entry - e) + c1 * (e - from.entry) + span / 2) / span);
			};
			table[e * 3] = mix(from.r, to.r);
			table[e * 3 + 1] = mix(from.g, to.g);
			table[e * 3 + 2] = mix(from.b, to.b);
		}
	}
	return table;
}

} // namespace

constexpr std::array<unsigned char, HEAT_COLOUR_ENTRIES * 3> heatColours = BuildHeatColours();
static_assert(heatColours[0] == 43 && heatColours[1] == 0 && heatColours[2] == 255);
static_assert(heatColours[1023 * 3] == 255 && heatColours[1023 * 3 + 2] == 212);

const std::array<unsigned char, HEAT_COLOUR_ENTRIES * 3> HeatColourTable = heatColours;
