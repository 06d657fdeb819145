// The primitives of every drawing target.
//
// Index:
//   [SECTION] Lines
//   [SECTION] Rectangles
//   [SECTION] Images
//   [SECTION] Glyphs
//   [SECTION] Text

#include "graphics/Canvas.h"

#include <algorithm>
#include <cstring>

namespace
{

// The span [from, from + length) cut to [0, limit), as a begin and an end; empty when begin >= end.
struct Span
{
	int begin, end;
};
// Works in 64 bits so that from + length cannot overflow an int. With limit 5, (-3, 10) becomes
// [0, 5), while (8, 4) lies outside and becomes the empty [8, 8). A negative length is empty too.
Span ClipSpan(long long from, long long length, int limit)
{
	long long begin = std::max<long long>(from, 0);
	long long end = std::min<long long>(from + length, limit);
	if (end < begin)
		end = begin;
	return {static_cast<int>(begin), static_cast<int>(end)};
}

} // namespace

// [SECTION] Lines

void Canvas::DrawLine(int x1, int y1, int x2, int y2, int r, int g, int b, int a) const
{
	// The target's size only lets StepLine stop early; BlendPixel still rejects the points before
	// the near edges or off the minor axis.
	StepLine(x1, y1, x2, y2, width, height, [&](int x, int y) { BlendPixel(x, y, r, g, b, a); });
}

void Canvas::XorLine(int x1, int y1, int x2, int y2) const
{
	int areaWidth = std::min(width, SIMULATION_AREA_WIDTH);
	int areaHeight = std::min(height, SIMULATION_AREA_HEIGHT);
	StepLine(x1, y1, x2, y2, areaWidth, areaHeight,
	         [&](int x, int y)
	         {
		         // StepLine stops only at the far end of the major axis and At checks nothing, so
		         // this test is what keeps the access within the area.
		         if (x < 0 || x >= areaWidth || y < 0 || y >= areaHeight)
			         return;
		         pixel& target = At(x, y);
		         // Brightness weighs green 3, red 2 and blue 1. Black gives 0 and turns light
		         // grey; that grey gives 6 * 192 = 1152 and turns dark, and the dark one gives 6 *
		         // 64 = 384 and turns light again. A second pass therefore does not bring back the
		         // original colours.
		         target = 3 * PixG(target) + 2 * PixR(target) + PixB(target) < 512 ? 0xC0C0C0 : 0x404040;
	         });
}

// [SECTION] Rectangles

void Canvas::DrawRect(int x, int y, int w, int h, int r, int g, int b, int a) const
{
	// The two rows first, then the two columns between them; a one-pixel-high (or wide)
	// rectangle thus blends its single row (or column) twice.
	long long bottom = static_cast<long long>(y) + h - 1;
	// Both far edges stay in 64 bits until they are known to lie on the target; only then is the
	// narrowing to int harmless.
	long long right = static_cast<long long>(x) + w - 1;
	Span columns = ClipSpan(x, w, width);
	for (int i = columns.begin; i < columns.end; i++)
	{
		BlendPixel(i, y, r, g, b, a);
		if (bottom >= 0 && bottom < height)
			BlendPixel(i, static_cast<int>(bottom), r, g, b, a);
	}
	// The corners belong to the rows above, so the columns leave them out and no corner is blended
	// twice: y = 10 and h = 5 give side rows 11 to 13 between rows 10 and 14.
	Span rows = ClipSpan(static_cast<long long>(y) + 1, static_cast<long long>(h) - 2, height);
	for (int j = rows.begin; j < rows.end; j++)
	{
		BlendPixel(x, j, r, g, b, a);
		if (right >= 0 && right < width)
			BlendPixel(static_cast<int>(right), j, r, g, b, a);
	}
}

void Canvas::FillRect(int x, int y, int w, int h, int r, int g, int b, int a) const
{
	// Clipping once up front lets the inner loop index the row directly, without a test per pixel.
	Span columns = ClipSpan(x, w, width);
	Span rows = ClipSpan(y, h, height);
	for (int j = rows.begin; j < rows.end; j++)
	{
		pixel* row = pixels + j * width;
		for (int i = columns.begin; i < columns.end; i++)
			row[i] = BlendedPixel(row[i], r, g, b, a);
	}
}

void Canvas::ClearRect(int x, int y, int w, int h) const
{
	Span columns = ClipSpan(static_cast<long long>(x) + 1, static_cast<long long>(w) - 1, width);
	Span rows = ClipSpan(static_cast<long long>(y) + 1, static_cast<long long>(h) - 1, height);
	// An empty span can begin beyond the right edge, so leave before a pointer is formed from it.
	if (columns.begin >= columns.end)
		return;
	for (int j = rows.begin; j < rows.end; j++)
		std::memset(pixels + j * width + columns.begin, 0, sizeof(pixel) * (columns.end - columns.begin));
}

// [SECTION] Images

void Canvas::DrawImage(const pixel* data, int x, int y, int w, int h, int a) const
{
	if (!data || w <= 0)
		return;
	// Rows past the bottom are dropped by count: on a target 424 high, y = 420 and h = 10 leave 4.
	long long rowsShown = h;
	if (static_cast<long long>(y) + h > height)
		rowsShown = static_cast<long long>(height) - y;
	if (rowsShown <= 0 || y < 0)
		return;
	// The source keeps its own stride, so clipped columns are skipped, never shifted.
	Span columns = ClipSpan(x, w, width);
	if (columns.begin >= columns.end)
		return;
	// The source column that lands on the first visible target column: x = -3 gives 3, and 0 when
	// the image starts on the target.
	int firstSource = static_cast<int>(columns.begin - static_cast<long long>(x));
	for (int j = 0; j < rowsShown; j++)
	{
		const pixel* source = data + static_cast<long long>(j) * w + firstSource;
		pixel* target = pixels + (y + j) * width + columns.begin;
		int count = columns.end - columns.begin;
		// The opaque case copies whole pixel values without blending; memcpy requires that the
		// image does not overlap the target.
		if (a >= 255)
			std::memcpy(target, source, sizeof(pixel) * count);
		else
			for (int i = 0; i < count; i++)
				target[i] = BlendedPixel(target[i], PixR(source[i]), PixG(source[i]), PixB(source[i]), a);
	}
}

// [SECTION] Glyphs

int Canvas::DrawCharacter(int x, int y, unsigned char character, int r, int g, int b, int a) const
{
	// Coverage counts in thirds, so at alpha 255 the values 1, 2 and 3 blend at 85, 170 and 255.
	// Adding the glyph's width to x gives the pen position for the next glyph.
	return x + ForEachGlyphPixel(character, x, y,
	                             [&](int px, int py, int coverage) { BlendPixel(px, py, r, g, b, a * coverage / 3); });
}

int Canvas::DrawCharacterAdditive(int x, int y, unsigned char character, int r, int g, int b, int a) const
{
	return x + ForEachGlyphPixel(character, x, y,
	                             [&](int px, int py, int coverage) { AddPixel(px, py, r, g, b, a * coverage / 3); });
}

int Canvas::SetCharacter(int x, int y, unsigned char character, int r, int g, int b, int a) const
{
	return x + ForEachGlyphPixel(character, x, y,
	                             [&](int px, int py, int coverage)
	                             { StoreScaledPixel(px, py, r, g, b, a * coverage / 3); });
}

// [SECTION] Text

namespace
{

// The colours of the 0x08 code; a letter not listed keeps the current colour.
bool NamedTextColour(unsigned char letter, int& r, int& g, int& b)
{
	switch (letter)
	{
	case 'b':
		r = 0, g = 0, b = 255;
		return true;
	case 'g':
		r = 192, g = 192, b = 192;
		return true;
	case 'l':
		r = 255, g = 75, b = 75;
		return true;
	case 'o':
		r = 255, g = 216, b = 32;
		return true;
	case 'r':
		r = 255, g = 0, b = 0;
		return true;
	case 't':
		r = 32, g = 170, b = 255;
		return true;
	case 'w':
		r = 255, g = 255, b = 255;
		return true;
	default:
		return false;
	}
}

} // namespace

void Canvas::DrawText(int x, int y, const char* text, int r, int g, int b, int a) const
{
	if (!text)
		return;
	int red = r, green = g, blue = b;                // the current colour
	int savedRed = r, savedGreen = g, savedBlue = b; // restored by 0x0E
	bool inverted = false;
	int penX = x, penY = y;
	// Read as unsigned bytes so that colour components above 127 do not turn negative.
	for (const unsigned char* at = reinterpret_cast<const unsigned char*>(text); *at; at++)
	{
		switch (*at)
		{
		case 0x01:
			inverted = !inverted;
			// The current colour itself is flipped, so a second 0x01 restores it exactly. The
			// saved colour is left alone.
			red = 255 - red, green = 255 - green, blue = 255 - blue;
			break;
		case 0x08:
			// A code at the very end has no letter; stepping over it would carry the loop past the
			// terminator.
			if (!at[1])
				return;
			NamedTextColour(at[1], red, green, blue);
			// The table holds plain colours, so they are flipped while inversion is on: 'r' then
			// draws as (0, 255, 255).
			if (inverted)
				red = 255 - red, green = 255 - green, blue = 255 - blue;
			at++;
			break;
		case 0x0A:
			penX = x;
			penY += FONT_LINE_HEIGHT;
			break;
		case 0x0E:
			// Before any 0x0F this is the colour passed by the caller.
			red = savedRed, green = savedGreen, blue = savedBlue;
			break;
		case 0x0F:
			// A zero component would end the text, so callers write 1 for none.
			if (!at[1] || !at[2] || !at[3])
				return;
			// There is one saved colour, not a stack: a second 0x0F overwrites what the first one
			// saved.
			savedRed = red, savedGreen = green, savedBlue = blue;
			red = at[1], green = at[2], blue = at[3];
			at += 3;
			break;
		default:
			penX = DrawCharacter(penX, penY, *at, red, green, blue, a);
		}
	}
}
