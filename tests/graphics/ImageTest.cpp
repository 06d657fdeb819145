/*
 * Checks how Graphics::DrawImage clips, copies and blends images on the 629 x 424 surface. The
 * tests draw at or over an edge, look at single pixels to prove which source pixel landed there,
 * and count the changed pixels to catch stray writes.
 */
#include "SurfaceFixture.h"

#include "graphics/PixelBuffer.h"

#include <vector>

using ImageTest = SurfaceFixture;

namespace
{

// A w x h image whose pixel (i, j) encodes its own position, so a shifted copy shows.
std::vector<pixel> PositionImage(int w, int h)
{
	// Rows are stored one after another. No pixel is 0, so CountNot(0) counts every one that is
	// drawn on a cleared surface.
	std::vector<pixel> image;
	for (int j = 0; j < h; j++)
		for (int i = 0; i < w; i++)
			image.push_back(PixRGB(i + 1, j + 1, 7));
	return image;
}

} // namespace

TEST_F(ImageTest, RowsBelowTheSurfaceAreCutOff)
{
	auto image = PositionImage(5, 10);
	graphics.DrawImage(image.data(), 30, 420, 5, 10, 255);
	// Rows 420 to 423 are left of the ten, each 5 wide.
	EXPECT_EQ(CountNot(0), 5 * 4);
	EXPECT_EQ(At(30, 420), PixRGB(1, 1, 7));
	EXPECT_EQ(At(34, 423), PixRGB(5, 4, 7));
}

TEST_F(ImageTest, AnImageReachingAboveTheSurfaceIsLeftOut)
{
	auto image = PositionImage(5, 10);
	// Unlike the bottom edge, the top one is all or nothing: at y = -1 even the nine rows that
	// would fit are dropped, both when copying and when blending.
	graphics.DrawImage(image.data(), 30, -1, 5, 10, 255);
	graphics.DrawImage(image.data(), 30, -1, 5, 10, 100);
	graphics.DrawImage(image.data(), 30, 424, 5, 10, 255);
	graphics.DrawImage(nullptr, 30, 30, 5, 10, 255);
	EXPECT_EQ(CountNot(0), 0);
}

TEST_F(ImageTest, ColumnsOffEitherSideAreSkippedWithoutShifting)
{
	Fill(0xFFFFFF);
	auto image = PositionImage(20, 3);
	graphics.DrawImage(image.data(), 620, 50, 20, 3, 255);
	EXPECT_EQ(At(620, 50), PixRGB(1, 1, 7));
	EXPECT_EQ(At(628, 52), PixRGB(9, 3, 7));
	// Nothing spills into the start of the next row.
	EXPECT_EQ(At(0, 51), 0xFFFFFFu);
	// Columns 620 to 628 are 9 of the 20.
	EXPECT_EQ(CountNot(0xFFFFFF), 9 * 3);

	// Source column 5 lands on x = 0, hence red 6 there, and the last column, 19, lands on x = 14.
	graphics.DrawImage(image.data(), -5, 100, 20, 3, 255);
	EXPECT_EQ(At(0, 100), PixRGB(6, 1, 7));
	EXPECT_EQ(At(14, 102), PixRGB(20, 3, 7));
	EXPECT_EQ(At(15, 102), 0xFFFFFFu);
}

TEST_F(ImageTest, BelowFullAlphaThePixelsAreBlended)
{
	Fill(PixRGB(0, 0, 200));
	std::vector<pixel> image(4, PixRGB(255, 255, 255));
	graphics.DrawImage(image.data(), 2, 2, 2, 2, 128);
	EXPECT_EQ(At(3, 3), BlendedPixel(PixRGB(0, 0, 200), 255, 255, 255, 128));
	graphics.DrawImage(image.data(), 10, 10, 2, 2, 300); // above 255 is a copy
	EXPECT_EQ(At(11, 11), 0xFFFFFFu);
}

TEST_F(ImageTest, APixelBufferIsDrawnWithItsOwnSize)
{
	PixelBuffer buffer(3, 2);
	// Index 5 is 1 * 3 + 2, the point (2, 1), which lands on (102, 201).
	buffer.pixels[5] = 0x123456;
	graphics.DrawImage(&buffer, 100, 200, 255);
	EXPECT_EQ(At(102, 201), 0x123456u);
	graphics.DrawImage(static_cast<const PixelBuffer*>(nullptr), 0, 0, 255);
	EXPECT_EQ(CountNot(0), 1);
}
