// The `graphics` table, read back from the surface the host draws on, and the same table in a
// run without a surface.
#include "LuaHostFixture.h"

#include "graphics/Pixel.h"

#include <string>

namespace
{

// Scripts draw through the host, and the tests read the same surface back. Counting lit pixels
// finds those drawn outside the expected shape, which looking at single points would miss.
class LuaGraphicsTest : public LuaHostTest
{
protected:
	// The surface is stored row by row. The position is not checked, so it must lie within the
	// surface.
	pixel At(int x, int y) const { return graphics.pixels[y * Graphics::WIDTH + x]; }
	// How many pixels of the surface are not black.
	int Lit() const
	{
		// Only meaningful after a Clear, as earlier drawing would be counted too.
		int count = 0;
		for (int i = 0; i < Graphics::WIDTH * Graphics::HEIGHT; i++)
			count += graphics.pixels[i] != 0;
		return count;
	}
};

} // namespace

TEST_F(LuaGraphicsTest, TextIsMeasuredAsTheFontDoes)
{
	int width = 0;
	int height = 0;
	// The expected width comes from the font itself, so the test does not depend on the size of
	// single letters.
	Graphics::TextSize("ab", &width, &height);
	EXPECT_EQ(Value("gfx.textSize('')"), "0, 10");
	EXPECT_EQ(Value("gfx.textSize()"), "0, 10");
	EXPECT_EQ(Value("gfx.textSize('ab')"), std::to_string(width) + ", 10");
	// The second line adds 12 to the height of 10, and being narrower it does not change the
	// width.
	EXPECT_EQ(Value("gfx.textSize('ab\\na')"), std::to_string(width) + ", 22") << "the widest line";
	EXPECT_EQ(Value("gfx.WIDTH, gfx.HEIGHT, gfx == graphics"), "629, 424, true");
}

TEST_F(LuaGraphicsTest, ColoursAreHeldToTheirRange)
{
	graphics.Clear();
	// 300 is held to 255 and -5 to 0.
	Run("gfx.fillRect(10, 20, 3, 2, 300, -5, 128)");
	EXPECT_EQ(At(10, 20), PixRGB(255, 0, 128)) << "alpha missing is 255: the colour as it is";
	EXPECT_EQ(At(12, 21), PixRGB(255, 0, 128));
	// Three by two pixels, with nothing drawn beyond them.
	EXPECT_EQ(Lit(), 6);

	graphics.Clear();
	Run("gfx.fillRect(0, 0, 1, 1, 1e300, -1e300, 0/0, 1000)");
	EXPECT_EQ(At(0, 0), PixRGB(255, 0, 0)) << "a NaN channel counts as 0";
}

TEST_F(LuaGraphicsTest, ShapesDrawWhereTheySay)
{
	graphics.Clear();
	Run("gfx.drawRect(5, 5, 4, 4, 0, 255, 0)");
	EXPECT_EQ(At(5, 5), PixRGB(0, 255, 0));
	EXPECT_EQ(At(8, 8), PixRGB(0, 255, 0));
	EXPECT_EQ(At(6, 6), 0u) << "an outline only";
	// A square of 4 by 4 has 16 pixels, and the 2 by 2 inside stays black: 16 - 4 = 12.
	EXPECT_EQ(Lit(), 12);

	graphics.Clear();
	Run("gfx.drawLine(0, 30, 9, 30, 0, 0, 255)");
	EXPECT_EQ(At(0, 30), PixRGB(0, 0, 255));
	EXPECT_EQ(At(9, 30), PixRGB(0, 0, 255));
	// Both ends belong to the line, so x from 0 to 9 makes 10 pixels.
	EXPECT_EQ(Lit(), 10);

	graphics.Clear();
	Run("gfx.fillRect(nil, nil, 2, 2)");
	EXPECT_EQ(At(0, 0), PixRGB(255, 255, 255)) << "missing numbers are 0, a missing colour white";
	EXPECT_EQ(Lit(), 4);

	graphics.Clear();
	Run("gfx.drawText(100, 100, 'Hi', 255, 0, 0)");
	EXPECT_GT(Lit(), 0);
	// Looks at the whole surface, since the text may light pixels only in a small box at its
	// starting point.
	for (int y = 0; y < Graphics::HEIGHT; y++)
		for (int x = 0; x < Graphics::WIDTH; x++)
			if (At(x, y))
			{
				ASSERT_TRUE(x >= 100 && x < 120 && y >= 100 && y < 112) << x << ", " << y;
			}

	graphics.Clear();
	// The sizes include ones where the position plus the width no longer fits an int, such as
	// 2147483647 + 10. The first rectangle covers -5 to 1, so its visible corner ends at 1, 1.
	Run("gfx.fillRect(-5, -5, 7, 7) gfx.fillRect(2147483647, 0, 10, 10) gfx.drawRect(625, 420, 1e10, 1e10)"
	    "gfx.drawText(-3, 420, 'off the edge') gfx.drawLine(-100, -100, 700, 500)");
	EXPECT_EQ(At(1, 1), PixRGB(255, 255, 255)) << "what lies outside the surface is cut away";
}

TEST_F(LuaGraphicsTest, ArgumentsOfTheWrongKindCountAsZeroOrEmptyAndNeverFail)
{
	graphics.Clear();
	// The wrong kinds affect only their own argument; the two valid channels keep their 7.
	Run("gfx.fillRect({}, 0, 2, 2, 'red', 7, 7)");
	EXPECT_EQ(At(0, 0), PixRGB(0, 7, 7)) << "a table as x counts as 0, a text as red as 0";
	EXPECT_EQ(Value("gfx.textSize(true)"), Value("gfx.textSize('')")) << "no text is the empty text";
	EXPECT_EQ(Value("gfx.textSize(12)"), Value("gfx.textSize('12')")) << "a number is its text";
	Run("gfx.drawText(0, 0, {}) gfx.drawLine(0, 0, 1, 1, 'red')");
}

TEST_F(LuaGraphicsTest, WithoutASurfaceDrawingDoesNothingAndTextIsStillMeasured)
{
	// The old host goes before the surface is taken from the manager, so the new one starts
	// without it.
	host.reset();
	manager.graphics = nullptr;
	host = std::make_unique<LuaScriptInterface>(nullptr, model.get());
	// The test still owns the surface and clears it, so any drawing that reached it would be
	// counted.
	graphics.Clear();
	Run("gfx.fillRect(0, 0, 10, 10) gfx.drawRect(0, 0, 10, 10) gfx.drawLine(0, 0, 9, 9) gfx.drawText(0, 0, 'x')");
	EXPECT_EQ(Lit(), 0);
	EXPECT_EQ(Value("gfx.textSize('')"), "0, 10");
}
