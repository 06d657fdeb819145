/*
 * Draws each icon twice and compares the whole surfaces: Graphics::DrawIcon paints on the
 * fixture's surface, while Expect paints the same glyphs one by one on a second Graphics. SetUp
 * gives both the same grey ground. Drawing accumulates on both, so a test that loops over cases
 * has to call SetUp again before each one.
 */
#include "SurfaceFixture.h"

#include <algorithm>
#include <vector>

namespace
{

struct Layer
{
	int dx, dy;
	unsigned char glyph;
	int r, g, b;
};

class IconTest : public SurfaceFixture
{
protected:
	Graphics expected;

	void SetUp() override
	{
		// On grey, both a black glyph (level 0) and a white one (level 255) leave a mark, so a
		// missing layer of either kind shows in the comparison.
		Fill(0x707070);
		for (int i = 0; i < Graphics::WIDTH * Graphics::HEIGHT; i++)
			expected.pixels[i] = 0x707070;
	}
	void Expect(int x, int y, const std::vector<Layer>& layers, int alpha)
	{
		// List order is drawing order: where glyphs overlap, the later layer is blended over the
		// earlier one.
		for (const Layer& layer : layers)
			expected.DrawCharacter(x + layer.dx, y + layer.dy, layer.glyph, layer.r, layer.g, layer.b, alpha);
	}
	bool SameAsExpected() const
	{
		return std::equal(graphics.pixels, graphics.pixels + Graphics::WIDTH * Graphics::HEIGHT, expected.pixels);
	}
};

} // namespace

TEST_F(IconTest, NumbersOutsideTheTableDrawGlyph116)
{
	// 0 and 37 lie just outside icons 1 and 36, which the next test draws with glyphs of their
	// own.
	for (int icon : {0, 37, -1, 1000})
		for (bool inverted : {false, true})
		{
			SetUp();
			graphics.DrawIcon(100, 50, icon, 255, inverted);
			int level = inverted ? 0 : 255;
			Expect(100, 50, {{0, -1, 116, level, level, level}}, 255);
			EXPECT_TRUE(SameAsExpected()) << icon << " " << inverted;
		}
}

TEST_F(IconTest, LayersAreDrawnInOrderAtTheirOffsetsAndColours)
{
	struct Case
	{
		int icon;
		bool inverted;
		std::vector<Layer> layers;
	};
	const Case cases[] = {
	    {1, false, {{0, -1, 129, 255, 255, 255}}},
	    {1, true, {{0, -1, 129, 0, 0, 0}}},
	    {4, true, {{0, 0, 203, 0, 100, 0}}},
	    {12, false, {{0, -1, 169, 144, 48, 32}, {0, -1, 168, 32, 144, 32}, {0, -1, 167, 255, 255, 255}}},
	    {12, true, {{0, -1, 169, 44, 48, 32}, {0, -1, 168, 32, 44, 32}, {0, -1, 167, 128, 128, 128}}},
	    {16, true, {{0, -1, 142, 30, 30, 180}, {0, -1, 143, 255, 255, 255}}},
	    {24, false, {{1, 0, 155, 255, 0, 0}, {1, 0, 156, 255, 255, 64}}},
	    {34, true, {{3, -1, 190, 255, 0, 0}, {3, -1, 189, 0, 0, 0}}},
	    {36, true, {{1, 0, 211, 255, 50, 255}}},
	    {9, true, {{0, 0, 216, 255, 0, 0}, {0, 0, 217, 0, 255, 0}, {0, 0, 218, 0, 0, 255}}},
	};
	for (const Case& c : cases)
	{
		SetUp();
		graphics.DrawIcon(200, 100, c.icon, 180, c.inverted);
		Expect(200, 100, c.layers, 180);
		EXPECT_TRUE(SameAsExpected()) << c.icon << " " << c.inverted;
	}
}

TEST_F(IconTest, TheColourDiscsAddUpUnlessInverted)
{
	// Same glyphs, offset and colours as the inverted icon 9 above; only the drawing call differs.
	graphics.DrawIcon(10, 10, 9, 255, false);
	expected.DrawCharacterAdditive(10, 10, 216, 255, 0, 0, 255);
	expected.DrawCharacterAdditive(10, 10, 217, 0, 255, 0, 255);
	expected.DrawCharacterAdditive(10, 10, 218, 0, 0, 255, 255);
	EXPECT_TRUE(SameAsExpected());
}

TEST_F(IconTest, OnlyTheLowByteOfAlphaCounts)
{
	// 256 + 100 is 0x164, whose low byte 0x64 is the 100 used for the expected glyph.
	graphics.DrawIcon(300, 300, 22, 256 + 100, false);
	Expect(300, 300, {{0, -1, 170, 230, 230, 230}}, 100);
	EXPECT_TRUE(SameAsExpected());
}
