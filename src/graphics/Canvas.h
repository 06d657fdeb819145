#pragma once
// A drawing target: a pixel array with its width and height, not owned. The window's surface
// (Graphics), the renderer's frame and the off-screen PixelBuffer all draw through it, so each
// primitive exists once. Every primitive skips, pixel by pixel, what falls outside the target,
// so any coordinates may be passed.

#include "graphics/Font.h"
#include "graphics/Pixel.h"
#include "graphics/SurfaceSize.h"

#include <cstdlib>
#include <utility>

class Canvas
{
public:
	pixel* pixels;
	int width;
	int height;

	constexpr Canvas(pixel* targetPixels, int targetWidth, int targetHeight)
	    : pixels(targetPixels), width(targetWidth), height(targetHeight)
	{
	}

	bool Contains(int x, int y) const { return x >= 0 && x < width && y >= 0 && y < height; }
	pixel& At(int x, int y) const { return pixels[y * width + x]; }

	void BlendPixel(int x, int y, int r, int g, int b, int a) const
	{
		if (Contains(x, y))
			At(x, y) = BlendedPixel(At(x, y), r, g, b, a);
	}
	// Adds the colour weighted by a; an a above 255 is used as it is, only the result is capped.
	void AddPixel(int x, int y, int r, int g, int b, int a) const
	{
		if (Contains(x, y))
			At(x, y) = AddedPixel(At(x, y), r, g, b, a);
	}
	// Stores the colour scaled by a / 256, whatever was there.
	void StoreScaledPixel(int x, int y, int r, int g, int b, int a) const
	{
		if (Contains(x, y))
			At(x, y) = ScaledPixel(r, g, b, a);
	}

	// Blended line from (x1, y1) to (x2, y2), both ends included.
	void DrawLine(int x1, int y1, int x2, int y2, int r, int g, int b, int a) const;
	// The marker line: the stepping of DrawLine, touching only the simulation area, where each
	// pixel becomes light grey on dark ground and dark grey on light ground.
	void XorLine(int x1, int y1, int x2, int y2) const;
	// One-pixel outline of the w x h rectangle at (x, y).
	void DrawRect(int x, int y, int w, int h, int r, int g, int b, int a) const;
	void FillRect(int x, int y, int w, int h, int r, int g, int b, int a) const;
	// Zeroes what lies strictly inside the outline DrawRect would draw with the same numbers.
	void ClearRect(int x, int y, int w, int h) const;
	// A w x h image of 0x00RRGGBB pixels, copied at alpha 255 and above, else blended. An image
	// whose top lies above the target is left out entirely; rows below it are cut off.
	void DrawImage(const pixel* data, int x, int y, int w, int h, int a) const;

	// Glyphs with their top-left at (x, y); each returns x plus the glyph's width. Every pixel of
	// the glyph cell is written, a zero-coverage pixel at alpha 0.
	int DrawCharacter(int x, int y, unsigned char character, int r, int g, int b, int a) const;
	int DrawCharacterAdditive(int x, int y, unsigned char character, int r, int g, int b, int a) const;
	// Stores the colour scaled by the coverage without looking at the old pixels, so the cell's
	// empty pixels become black.
	int SetCharacter(int x, int y, unsigned char character, int r, int g, int b, int a) const;

	// Text with the in-text codes: 0x01 toggles inverted colours, 0x08 and a letter picks a
	// colour, 0x0A starts a line 12 pixels lower, 0x0E restores the colour saved by the last
	// 0x0F, 0x0F R G B saves the current colour and sets (R, G, B).
	void DrawText(int x, int y, const char* text, int r, int g, int b, int a) const;
};

// The stepping shared by every straight line: the major axis is the one with the larger
// extent (x on a tie), the end points are ordered along it, and the minor coordinate steps
// once the accumulated float slope reaches one half. plot(x, y) gets every point in order.
// The walk ends early once the major coordinate has passed the target's far edge
// (widthLimit or heightLimit), beyond which nothing could be seen.
template <typename Plot>
inline void StepLine(int x1, int y1, int x2, int y2, int widthLimit, int heightLimit, Plot&& plot)
{
	bool steep = std::abs(static_cast<long long>(y2) - y1) > std::abs(static_cast<long long>(x2) - x1);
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
	long long majorDifference = static_cast<long long>(x2) - x1;
	long long minorDifference = std::abs(static_cast<long long>(y2) - y1);
	float slope = majorDifference ? static_cast<float>(minorDifference) / static_cast<float>(majorDifference) : 0.0f;
	int minorStep = y1 < y2 ? 1 : -1;
	int majorLimit = steep ? heightLimit : widthLimit;
	float error = 0.0f;
	long long minor = y1;
	for (long long major = x1; major <= x2 && major < majorLimit; major++)
	{
		if (steep)
			plot(static_cast<int>(minor), static_cast<int>(major));
		else
			plot(static_cast<int>(major), static_cast<int>(minor));
		float next = error + slope;
		if (next >= 0.5f)
		{
			minor += minorStep;
			error = next - 1.0f;
		}
		else
			error = next;
	}
}
