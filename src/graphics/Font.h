#pragma once
// The built-in bitmap font: 256 glyphs, one per byte value, each 10 rows high with a width of
// its own, every pixel a coverage of 0..3 thirds. The two tables are generated at build time
// from the editable pictures in src/graphics/font/Font.txt.
//
// A glyph record is one signed width byte w, then ceil(20 * w / 8) bytes holding the 10 rows
// of w two-bit values, top row first and left to right. Each byte gives four values, starting
// with its bits 0-1; the stream runs on across row ends without padding.

#include <cstdint>

constexpr int FONT_GLYPH_HEIGHT = 10; // rows of a glyph cell
constexpr int FONT_LINE_HEIGHT = 12;  // pen step of a new line

extern const int16_t FontGlyphOffsets[256]; // record of each byte value in FontGlyphData
extern const uint8_t FontGlyphData[];       // the records back to back, padded with zeros
extern const int FontGlyphDataSize;         // bytes of FontGlyphData, padding included

inline int FontGlyphWidth(unsigned char character)
{
	return static_cast<int8_t>(FontGlyphData[FontGlyphOffsets[character]]);
}

// Calls plot(px, py, v) for each of the 10 x w pixels of the glyph placed with its top-left at
// (x, y), rows outer, v being the pixel's coverage 0..3; zero-coverage pixels are visited too,
// since every drawing mode writes them. A glyph whose width is 0 or less visits nothing.
// Returns the glyph's width.
template <typename Plot> inline int ForEachGlyphPixel(unsigned char character, int x, int y, Plot&& plot)
{
	const uint8_t* record = FontGlyphData + FontGlyphOffsets[character];
	int width = static_cast<int8_t>(record[0]);
	const uint8_t* bits = record + 1;
	unsigned int current = 0;
	int valuesLeft = 0;
	for (int row = 0; row < FONT_GLYPH_HEIGHT && width > 0; row++)
	{
		for (int column = 0; column < width; column++)
		{
			if (valuesLeft == 0)
			{
				current = *bits++;
				valuesLeft = 4;
			}
			plot(x + column, y + row, static_cast<int>(current & 3));
			current >>= 2;
			valuesLeft--;
		}
	}
	return width;
}
