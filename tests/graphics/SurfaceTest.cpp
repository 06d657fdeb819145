/*
 * Checks that drawing, copying and clearing all work through graphics.pixels, which a test may
 * point at its own array and later put back with RestorePixels. The fixture's At, Fill and
 * CountNot follow the same pointer.
 */
#include "SurfaceFixture.h"

#include "graphics/PixelBuffer.h"

#include <memory>
#include <vector>

using RetargetTest = SurfaceFixture;

// The literal corner (628, 423) below depends on this size: 423 * 629 + 628 is the last index.
static_assert(Graphics::WIDTH == 629 && Graphics::HEIGHT == 424);

TEST_F(RetargetTest, DrawingGoesWhereThePixelPointerPoints)
{
	std::vector<pixel> backdrop(Graphics::WIDTH * Graphics::HEIGHT, 0x111111);
	graphics.pixels = backdrop.data();
	graphics.FillRect(0, 0, Graphics::WIDTH, Graphics::HEIGHT, 0, 0, 0, 5);
	graphics.DrawText(10, 10, "x", 255, 255, 255, 255);
	graphics.BlendPixel(628, 423, 255, 0, 0, 255);
	EXPECT_EQ(backdrop[Graphics::WIDTH * Graphics::HEIGHT - 1], 0xFF0000u);
	EXPECT_EQ(backdrop[0], BlendedPixel(0x111111, 0, 0, 0, 5));
	std::unique_ptr<PixelBuffer> copy(graphics.CopyScreen());
	EXPECT_EQ(copy->pixels[0], backdrop[0]);

	// Needed before CountNot, which would otherwise count the backdrop's pixels instead of the
	// screen's.
	graphics.RestorePixels();
	EXPECT_EQ(graphics.pixels, graphics.ScreenPixels());
	EXPECT_EQ(CountNot(0), 0); // the screen was never touched
	graphics.Clear();
	EXPECT_EQ(backdrop[Graphics::WIDTH * Graphics::HEIGHT - 1], 0xFF0000u);
}

TEST_F(RetargetTest, ClearAndCopyScreen)
{
	Fill(0x123456);
	std::unique_ptr<PixelBuffer> copy(graphics.CopyScreen());
	ASSERT_EQ(copy->width, Graphics::WIDTH);
	ASSERT_EQ(copy->height, Graphics::HEIGHT);
	EXPECT_EQ(copy->pixels[Graphics::WIDTH * Graphics::HEIGHT - 1], 0x123456u);
	graphics.Clear();
	EXPECT_EQ(CountNot(0), 0);
	EXPECT_EQ(copy->pixels[0], 0x123456u); // a copy, not a view
}

TEST(Graphics, ANewSurfaceIsBlack)
{
	// A local surface without the fixture, whose SetUp calls Clear and would hide what the
	// constructor leaves behind.
	Graphics graphics;
	for (int i = 0; i < Graphics::WIDTH * Graphics::HEIGHT; i++)
		ASSERT_EQ(graphics.pixels[i], 0u);
}
