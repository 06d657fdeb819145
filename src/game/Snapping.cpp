/*
 * Both snaps round the segment's angle to the nearest allowed one, then place the end there at its
 * old distance.
 */
#include "game/Snapping.h"

#include <cmath>
#include <numbers>

namespace
{

// The point at the angle and the start's distance from the end, rounded half up.
ui::Point AtAngle(ui::Point start, ui::Point end, double angle)
{
	double dx = end.X - start.X, dy = end.Y - start.Y;
	double length = std::sqrt(dx * dx + dy * dy);
	return ui::Point(int(start.X + std::cos(angle) * length + 0.5), int(start.Y + std::sin(angle) * length + 0.5));
}

double AngleOf(ui::Point start, ui::Point end)
{
	return std::atan2(double(end.Y - start.Y), double(end.X - start.X));
}

} // namespace

ui::Point SnapLine(ui::Point start, ui::Point end)
{
	// From (0, 0) to (10, 3) the angle is 0.37 steps, which rounds to 0: the end becomes (10, 0).
	constexpr double step = std::numbers::pi / 4;
	double angle = std::floor(AngleOf(start, end) / step + 0.5) * step;
	return AtAngle(start, end, angle);
}

ui::Point SnapRectangle(ui::Point start, ui::Point end)
{
	constexpr double quarter = std::numbers::pi / 2, eighth = std::numbers::pi / 4;
	// Shifting by an eighth turns diagonals into whole quarters for rounding; (10, 3) becomes (7,
	// 7).
	double angle = std::floor((AngleOf(start, end) + eighth) / quarter + 0.5) * quarter - eighth;
	return AtAngle(start, end, angle);
}
