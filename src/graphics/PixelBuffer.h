#pragma once
// An off-screen image of 0x00RRGGBB pixels: menu icons, widget textures, screenshots and
// thumbnail placeholders. It can take font glyphs, written or blended.

#include "graphics/Canvas.h"
#include "graphics/Pixel.h"

class PixelBuffer
{
public:
	pixel* pixels; // width * height, row by row, owned
	int width;
	int height;

	// Black pixels; a negative size counts as 0.
	PixelBuffer(int width, int height);
	PixelBuffer(const PixelBuffer& other);
	PixelBuffer& operator=(const PixelBuffer& other);
	~PixelBuffer();

	Canvas Target() const { return Canvas(pixels, width, height); }

	// The glyph blended in, as Graphics::DrawCharacter does; returns x plus its width.
	int BlendCharacter(int x, int y, unsigned char character, int r, int g, int b, int a)
	{
		return Target().DrawCharacter(x, y, character, r, g, b, a);
	}
	// The glyph's cell stored as the colour scaled by its coverage, black where it has none;
	// returns x plus its width.
	int SetCharacter(int x, int y, unsigned char character, int r, int g, int b, int a)
	{
		return Target().SetCharacter(x, y, character, r, g, b, a);
	}
	// Stores (r * a >> 8, g * a >> 8, b * a >> 8) without reading the old pixel.
	void SetPixel(int x, int y, int r, int g, int b, int a) { Target().StoreScaledPixel(x, y, r, g, b, a); }
	void BlendPixel(int x, int y, int r, int g, int b, int a) { Target().BlendPixel(x, y, r, g, b, a); }
};
