// Drawing the program's icon: a rounded dark tile, a mound of sand-coloured grains along a
// smooth curve, and a thin stream of grains falling onto its peak.
#include "graphics/ProgramIcon.h"

#include <cmath>

namespace
{

constexpr std::uint32_t Opaque(int r, int g, int b)
{
	return 0xFF000000u | (static_cast<std::uint32_t>(r) << 16) | (static_cast<std::uint32_t>(g) << 8) |
	       static_cast<std::uint32_t>(b);
}

// A fixed scatter, so that the grains look loose but the icon never changes.
unsigned Scatter(int x, int y)
{
	unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u;
	h = (h ^ (h >> 13)) * 1274126177u;
	return h ^ (h >> 16);
}

bool InsideTile(int x, int y)
{
	constexpr int RADIUS = 5;
	constexpr int LAST = PROGRAM_ICON_SIZE - 1;
	int cx = x < RADIUS ? RADIUS : x > LAST - RADIUS ? LAST - RADIUS : x;
	int cy = y < RADIUS ? RADIUS : y > LAST - RADIUS ? LAST - RADIUS : y;
	int dx = x - cx;
	int dy = y - cy;
	return dx * dx + dy * dy <= RADIUS * RADIUS;
}

} // namespace

std::vector<std::uint32_t> ProgramIconPixels()
{
	constexpr int SIZE = PROGRAM_ICON_SIZE;
	const std::uint32_t sand[] = {Opaque(255, 224, 160), Opaque(240, 200, 130), Opaque(225, 180, 110)};
	std::vector<std::uint32_t> pixels(SIZE * SIZE, 0);
	for (int y = 0; y < SIZE; ++y)
	{
		for (int x = 0; x < SIZE; ++x)
		{
			if (!InsideTile(x, y))
				continue;
			std::uint32_t colour = Opaque(16, 24, 40);
			// The mound: a bell curve, its top at the middle, 16 pixels high.
			double offset = (x - SIZE / 2 + 0.5) / 7.0;
			int surface = SIZE - 3 - static_cast<int>(16 * std::exp(-offset * offset));
			unsigned grain = Scatter(x, y);
			if (y > surface || (y == surface && grain % 3 != 0))
				colour = sand[grain % 3];
			// The stream: every other row of the middle column above the mound.
			else if ((x == SIZE / 2 - 1 || x == SIZE / 2) && y >= 4 && y % 3 == (x & 1) && grain % 4 != 0)
				colour = sand[0];
			pixels[y * SIZE + x] = colour;
		}
	}
	return pixels;
}
