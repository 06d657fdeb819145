#pragma once
// The shapes of a stroke, shared by the painters and the tools: the pixels of a brush around a
// point, and the one line stepper.

#include "simulation/Brush.h"
#include "simulation/SimulationConstants.h"

#include <cstdlib>
#include <utility>

// Calls paint(x, y) for every set pixel of the brush centred on (x, y) that lies in the grid,
// row by row. The brush builds its bitmap on first use.
template <typename Paint>
void ForEachBrushPixel(Brush* brush, int x, int y, Paint&& paint)
{
	const unsigned char* bitmap = brush->GetBitmap();
	if (!bitmap)
		return;
	ui::Point size = brush->GetSize();
	ui::Point radius = brush->GetRadius();
	for (int row = 0; row < size.Y; ++row)
	{
		for (int column = 0; column < size.X; ++column)
		{
			if (!bitmap[row * size.X + column])
				continue;
			int px = x - radius.X + column, py = y - radius.Y + row;
			if (px >= 0 && px < XRES && py >= 0 && py < YRES)
				paint(px, py);
		}
	}
}

// A Bresenham walk with a float error term. With extra points on, every step in the minor
// direction also paints the diagonal neighbour, so a one-pixel line is 4-connected; stopAtEnd
// leaves out an extra point that would pass the end of the line.

template <typename Paint>
void StepLine(int x1, int y1, int x2, int y2, bool extraPoints, bool stopAtEnd, Paint&& paint)
{
	bool steep = std::abs(y2 - y1) > std::abs(x2 - x1);
	if (steep)
	{
		std::swap(x1, y1);
		std::swap(x2, y2);
	}
	if (x1 > x2)
	{
		std::swap(x1, x2);
		std::swap(y1, y2);
	}
	float slope = x1 == x2 ? 0.0f : float(std::abs(y2 - y1)) / float(x2 - x1);
	int step = y1 < y2 ? 1 : -1;
	float error = 0;
	int y = y1;
	auto at = [&](int major, int minor) {
		if (steep)
			paint(minor, major);
		else
			paint(major, minor);
	};
	for (int x = x1; x <= x2; ++x)
	{
		at(x, y);
		error += slope;
		if (error >= 0.5f)
		{
			y += step;
			bool withinLine = step > 0 ? y <= y2 : y >= y2;
			if (extraPoints && (!stopAtEnd || withinLine))
				at(x, y);
			error -= 1.0f;
		}
	}
}
