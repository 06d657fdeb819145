/*
 * Checks how glyphs are blended and how DrawText walks a string with its embedded colour codes.
 * The glyph tests recompute each pixel from the coverage stored in the font. The text tests draw a
 * string on one surface, build the same picture on a second one from plain DrawCharacter calls in
 * the colours the codes should give, and compare the two completely.
 */
#include "SurfaceFixture.h"

#include "graphics/Font.h"

#include <algorithm>
#include <string>

using GlyphTest = SurfaceFixture;

namespace
{

// The coverage 0..3 of every pixel of a glyph's cell, rows outer, as the font stores it.
std::vector<int> Coverage(unsigned char character)
{
	std::vector<int> values;
	ForEachGlyphPixel(character, 0, 0, [&](int, int, int v) { values.push_back(v); });
	return values;
}

} // namespace

TEST_F(GlyphTest, ReturnsThePenAfterTheGlyph)
{
	// DrawCharacter knows no codes, so even 0x01 is drawn as a glyph and moves the pen by its
	// width.
	for (unsigned char c : {'A', 'i', ' ', '\x01', '\x8D', '\xE3'})
		EXPECT_EQ(graphics.DrawCharacter(40, 50, c, 255, 255, 255, 255), 40 + Graphics::CharWidth(c)) << int(c);
}

TEST_F(GlyphTest, EveryCellPixelIsBlendedWithItsShareOfTheAlpha)
{
	for (int alpha : {255, 100})
	{
		Fill(0xFFFFFF);
		unsigned char c = 'A';
		graphics.DrawCharacter(20, 30, c, 0, 0, 0, alpha);
		int w = Graphics::CharWidth(c);
		std::vector<int> coverage = Coverage(c);
		for (int row = 0; row < FONT_GLYPH_HEIGHT; row++)
			for (int column = 0; column < w; column++)
			{
				// Coverage 0 to 3 scales the alpha in thirds, rounded down: an alpha of 100 gives
				// 0, 33, 66 or 100.
				int k = alpha * coverage[row * w + column] / 3;
				EXPECT_EQ(At(20 + column, 30 + row), BlendedPixel(0xFFFFFF, 0, 0, 0, k)) << column << "," << row;
			}
		// Zero coverage is still written (at alpha 0), nothing outside the cell is.
		EXPECT_EQ(At(20, 30), 0xFEFEFEu);
		// On white even a blend at alpha 0 changes 255 to 254, so blank pixels of the cell count
		// too and the total is the full cell area.
		EXPECT_EQ(CountNot(0xFFFFFF), w * FONT_GLYPH_HEIGHT);
	}
}

TEST_F(GlyphTest, AdditiveGlyphsAddAndCap)
{
	Fill(PixRGB(200, 10, 0));
	unsigned char c = 'W';
	graphics.DrawCharacterAdditive(5, 5, c, 255, 40, 0, 255);
	int w = Graphics::CharWidth(c);
	std::vector<int> coverage = Coverage(c);
	for (int row = 0; row < FONT_GLYPH_HEIGHT; row++)
		for (int column = 0; column < w; column++)
		{
			int k = 255 * coverage[row * w + column] / 3;
			// The old colour keeps its full weight of 255 and the new one is added. With k = 0 red
			// is 51000 >> 8 = 199; with k = 85 the sum is 72675, past 16 bits, and is held at 255.
			// Green peaks at 12750, so it needs no cap.
			int red = 255 * k + 200 * 255 > 65535 ? 255 : (255 * k + 200 * 255) >> 8;
			int green = (40 * k + 10 * 255) >> 8;
			EXPECT_EQ(At(5 + column, 5 + row), PixRGB(red, green, 0)) << column << "," << row;
		}
}

TEST_F(GlyphTest, IsClippedAtEveryEdge)
{
	Fill(0xFFFFFF);
	unsigned char c = 'M';
	int w = Graphics::CharWidth(c);
	graphics.DrawCharacter(-3, -4, c, 0, 0, 0, 255);
	graphics.DrawCharacter(Graphics::WIDTH - 2, Graphics::HEIGHT - 3, c, 0, 0, 0, 255);
	// Moved 3 left and 4 up, the glyph keeps w - 3 columns and 6 of its 10 rows. At the opposite
	// corner 2 columns and 3 rows remain.
	EXPECT_EQ(CountNot(0xFFFFFF), (w - 3) * 6 + 2 * 3);
}

class TextTest : public SurfaceFixture
{
protected:
	Graphics expected;

	// Puts both surfaces back to the same grey. Tests that loop over cases also call it by hand,
	// since each comparison needs a fresh pair. On grey, lighter and darker pixels both show, and
	// so do blank glyph pixels, which drop from 128 to 127.
	void SetUp() override
	{
		Fill(0x808080);
		for (int i = 0; i < Graphics::WIDTH * Graphics::HEIGHT; i++)
			expected.pixels[i] = 0x808080;
	}
	bool SameAsExpected() const
	{
		return std::equal(graphics.pixels, graphics.pixels + Graphics::WIDTH * Graphics::HEIGHT, expected.pixels);
	}
};

TEST_F(TextTest, GlyphsFollowEachOtherAndLinesAreTwelveApart)
{
	graphics.DrawText(10, 20, "ab\ncd", 1, 2, 3, 200);
	int x = expected.DrawCharacter(10, 20, 'a', 1, 2, 3, 200);
	expected.DrawCharacter(x, 20, 'b', 1, 2, 3, 200);
	// A line break returns the pen to the starting x, not to the end of the previous line, and
	// moves it down from 20 to 32.
	x = expected.DrawCharacter(10, 32, 'c', 1, 2, 3, 200);
	expected.DrawCharacter(x, 32, 'd', 1, 2, 3, 200);
	EXPECT_TRUE(SameAsExpected());
}

TEST_F(TextTest, EmptyTextDrawsNothing)
{
	graphics.DrawText(10, 20, "", 255, 255, 255, 255);
	graphics.DrawText(10, 20, std::string(), 255, 255, 255, 255);
	EXPECT_TRUE(SameAsExpected());
}

TEST_F(TextTest, ColourCodesChangeTheDrawnColour)
{
	struct Case
	{
		const char* text;
		int r, g, b; // the colour 'a' must be drawn in, with the call's colour (10, 20, 30)
	};
	// Some strings are split before the 'a' because it is a hex digit and would be read as part of
	// the escape in front of it. Inversion is 255 minus each channel, so (10, 20, 30) becomes
	// (245, 235, 225). A code with an unknown letter inverts the current colour again while
	// inversion is on, which brings back (10, 20, 30).
	const Case cases[] = {
	    {"a", 10, 20, 30},
	    {"\bba", 0, 0, 255},
	    {"\bga", 192, 192, 192},
	    {"\bla", 255, 75, 75},
	    {"\boa", 255, 216, 32},
	    {"\bra", 255, 0, 0},
	    {"\bta", 32, 170, 255},
	    {"\bwa", 255, 255, 255},
	    {"\bxa", 10, 20, 30}, // a letter naming no colour keeps it
	    {"\x01\x01"
	     "a",
	     10, 20, 30}, // inverted twice
	    {"\x01"
	     "a",
	     245, 235, 225},           // selected text
	    {"\x01\bra", 0, 255, 255}, // a colour chosen under inversion is inverted
	    {"\x01\bxa", 10, 20, 30},  // and so is a kept one
	    {"\x0F\x64\x65\x66"
	     "a",
	     100, 101, 102},
	    {"\x0F\xC8\x01\xFF"
	     "a",
	     200, 1, 255},
	    {"\x0F\x64\x65\x66\x0E"
	     "a",
	     10, 20, 30}, // 0x0E restores the colour saved by 0x0F
	    {"\bo\x0F\x64\x65\x66\x0E"
	     "a",
	     255, 216, 32}, // which was the current one then
	    {"\bo\x0E"
	     "a",
	     10, 20, 30}, // before any 0x0F, the call's colour
	};
	for (const Case& c : cases)
	{
		SetUp();
		graphics.DrawText(50, 60, c.text, 10, 20, 30, 255);
		// Codes take up no width, so the glyph stands at the starting position whatever comes
		// before it.
		expected.DrawCharacter(50, 60, 'a', c.r, c.g, c.b, 255);
		EXPECT_TRUE(SameAsExpected()) << testing::PrintToString(std::string(c.text));
	}
}

TEST_F(TextTest, TheStringFormDrawsTheSame)
{
	graphics.DrawText(3, 4, std::string("\bt\x01hi\nthere"), 9, 9, 9, 255);
	expected.DrawText(3, 4, "\bt\x01hi\nthere", 9, 9, 9, 255);
	EXPECT_TRUE(SameAsExpected());
}

TEST_F(TextTest, CodesCutShortEndTheText)
{
	// Each text ends in the middle of a code. The walk has to stop at the terminating zero,
	// because skipping a fixed number of bytes would carry it past the end of the string.
	const char* texts[] = {"x\x0F\x01", "x\x0F\x01\x02", "x\x0F", "x\x08"};
	for (const char* text : texts)
	{
		SetUp();
		graphics.DrawText(50, 60, text, 10, 20, 30, 255);
		expected.DrawCharacter(50, 60, 'x', 10, 20, 30, 255);
		EXPECT_TRUE(SameAsExpected()) << testing::PrintToString(std::string(text));
	}
	// A component written as 0 ends the text there: what follows is never drawn.
	SetUp();
	const char bytes[] = {'x', 0x0F, 0x01, 0x00, 'y', 0};
	// The explicit length keeps the zero and the 'y' inside the std::string, so it is the drawing
	// that stops at the zero and not the string's construction.
	graphics.DrawText(50, 60, std::string(bytes, 5), 10, 20, 30, 255);
	expected.DrawCharacter(50, 60, 'x', 10, 20, 30, 255);
	EXPECT_TRUE(SameAsExpected());
}

TEST_F(TextTest, HighBytesAreGlyphsNotSignedCodes)
{
	// Where char is signed these bytes are negative, and a comparison without conversion to
	// unsigned could take them for control codes.
	graphics.DrawText(0, 0, "\x8D\xE3", 255, 255, 255, 255);
	int x = expected.DrawCharacter(0, 0, 0x8D, 255, 255, 255, 255);
	expected.DrawCharacter(x, 0, 0xE3, 255, 255, 255, 255);
	EXPECT_TRUE(SameAsExpected());
}
