/*
 * Keeps a 0/255 mask and its outline in step with a radius. SetRadius clamps and sizes, has the
 * virtual GenerateBitmap fill the mask, then reads the outline off it, so a subclass supplies only
 * its shape. The base constructor cannot reach an override, so subclasses start at radius zero and
 * call SetRadius again themselves.
 */
#include "simulation/Brush.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

Brush::Brush(ui::Point initialRadius)
{
	SetRadius(initialRadius);
}

void Brush::SetRadius(ui::Point newRadius)
{
	radius = ui::Point(std::clamp(newRadius.X, 0, MAX_RADIUS), std::clamp(newRadius.Y, 0, MAX_RADIUS));
	// The odd size leaves a centre pixel: radius 3 gives 7.
	size = radius * 2 + ui::Point(1, 1);
	GenerateBitmap();
	UpdateOutline();
}

const unsigned char* Brush::GetBitmap()
{
	if (bitmap.empty())
		GenerateBitmap();
	return bitmap.empty() ? nullptr : bitmap.data();
}

const unsigned char* Brush::GetOutline()
{
	if (outline.empty())
		UpdateOutline();
	return outline.empty() ? nullptr : outline.data();
}

void Brush::GenerateBitmap()
{
	bitmap.assign(size_t(size.X) * size.Y, 255);
}

void Brush::UpdateOutline()
{
	if (bitmap.empty())
		GenerateBitmap();
	if (bitmap.empty())
		return;
	outline.assign(bitmap.size(), 0);
	auto set = [&](int x, int y) { return bitmap[size_t(y) * size.X + x] != 0; };
	for (int y = 0; y < size.Y; ++y)
	{
		for (int x = 0; x < size.X; ++x)
		{
			if (!set(x, y))
				continue;
			bool border = x == 0 || y == 0 || x == size.X - 1 || y == size.Y - 1;
			// Testing the border first keeps the four neighbour reads inside the mask.
			if (border || !set(x - 1, y) || !set(x + 1, y) || !set(x, y - 1) || !set(x, y + 1))
				outline[size_t(y) * size.X + x] = 255;
		}
	}
}

EllipseBrush::EllipseBrush(ui::Point initialRadius) : Brush(ui::Point(0, 0))
{
	// Inside this constructor the virtual call reaches the ellipse shape.
	SetRadius(initialRadius);
}

void EllipseBrush::GenerateBitmap()
{
	bitmap.assign(size_t(size.X) * size.Y, 0);
	// 64-bit: with radii up to 200 the products pass the range of an int.
	int64_t rx = radius.X, ry = radius.Y;
	for (int y = -radius.Y; y <= radius.Y; ++y)
	{
		for (int x = -radius.X; x <= radius.X; ++x)
		{
			// The ellipse equation multiplied out, so a zero radius causes no division and still
			// sets a line of pixels.
			if (int64_t(x) * x * ry * ry + int64_t(y) * y * rx * rx <= rx * rx * ry * ry)
				bitmap[size_t(y + radius.Y) * size.X + (x + radius.X)] = 255;
		}
	}
}

TriangleBrush::TriangleBrush(ui::Point initialRadius) : Brush(ui::Point(0, 0))
{
	SetRadius(initialRadius);
}

void TriangleBrush::GenerateBitmap()
{
	bitmap.assign(size_t(size.X) * size.Y, 0);
	int64_t rx = radius.X, ry = radius.Y;
	for (int y = -radius.Y; y <= radius.Y; ++y)
	{
		for (int x = -radius.X; x <= radius.X; ++x)
		{
			// The half-width grows linearly from 0 to rx: with radius (2, 2), rows y = -2, 0, 2
			// reach |x| = 0, 1, 2.
			if (2 * std::abs(int64_t(x)) * ry <= rx * (y + ry))
				bitmap[size_t(y + radius.Y) * size.X + (x + radius.X)] = 255;
		}
	}
}
