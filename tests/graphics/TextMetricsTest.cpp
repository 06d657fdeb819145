#include "graphics/Graphics.h"

#include <gtest/gtest.h>
#include <string>

namespace
{

int W(char c)
{
	return Graphics::CharWidth(c);
}

struct Size
{
	int width, height;
	bool operator==(const Size&) const = default;
};

Size TextSize(const char* text)
{
	Size size{-99, -99};
	Graphics::TextSize(text, &size.width, &size.height);
	return size;
}

} // namespace

TEST(TextWidth, SumsEveryByteMinusOne)
{
	EXPECT_EQ(Graphics::TextWidth(""), -1);
	EXPECT_EQ(Graphics::TextWidth("a"), W('a') - 1);
	EXPECT_EQ(Graphics::TextWidth("ab"), W('a') + W('b') - 1);
	// No byte is a code here: line breaks and colour codes count as glyphs.
	EXPECT_EQ(Graphics::TextWidth("\bra\n"), W('\b') + W('r') + W('a') + W('\n') - 1);
	EXPECT_EQ(Graphics::TextWidth(std::string("\xE3")), W('\xE3') - 1);
}

TEST(TextSize, WidestLineAndTwelveRowsPerBreak)
{
	EXPECT_EQ(TextSize(""), (Size{0, 10}));
	EXPECT_EQ(TextSize("a\nbb"), (Size{10, 22}));
	EXPECT_EQ(TextSize("abc\nd\n"), (Size{W('a') + W('b') + W('c'), 34}));
	EXPECT_EQ(TextSize("\n"), (Size{0, 22}));
	// Colour codes are skipped; the colour switches 0x01 and 0x0E are glyphs of their own width.
	EXPECT_EQ(TextSize("\bra\x0F\x10\x20\x30"
	                   "b"),
	          (Size{W('a') + W('b'), 10}));
	EXPECT_EQ(TextSize("\x01"
	                   "a\x0E"),
	          (Size{W('\x01') + W('a') + W('\x0E'), 10}));
	Size fromString{};
	Graphics::TextSize(std::string("a\nbb"), &fromString.width, &fromString.height);
	EXPECT_EQ(fromString, (Size{10, 22}));
}

TEST(TextSize, ACodeCutShortEndsTheWalk)
{
	EXPECT_EQ(TextSize("ab\b"), (Size{W('a') + W('b'), 10}));
	EXPECT_EQ(TextSize("ab\x0F\x01\x02"), (Size{W('a') + W('b'), 10}));
	EXPECT_EQ(TextSize("ab\x0F\x01"), (Size{W('a') + W('b'), 10}));
	EXPECT_EQ(TextSize("\x0F"), (Size{0, 10}));
}

TEST(CharIndexAtPosition, FindsTheCharacterUnderThePoint)
{
	// "abc": a covers 0..4, b 5..9, c 10..14; a glyph is chosen from its middle on.
	const char* text = "abc\nde";
	struct Case
	{
		int x, y, index;
	};
	const Case cases[] = {
	    {0, 0, 0},
	    {2, 5, 0},
	    {3, 5, 1},
	    {7, 5, 1},
	    {8, 5, 2},
	    {100, 5, 4}, // past the end of the line:
	                 // the first of the next
	    {0, 12, 4},
	    {7, 15, 5},
	    {8, 15, 6},
	    {100, 15, 6}, // the text's length
	    {0, -20, 0},
	};
	for (const Case& c : cases)
		EXPECT_EQ(Graphics::CharIndexAtPosition(text, c.x, c.y), c.index) << c.x << "," << c.y;
}

TEST(CharIndexAtPosition, CodesCountTheirBytes)
{
	// The 0x08 code takes two indices and 0x0F four; a cut code ends the walk where it starts.
	EXPECT_EQ(Graphics::CharIndexAtPosition("\bra", 0, 0), 2);
	EXPECT_EQ(Graphics::CharIndexAtPosition("\x0F\x01\x02\x03"
	                                        "a",
	                                        0, 0),
	          4);
	EXPECT_EQ(Graphics::CharIndexAtPosition("ab\b", 100, 0), 2);
	EXPECT_EQ(Graphics::CharIndexAtPosition("", 5, 5), 0);
}

TEST(PositionOfCharIndex, ReportsThePenAndTheLine)
{
	struct Case
	{
		const char* text;
		int index, x, y, line;
	};
	const Case cases[] = {
	    {"abc\nde", 0, 0, 0, 1},
	    {"abc\nde", 2, W('a') + W('b'), 0, 1},
	    {"abc\nde", 3, W('a') + W('b') + W('c'), 0, 1},
	    {"abc\nde", 4, 0, 12, 2},
	    {"abc\nde", 6, W('d') + W('e'), 12, 2},
	    {"abc\nde", 60, W('d') + W('e'), 12, 2}, // past the end: the end
	    {"\bra", 2, 0, 0, 1},
	    {"\bra\nb", 1, W('b'), 12, 2}, // inside a code: never met, runs to the end
	    {"\x0F\x01\x02\x03"
	     "ab",
	     5, W('a'), 0, 1},
	    {"ab\x0F\x01", 4, W('a') + W('b'), 0, 1}, // a cut code ends the walk
	};
	for (const Case& c : cases)
	{
		int x = -1, y = -1;
		EXPECT_EQ(Graphics::PositionOfCharIndex(c.text, c.index, &x, &y), c.line) << c.text << " " << c.index;
		EXPECT_EQ(x, c.x) << c.text << " " << c.index;
		EXPECT_EQ(y, c.y) << c.text << " " << c.index;
	}
}

TEST(CharsFittingWidth, CountsGlyphsWhoseMiddleFits)
{
	// a, b and c are 5 wide: a glyph fits while the width used plus half of it stays below.
	ASSERT_EQ(W('a'), 5);
	ASSERT_EQ(W('b'), 5);
	ASSERT_EQ(W('c'), 5);
	struct Case
	{
		const char* text;
		int width, count;
	};
	const Case cases[] = {
	    {"abc", 0, 0},
	    {"abc", 2, 0},
	    {"abc", 3, 1},
	    {"abc", 7, 1},
	    {"abc", 8, 2},
	    {"abc", 13, 3},
	    {"abc", 1000, 3},
	    {"", 10, 0},
	    {"\bra\x0F\x01\x02\x03"
	     "b",
	     8, 2},          // codes are not glyphs
	    {"a\nb", 13, 3}, // a line break is one
	    {"ab\b", 100, 2},
	};
	for (const Case& c : cases)
		EXPECT_EQ(Graphics::CharsFittingWidth(c.text, c.width), c.count) << c.text << " " << c.width;
}
