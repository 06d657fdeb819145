#include "simulation/Sign.h"

#include "common/MathUtil.h"
#include "common/RegexMatch.h"
#include "graphics/Graphics.h"
#include "simulation/SignSurface.h"
#include "simulation/Simulation.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace
{

bool InsideGrid(int x, int y)
{
	return x >= 0 && x < XRES && y >= 0 && y < YRES;
}

std::string Formatted(const char* pattern, double value)
{
	// A temperature or pressure of any float fits easily; the cut keeps the 255-character rule
	// for values a script may have made absurd.
	char buffer[Sign::MaxTextLength + 1];
	std::snprintf(buffer, sizeof buffer, pattern, value);
	return buffer;
}

} // namespace

bool Sign::IsLink() const
{
	std::string considered = text.substr(0, MaxTextLength);
	return RegexMatch(considered.c_str(), LinkPattern) == 0;
}

std::string Sign::GetDisplayText(const Simulation& sim) const
{
	std::string considered = text.substr(0, MaxTextLength);
	if (considered == "{p}")
	{
		float pressure = InsideGrid(x, y) ? sim.airPressure[y / CELL][x / CELL] : 0.0f;
		return Formatted("Pressure: %3.2f", pressure);
	}
	if (considered == "{t}")
	{
		if (InsideGrid(x, y) && sim.particleMap[y][x])
			return Formatted("Temp: %4.2f", sim.particles[MapIndex(sim.particleMap[y][x])].temp - 273.15);
		return "Temp: 0.00";
	}
	if (RegexMatch(considered.c_str(), LinkPattern) == 0)
	{
		// The expression guarantees a colon, a bar after it and a closing brace after that.
		std::size_t bar = considered.find('|', considered.find(':'));
		std::size_t close = considered.find('}', bar + 1);
		return considered.substr(bar + 1, close - bar - 1);
	}
	return considered;
}

void Sign::GetTextBox(const std::string& displayText, int& x0, int& y0, int& width, int& height) const
{
	width = Graphics::TextWidth(displayText) + 5;
	height = 15;
	// A sign may stand anywhere an int reaches (saves keep such positions); a box beyond that
	// range is as far off the surface as its edge, so it saturates there.
	switch (justification)
	{
	case Left:
		x0 = x;
		break;
	case Right:
		x0 = SaturatingSubtract(x, width);
		break;
	default:
		x0 = SaturatingSubtract(x, width / 2);
		break;
	}
	y0 = y < 19 ? y + 4 : y - 18;
}

bool SignReachesSurface(const Sign& sign, int x0, int y0, int width, int height, int surfaceWidth, int surfaceHeight)
{
	const int x = sign.x, y = sign.y;
	// The box is drawn one pixel wider than its width; the pointer runs three pixels from the
	// anchor.
	const int64_t left = std::min<int64_t>(x0, int64_t(x) - 3), right = std::max(int64_t(x0) + 1 + width, int64_t(x) + 3);
	const int64_t top = std::min<int64_t>(y0, int64_t(y) - 3), bottom = std::max(int64_t(y0) + height, int64_t(y) + 3);
	return right >= 0 && left < surfaceWidth && bottom >= 0 && top < surfaceHeight;
}
