/*
 * Checks PixelBuffer's ownership of its pixels, its clipping and its two ways of writing: the Set
 * calls store a colour scaled by alpha, and the Blend calls mix it with what is there. Pixels are
 * read directly at y * width + x.
 */
#include "graphics/PixelBuffer.h"
#include "graphics/Font.h"

#include <gtest/gtest.h>

TEST(PixelBuffer, StartsBlackAndCopiesDeeply)
{
	PixelBuffer buffer(4, 3);
	for (int i = 0; i < 12; i++)
		EXPECT_EQ(buffer.pixels[i], 0u);
	buffer.pixels[7] = 0xABCDEF;
	PixelBuffer copy(buffer);
	// Changing the source after the copy exposes a shared array: the copy would then read 0.
	buffer.pixels[7] = 0;
	EXPECT_EQ(copy.pixels[7], 0xABCDEFu);
	EXPECT_EQ(copy.width, 4);
	EXPECT_EQ(copy.height, 3);

	// Starting from 1 x 1 forces the assignment to take over a new size as well as the pixels.
	PixelBuffer other(1, 1);
	other = copy;
	copy.pixels[7] = 1;
	EXPECT_EQ(other.pixels[7], 0xABCDEFu);
	EXPECT_EQ(other.width, 4);
}

TEST(PixelBuffer, ANegativeSizeIsAnEmptyImage)
{
	PixelBuffer buffer(-3, 5);
	EXPECT_EQ(buffer.width, 0);
	// With a width of 0 no point is inside, so both calls have to return without writing.
	buffer.SetPixel(0, 0, 255, 255, 255, 255);
	buffer.SetCharacter(0, 0, 'A', 255, 255, 255, 255);
}

TEST(PixelBuffer, SetPixelScalesByAlphaOverTwoFiftySixAndIgnoresOutsidePoints)
{
	PixelBuffer buffer(3, 2);
	buffer.pixels[0] = 0xFFFFFF;
	buffer.SetPixel(0, 0, 255, 128, 1, 255);
	EXPECT_EQ(buffer.pixels[0], PixRGB(254, 127, 0)); // stored, not blended, and x * 255 >> 8
	buffer.SetPixel(1, 0, 200, 100, 50, 128);
	EXPECT_EQ(buffer.pixels[1], PixRGB(100, 50, 25));
	// (3, 0) would be index 3, the first pixel of row 1, so checking only the index would not
	// catch it; x and y need their own bounds.
	for (auto [x, y] : {std::pair{-1, 0}, {3, 0}, {0, -1}, {0, 2}})
		buffer.SetPixel(x, y, 255, 255, 255, 255);
	EXPECT_EQ(buffer.pixels[2] | buffer.pixels[3] | buffer.pixels[4] | buffer.pixels[5], 0u);
}

TEST(PixelBuffer, BlendPixelUsesTheBlendingRule)
{
	PixelBuffer buffer(2, 2);
	buffer.pixels[3] = 0xFFFFFF;
	buffer.BlendPixel(1, 1, 0, 0, 0, 0);
	// Alpha 0 is not a no-op: each channel still drops from 0xFF to 0xFE.
	EXPECT_EQ(buffer.pixels[3], 0xFEFEFEu);
	buffer.BlendPixel(2, 1, 0, 0, 0, 255);
	EXPECT_EQ(buffer.pixels[3], 0xFEFEFEu);
}

TEST(PixelBuffer, SetCharacterWritesBlackWhereTheGlyphHasNoCoverage)
{
	PixelBuffer buffer(20, 12);
	// A green ground tells a written black pixel from an untouched one.
	for (int i = 0; i < 240; i++)
		buffer.pixels[i] = 0x00FF00;
	unsigned char c = 'x';
	int w = FontGlyphWidth(c);
	EXPECT_EQ(buffer.SetCharacter(2, 1, c, 255, 255, 255, 255), 2 + w);
	ForEachGlyphPixel(c, 2, 1,
	                  [&](int x, int y, int v)
	                  {
		                  // Coverage 3 gives k = 255 and a channel of 254; coverage 1 gives k = 85
		                  // and 84; coverage 0 gives black, not green.
		                  int k = 255 * v / 3;
		                  EXPECT_EQ(buffer.pixels[y * 20 + x], PixRGB(255 * k >> 8, 255 * k >> 8, 255 * k >> 8))
		                      << x << "," << y;
	                  });
	EXPECT_EQ(buffer.pixels[0], 0x00FF00u);
}

TEST(PixelBuffer, GlyphsAreClippedToTheBuffer)
{
	// A glyph cell larger than the buffer and hanging over every edge; AddressSanitizer
	// watches for any write outside.
	PixelBuffer buffer(3, 4);
	for (int x : {-4, -1, 0, 2})
		for (int y : {-6, 0, 3})
		{
			buffer.SetCharacter(x, y, 'M', 255, 255, 255, 255);
			buffer.BlendCharacter(x, y, 'W', 10, 20, 30, 128);
		}
	// The returned x advances by the full glyph width even though most of the glyph is clipped.
	EXPECT_EQ(buffer.BlendCharacter(1, 1, 'M', 1, 1, 1, 1), 1 + FontGlyphWidth('M'));
}
