#include "simulation/elements/FireColours.h"

#include <cstddef>

namespace
{
struct RampPoint
{
	int entry;
	int red, green, blue;
};

// The ramps are defined by every twentieth entry and the last one. Between two of these points
// a and b each channel runs linearly: entry k (a < k < b) gets
//     (value(a) * (b - k) + value(b) * (k - a)) / (b - a)
// rounded to the nearest integer, halves rounded up, computed exactly in integers.
template <std::size_t N>
constexpr FireColourRamp Interpolate(const RampPoint (&points)[N])
{
	FireColourRamp ramp{};
	for (std::size_t p = 0; p + 1 < N; p++)
	{
		const RampPoint& a = points[p];
		const RampPoint& b = points[p + 1];
		const int span = b.entry - a.entry;
		auto between = [&](int from, int to, int k) {
			int weighted = from * (b.entry - k) + to * (k - a.entry); // never negative
			return static_cast<unsigned char>((2 * weighted + span) / (2 * span));
		};
		for (int k = a.entry; k <= b.entry; k++)
		{
			ramp[3 * k + 0] = between(a.red, b.red, k);
			ramp[3 * k + 1] = between(a.green, b.green, k);
			ramp[3 * k + 2] = between(a.blue, b.blue, k);
		}
	}
	return ramp;
}

constexpr RampPoint coldFlamePoints[] = {
	{0, 0, 0, 0},
	{20, 10, 9, 25},
	{40, 25, 23, 61},
	{60, 40, 40, 94},
	{80, 53, 62, 118},
	{100, 64, 89, 138},
	{120, 73, 116, 153},
	{140, 81, 139, 167},
	{160, 87, 161, 179},
	{180, 91, 180, 190},
	{199, 94, 193, 196},
};

constexpr RampPoint fireworkPoints[] = {
	{0, 255, 0, 255},
	{20, 135, 0, 255},
	{40, 1, 0, 255},
	{60, 0, 124, 255},
	{80, 0, 254, 255},
	{100, 0, 255, 128},
	{120, 0, 255, 0},
	{140, 130, 255, 0},
	{160, 255, 253, 0},
	{180, 255, 121, 0},
	{199, 255, 0, 0},
};

static_assert(coldFlamePoints[10].entry == FIRE_COLOUR_COUNT - 1);
static_assert(fireworkPoints[10].entry == FIRE_COLOUR_COUNT - 1);
} // namespace

constinit const FireColourRamp coldFlameColours = Interpolate(coldFlamePoints);
constinit const FireColourRamp fireworkColours = Interpolate(fireworkPoints);
