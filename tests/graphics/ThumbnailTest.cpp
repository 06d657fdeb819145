// The Thumbnail record: deep copies and the fit-inside resize.

#include "graphics/Thumbnail.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{

// A picture of one colour, so that a resampled pixel must still have that colour whichever source
// pixels it was made from. The width is widened first so that the product is computed in size_t.
std::vector<pixel> Picture(int width, int height, pixel colour = 0x204060)
{
	return std::vector<pixel>(std::size_t(width) * height, colour);
}

} // namespace

TEST(Thumbnail, CopiesItsPixelsAndCopiesAreDeep)
{
	std::vector<pixel> source = {1, 2, 3, 4, 5, 6};
	Thumbnail thumbnail(7, 99, source.data(), 3, 2);
	// Changing the source after construction shows that the thumbnail holds its own pixels.
	source[0] = 42;
	ASSERT_NE(thumbnail.pixels, nullptr);
	EXPECT_EQ(thumbnail.pixels[0], 1u);
	EXPECT_EQ(thumbnail.id, 7);
	EXPECT_EQ(thumbnail.date, 99);

	Thumbnail copy(thumbnail);
	ASSERT_NE(copy.pixels, thumbnail.pixels);
	copy.pixels[5] = 77;
	EXPECT_EQ(thumbnail.pixels[5], 6u);
	EXPECT_EQ(copy.width, 3);
	EXPECT_EQ(copy.height, 2);

	// Starts without pixels, so the assignment has to provide a buffer of its own instead of
	// filling an old one.
	Thumbnail assigned(0, 0, nullptr, 0, 0);
	assigned = copy;
	EXPECT_EQ(assigned.pixels[5], 77u);
	EXPECT_NE(assigned.pixels, copy.pixels);
}

TEST(Thumbnail, NullPixelsStayNull)
{
	Thumbnail empty(1, 2, nullptr, 10, 10);
	EXPECT_EQ(empty.pixels, nullptr);
	Thumbnail copy(empty);
	EXPECT_EQ(copy.pixels, nullptr);
	// The size is kept even though there are no pixels, so a width above zero does not imply a
	// buffer.
	EXPECT_EQ(copy.width, 10);
	copy.Resize(5, 5); // nothing to resample
	EXPECT_EQ(copy.width, 10);
}

// The smaller of the two ratios scales both sides, and fractions are cut off: 100 x 50 in 60 x 40
// takes 0.6 over 0.8 and gives 60 x 30. Only -1 lifts a bound; another negative value such as -5
// still counts and ends at 1 x 1.
TEST(Thumbnail, ResizeFitsInsideTheBounds)
{
	struct Case
	{
		int width, height, maxWidth, maxHeight, expectedWidth, expectedHeight;
	} cases[] = {
	    {612, 384, 152, 96, 152, 95}, // s = 152 / 612; int(384 * s) = 95
	    {100, 50, 200, 200, 100, 50}, // never enlarged
	    {100, 50, -1, 25, 50, 25},
	    {100, 50, 25, -1, 25, 12},
	    {100, 50, -1, -1, 100, 50},
	    {100, 50, 100, 50, 100, 50},
	    {100, 50, 60, 40, 60, 30},
	    // Never below 1 by 1, whatever the bounds.
	    {1000, 1, 100, 100, 100, 1},
	    {100, 50, 0, 0, 1, 1},
	    {3, 3, -5, 2, 1, 1},
	};
	for (const Case& c : cases)
	{
		std::vector<pixel> source = Picture(c.width, c.height);
		Thumbnail thumbnail(0, 0, source.data(), c.width, c.height);
		// Kept to check that a picture which already fits keeps its very buffer, not just equal
		// pixels.
		pixel* before = thumbnail.pixels;
		thumbnail.Resize(c.maxWidth, c.maxHeight);
		EXPECT_EQ(thumbnail.width, c.expectedWidth)
		    << c.width << "x" << c.height << " in " << c.maxWidth << "x" << c.maxHeight;
		EXPECT_EQ(thumbnail.height, c.expectedHeight)
		    << c.width << "x" << c.height << " in " << c.maxWidth << "x" << c.maxHeight;
		ASSERT_NE(thumbnail.pixels, nullptr);
		if (c.expectedWidth == c.width && c.expectedHeight == c.height)
			EXPECT_EQ(thumbnail.pixels, before); // untouched
		else
			EXPECT_EQ(thumbnail.pixels[0], 0x204060u);
	}
}

TEST(Thumbnail, ResizeOfAPictureWithoutAreaChangesNothing)
{
	// A real pixel is passed, so the null buffer below comes from the size alone.
	pixel one = 5;
	for (auto [w, h] : {std::pair{0, 10}, {10, 0}, {-3, 4}})
	{
		Thumbnail thumbnail(0, 0, &one, w, h);
		EXPECT_EQ(thumbnail.pixels, nullptr);
		thumbnail.Resize(2, 2);
		EXPECT_EQ(thumbnail.width, w);
		EXPECT_EQ(thumbnail.height, h);
	}
}
