// Liang-Barsky clipping of one segment against the grid's rectangle.
#include "game/StrokeClipping.h"

#include "simulation/SimulationConstants.h"

#include <algorithm>
#include <cmath>

bool InsideGrid(ui::Point point)
{
	return point.X >= 0 && point.X < XRES && point.Y >= 0 && point.Y < YRES;
}

// Points on the segment are start + t * (end - start). Each side narrows the range of t from enter
// to leave; an empty range means no part is inside.
bool ClipSegmentToGrid(ui::Point& start, ui::Point& end)
{
	if (InsideGrid(start) && InsideGrid(end))
		return true;
	double x0 = start.X, y0 = start.Y;
	double dx = end.X - start.X, dy = end.Y - start.Y;
	double enter = 0, leave = 1;
	// Each side of the rectangle as p * t <= q.
	const double sides[4][2] = {{-dx, x0}, {dx, XRES - 1 - x0}, {-dy, y0}, {dy, YRES - 1 - y0}};
	for (const auto& side : sides)
	{
		double p = side[0], q = side[1];
		// Parallel to this side: the segment is wholly inside it or wholly outside.
		if (p == 0)
		{
			if (q < 0)
				return false;
			continue;
		}
		// From (-10, 5) to (10, 5) the left side gives -10 / -20 = 0.5, so the stroke enters at x
		// = 0.
		double t = q / p;
		if (p < 0)
			enter = std::max(enter, t);
		else
			leave = std::min(leave, t);
		if (enter > leave)
			return false;
	}
	auto at = [&](double t)
	{
		int x = int(std::lround(x0 + t * dx)), y = int(std::lround(y0 + t * dy));
		return ui::Point(std::clamp(x, 0, XRES - 1), std::clamp(y, 0, YRES - 1));
	};
	ui::Point clippedStart = InsideGrid(start) ? start : at(enter);
	ui::Point clippedEnd = InsideGrid(end) ? end : at(leave);
	start = clippedStart;
	end = clippedEnd;
	return true;
}
