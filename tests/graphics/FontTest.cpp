#include "graphics/Font.h"
#include "graphics/Graphics.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

int RecordSize(int width)
{
	return 1 + (20 * width + 7) / 8;
}

// The coverage of value n of a glyph (rows outer), found by its bit position in the record:
// an independent reading of the format to hold the drawing walk against.
int CoverageAtBit(unsigned char character, int n)
{
	const uint8_t* bits = FontGlyphData + FontGlyphOffsets[character] + 1;
	return (bits[(2 * n) / 8] >> ((2 * n) % 8)) & 3;
}

bool HasInk(unsigned char character)
{
	bool ink = false;
	ForEachGlyphPixel(character, 0, 0, [&](int, int, int v) { ink |= v != 0; });
	return ink;
}

} // namespace

TEST(Font, WidthsOtherCodeReliesOn)
{
	for (int c = 0; c < 32; c++)
		EXPECT_EQ(Graphics::CharWidth(static_cast<unsigned char>(c)), 5) << c;
	struct Case
	{
		char character;
		int width;
	};
	const Case cases[] = {{' ', 5}, {'!', 3}, {'I', 4}, {'M', 8}, {'W', 8}, {'|', 2}, {'1', 5}, {'a', 5}, {'b', 5}};
	for (const Case& c : cases)
		EXPECT_EQ(Graphics::CharWidth(c.character), c.width) << c.character;
	for (char digit = '0'; digit <= '9'; digit++)
		EXPECT_EQ(Graphics::CharWidth(digit), digit == '1' ? 5 : 6) << digit;
	int fiveWide = 0;
	for (char letter = 'a'; letter <= 'z'; letter++)
		fiveWide += Graphics::CharWidth(letter) == 5;
	EXPECT_GT(fiveWide, 13); // most lower-case letters
}

TEST(Font, EveryWidthLiesInTwoToTwelve)
{
	for (int c = 0; c < 256; c++)
	{
		int w = Graphics::CharWidth(static_cast<unsigned char>(c));
		EXPECT_GE(w, 2) << c;
		EXPECT_LE(w, 12) << c;
	}
}

TEST(Font, CharWidthTakesTheByteUnsigned)
{
	char signedByte = static_cast<char>(0xE3);
	EXPECT_EQ(Graphics::CharWidth(signedByte), FontGlyphWidth(227));
	EXPECT_EQ(Graphics::CharWidth(0xE3), FontGlyphWidth(227));
}

TEST(Font, RecordsLieBackToBackAndFillTheTable)
{
	int expectedOffset = 0;
	for (int c = 0; c < 256; c++)
	{
		ASSERT_EQ(FontGlyphOffsets[c], expectedOffset) << c;
		expectedOffset += RecordSize(FontGlyphWidth(static_cast<unsigned char>(c)));
	}
	EXPECT_EQ(expectedOffset, 4641);
	ASSERT_EQ(FontGlyphDataSize, 4648);
	for (int i = expectedOffset; i < FontGlyphDataSize; i++)
		EXPECT_EQ(FontGlyphData[i], 0) << i;
}

TEST(Font, TheDrawingWalkReadsTheStreamAcrossRowEnds)
{
	for (int c = 0; c < 256; c++)
	{
		auto character = static_cast<unsigned char>(c);
		int w = FontGlyphWidth(character);
		int n = 0;
		bool same = true;
		int visited = ForEachGlyphPixel(character, 7, 9,
		                                [&](int x, int y, int v)
		                                {
			                                same &=
			                                    x == 7 + n % w && y == 9 + n / w && v == CoverageAtBit(character, n);
			                                n++;
		                                });
		EXPECT_TRUE(same) << c;
		EXPECT_EQ(n, w * FONT_GLYPH_HEIGHT) << c;
		EXPECT_EQ(visited, w) << c;
	}
}

TEST(Font, PrintableCharactersAndNamedPictogramsHaveInk)
{
	for (int c = 33; c < 127; c++)
		EXPECT_TRUE(HasInk(static_cast<unsigned char>(c))) << c;
	EXPECT_FALSE(HasInk(' '));
	// The pictograms the icons, the menus, the widgets and the screens draw.
	const int named[] = {
	    129,  145,  130,  203,  202,  131,  146,  132,  216,  217,  218,  207,  144,  169,  168,  167,
	    166,  148,  147,  204,  142,  143,  134,  133,  137,  227,  139,  138,  140,  170,  225,  155,
	    156,  223,  196,  191,  219,  212,  213,  153,  152,  222,  154,  190,  189,  224,  211,  // icons
	    0xC1, 0xC2, 0xD6, 0x99, 0xE2, 0xC3, 0xC5, 0xC4, 0xD0, 0xD1, 0xC6, 0xCC, 0xD2, 0xD7, 0xE4, // menus
	    0x8D, 0xA6, 0xCD, 0xCE, 0xAB, 0xAC, 0xAD, 0xAE, 0xB9, 0xBA, 0xBB, 0xBC, 0x95, 0x96,       // widgets
	    0xE5, 0x8E, 0xE6, 0xE7, 0x9D, 0x9E, 0x9F, 0xA0, 0xA1,                                     // screens
	};
	for (int c : named)
		EXPECT_TRUE(HasInk(static_cast<unsigned char>(c))) << c;
	for (int c = 0xAF; c <= 0xB8; c++)
		EXPECT_TRUE(HasInk(static_cast<unsigned char>(c))) << c;
}

TEST(Font, ScoreBoxPiecesLineUpWithTheirOutlines)
{
	// The save tiles draw the score's fill string and, over it, the same string lowered by 14
	// as the outline; each digit past the first widens the box by one fill piece.
	for (int fill : {0xB9, 0xBA, 0xBB, 0xBC})
		EXPECT_EQ(Graphics::CharWidth(fill), Graphics::CharWidth(fill - 14)) << fill;
	for (int digit = 0xAF; digit <= 0xB8; digit++)
		EXPECT_EQ(Graphics::CharWidth(digit), Graphics::CharWidth(0xBC)) << digit;
	// The digits start 3 pixels in, so the first fill piece holds the left end and one digit.
	EXPECT_EQ(Graphics::CharWidth(0xBB), 3 + Graphics::CharWidth(0xAF));
}
