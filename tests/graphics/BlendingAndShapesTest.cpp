/*
 * Draws single pixels, rectangles and lines on a 629 x 424 surface and compares the result pixel
 * by pixel. Fill sets a background, At reads one pixel, and CountNot counts the pixels that differ
 * from a colour, so a few At checks with one count also show that nothing else was touched. Opaque
 * white on black tests coverage; black at half alpha on white reveals how often a pixel was
 * blended.
 */
#include "SurfaceFixture.h"

#include <climits>
#include <set>
#include <utility>

using BlendTest = SurfaceFixture;
using RectTest = SurfaceFixture;
using LineTest = SurfaceFixture;

TEST_F(BlendTest, AlphaZeroStillDarkensAndAlpha255Stores)
{
	Fill(0xFFFFFF);
	graphics.BlendPixel(5, 5, 0, 0, 0, 0);
	graphics.BlendPixel(6, 5, 200, 100, 50, 0);
	graphics.BlendPixel(7, 5, 12, 34, 56, 255);
	// Alpha 0 keeps 255 parts of the old channel but divides by 256: (255 * 255) >> 8 = 254. The
	// given colour has no share in it, so both pixels come out alike.
	EXPECT_EQ(At(5, 5), 0xFEFEFEu);
	EXPECT_EQ(At(6, 5), 0xFEFEFEu);
	// The formula would give (12 * 255) >> 8 = 11, so full alpha has to store the colour directly.
	EXPECT_EQ(At(7, 5), PixRGB(12, 34, 56));
}

TEST_F(BlendTest, MixesEachChannelAndShiftsByEight)
{
	Fill(PixRGB(100, 0, 255));
	graphics.BlendPixel(0, 0, 200, 255, 0, 128);
	// (200 * 128 + 100 * 127) >> 8, (255 * 128) >> 8, (255 * 127) >> 8
	EXPECT_EQ(At(0, 0), PixRGB(149, 127, 126));
}

TEST_F(BlendTest, PointsOffTheSurfaceAreIgnoredAndTheCornersAreNot)
{
	const std::pair<int, int> outside[] = {{-1, 0},  {0, -1},    {629, 0},          {0, 424},
	                                       {-1, -1}, {629, 424}, {INT_MIN, INT_MAX}};
	for (auto [x, y] : outside)
		graphics.BlendPixel(x, y, 255, 255, 255, 255);
	EXPECT_EQ(CountNot(0), 0);
	const std::pair<int, int> corners[] = {{0, 0}, {628, 0}, {0, 423}, {628, 423}};
	for (auto [x, y] : corners)
		graphics.BlendPixel(x, y, 255, 255, 255, 255);
	EXPECT_EQ(CountNot(0), 4);
	EXPECT_EQ(At(628, 423), 0xFFFFFFu);
}

TEST_F(RectTest, OutlineCoversExactlyTheBorder)
{
	graphics.DrawRect(10, 20, 5, 4, 255, 255, 255, 255);
	for (int y = 18; y < 26; y++)
		for (int x = 8; x < 17; x++)
		{
			// Width and height count pixels: 5 from x = 10 ends at 14, and 4 from y = 20 ends at
			// 23. The scanned window is two pixels larger on each side to catch overshoot.
			bool border = x >= 10 && x <= 14 && y >= 20 && y <= 23 && (x == 10 || x == 14 || y == 20 || y == 23);
			EXPECT_EQ(At(x, y), border ? 0xFFFFFFu : 0u) << x << "," << y;
		}
}

TEST_F(RectTest, AOnePixelHighOutlineBlendsItsRowTwice)
{
	Fill(0xFFFFFF);
	graphics.DrawRect(3, 3, 4, 1, 0, 0, 0, 128);
	graphics.DrawRect(20, 3, 1, 4, 0, 0, 0, 128);
	// On white, black at alpha 128 gives (255 * 127) >> 8 = 126 the first time and (126 * 127) >>
	// 8 = 62 the second, so the two cases can be told apart.
	pixel once = BlendedPixel(0xFFFFFF, 0, 0, 0, 128);
	pixel twice = BlendedPixel(once, 0, 0, 0, 128);
	EXPECT_EQ(At(4, 3), twice);
	// w = 1: the top and bottom pixels are rows drawn once each, the column between them twice.
	EXPECT_EQ(At(20, 3), once);
	EXPECT_EQ(At(20, 4), twice);
	EXPECT_EQ(At(20, 6), once);
}

TEST_F(RectTest, OutlineAndFillAreClippedAtEveryEdge)
{
	graphics.DrawRect(-5, -5, 700, 500, 255, 255, 255, 255);
	EXPECT_EQ(CountNot(0), 0); // every side lies off the surface
	graphics.FillRect(-5, -7, 20, 10, 255, 255, 255, 255);
	graphics.FillRect(620, 420, 50, 50, 255, 255, 255, 255);
	// The first fill spans x -5..14 and y -7..2, of which 15 columns and 3 rows are visible. The
	// second keeps columns 620..628 and rows 420..423.
	EXPECT_EQ(CountNot(0), 15 * 3 + 9 * 4);
	EXPECT_EQ(At(628, 423), 0xFFFFFFu);
	EXPECT_EQ(At(619, 423), 0u);
}

TEST_F(RectTest, FillOfNoWidthOrHeightDrawsNothing)
{
	graphics.FillRect(10, 10, 0, 5, 255, 255, 255, 255);
	graphics.FillRect(10, 10, 5, -3, 255, 255, 255, 255);
	// Here x + w and y + h exceed the int range; a wrapped, negative end must not turn into a
	// drawn area.
	graphics.FillRect(INT_MAX - 2, INT_MAX - 2, INT_MAX, INT_MAX, 255, 255, 255, 255);
	EXPECT_EQ(CountNot(0), 0);
}

TEST_F(RectTest, ClearRectClearsOnlyInsideTheOutline)
{
	Fill(0xFFFFFF);
	// Clearing starts one pixel right of and below the corner and runs to x + w - 1, y + h - 1. A
	// width of 1 therefore leaves nothing to clear, and 3 x 3 clears only 2 x 2.
	graphics.ClearRect(10, 10, 1, 5);
	EXPECT_EQ(CountNot(0xFFFFFF), 0);
	graphics.ClearRect(10, 10, 3, 3);
	EXPECT_EQ(CountNot(0xFFFFFF), 4);
	for (int y = 11; y <= 12; y++)
		for (int x = 11; x <= 12; x++)
			EXPECT_EQ(At(x, y), 0u);

	// The inside of an outline drawn with the same numbers, the outline itself untouched.
	Fill(0x102030);
	graphics.DrawRect(100, 100, 6, 5, 255, 255, 255, 255);
	// This clears x 101..105 and y 101..104, so of the outline only the top row and the left
	// column remain.
	graphics.ClearRect(100, 100, 6, 5);
	EXPECT_EQ(At(100, 100), 0xFFFFFFu);
	EXPECT_EQ(At(101, 101), 0u);
	EXPECT_EQ(At(105, 104), 0u); // the far row and column lie inside the cleared span
	EXPECT_EQ(At(106, 104), 0x102030u);
	EXPECT_EQ(At(100, 104), 0xFFFFFFu);
}

TEST_F(RectTest, ClearRectIsClippedToTheSurface)
{
	Fill(0xFFFFFF);
	// Because of the one-pixel inset, -1 with a size one larger than the surface clears exactly
	// 0..628 by 0..423.
	graphics.ClearRect(-1, -1, 630, 425);
	EXPECT_EQ(CountNot(0), 0);
	Fill(0xFFFFFF);
	graphics.ClearRect(600, 400, 100, 100);
	EXPECT_EQ(CountNot(0xFFFFFF), 28 * 23);
}

namespace
{

// Collects every pixel that is not black, so it needs a cleared surface. Being a set, the result
// ignores the order in which a line was drawn.
std::set<std::pair<int, int>> LitPoints(const Graphics& graphics)
{
	std::set<std::pair<int, int>> points;
	for (int y = 0; y < Graphics::HEIGHT; y++)
		for (int x = 0; x < Graphics::WIDTH; x++)
			if (graphics.pixels[y * Graphics::WIDTH + x])
				points.insert({x, y});
	return points;
}

} // namespace

TEST_F(LineTest, StepsTheMinorAxisAtHalfAndIncludesBothEnds)
{
	struct Case
	{
		int x1, y1, x2, y2;
		std::set<std::pair<int, int>> points;
	};
	// For (0, 0) to (4, 2) the ideal y at x = 1 is 0.5, which already steps to 1; at x = 3 it is
	// 1.5 and steps to 2. Steep lines do the same with the axes swapped.
	const Case cases[] = {
	    {0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
	    {4, 2, 0, 0, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}}, // the ends are ordered first
	    {10, 10, 12, 16, {{10, 10}, {10, 11}, {11, 12}, {11, 13}, {11, 14}, {12, 15}, {12, 16}}},
	    {5, 5, 8, 2, {{5, 5}, {6, 4}, {7, 3}, {8, 2}}},
	    {7, 7, 7, 7, {{7, 7}}},
	    {3, 9, 6, 9, {{3, 9}, {4, 9}, {5, 9}, {6, 9}}},
	};
	for (const Case& c : cases)
	{
		graphics.Clear();
		graphics.DrawLine(c.x1, c.y1, c.x2, c.y2, 255, 255, 255, 255);
		EXPECT_EQ(LitPoints(graphics), c.points) << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
	}
}

TEST_F(LineTest, IsClippedAndEndsEvenForFarAwayPoints)
{
	graphics.DrawLine(-1000000, 5, 1000000, 5, 255, 255, 255, 255);
	EXPECT_EQ(CountNot(0), Graphics::WIDTH);
	graphics.Clear();
	graphics.DrawLine(0, 0, INT_MAX, 0, 255, 255, 255, 255);
	// The distance between these ends does not fit an int, and a counter running up to INT_MAX
	// could never pass its limit, so the line must be clipped before stepping. The two lines share
	// pixel (3, 0), hence the - 1 below.
	graphics.DrawLine(3, -1000000, 3, INT_MAX, 255, 255, 255, 255);
	EXPECT_EQ(At(628, 0), 0xFFFFFFu);
	EXPECT_EQ(At(3, 423), 0xFFFFFFu);
	EXPECT_EQ(CountNot(0), Graphics::WIDTH + Graphics::HEIGHT - 1);
}

TEST_F(LineTest, XorLineMarksOnlyTheSimulationAreaByBrightness)
{
	Fill(0xFFFFFF);
	for (int x = 0; x < 300; x++)
		graphics.pixels[10 * Graphics::WIDTH + x] = PixRGB(60, 60, 60); // 3*60 + 2*60 + 60 = 360
	graphics.XorLine(0, 10, 628, 10);
	// Brightness 360 is below the threshold, so the mark is light; white, at 6 * 255 = 1530, gets
	// a dark one. Marks stop at x = 611 and y = 383.
	EXPECT_EQ(At(0, 10), 0xC0C0C0u);
	EXPECT_EQ(At(299, 10), 0xC0C0C0u);
	EXPECT_EQ(At(300, 10), 0x404040u);
	EXPECT_EQ(At(611, 10), 0x404040u);
	EXPECT_EQ(At(612, 10), 0xFFFFFFu);
	graphics.XorLine(5, 380, 5, 423);
	EXPECT_EQ(At(5, 383), 0x404040u);
	EXPECT_EQ(At(5, 384), 0xFFFFFFu);
	// The threshold: 3G + 2R + B of 511 is dark, 512 is light.
	graphics.pixels[0] = PixRGB(0, 170, 1);
	graphics.pixels[1] = PixRGB(0, 170, 2);
	graphics.XorLine(0, 0, 1, 0);
	EXPECT_EQ(At(0, 0), 0xC0C0C0u);
	EXPECT_EQ(At(1, 0), 0x404040u);
}
