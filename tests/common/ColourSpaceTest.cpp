/*
 * Checks both colour conversions against fixed tables, with hue in degrees and the other
 * components from 0 to 255. Results come back through pointers, whose starting values show whether
 * a function stored or added.
 */
#include "common/ColourSpace.h"

#include <gtest/gtest.h>

TEST(HsvToRgb, ConvertsTheCardinalHues)
{
	struct Case
	{
		int h, s, v, r, g, b;
	};
	const Case cases[] = {
		{0, 255, 255, 255, 0, 0},   {120, 255, 255, 0, 255, 0}, {240, 255, 255, 0, 0, 255},
		{0, 0, 200, 200, 200, 200}, {60, 255, 255, 255, 255, 0}, {300, 255, 255, 255, 0, 255},
	};
	for (const Case& c : cases)
	{
		// A hue inside the circle overwrites the outputs; adding to -1 would give 254 for a full
		// channel.
		int r = -1, g = -1, b = -1;
		HsvToRgb(c.h, c.s, c.v, &r, &g, &b);
		EXPECT_EQ(r, c.r) << c.h << "," << c.s << "," << c.v;
		EXPECT_EQ(g, c.g) << c.h << "," << c.s << "," << c.v;
		EXPECT_EQ(b, c.b) << c.h << "," << c.s << "," << c.v;
	}
}

TEST(HsvToRgb, HueOutsideTheCircleOnlyAddsTheOffset)
{
	// At hue 360 the earlier contents survive and only the offset of 255 is added, so 10 becomes
	// 265, beyond a byte.
	int r = 10, g = 20, b = 30;
	HsvToRgb(360, 0, 255, &r, &g, &b);
	EXPECT_EQ(r, 10 + 255);
	EXPECT_EQ(g, 20 + 255);
	EXPECT_EQ(b, 30 + 255);
}

TEST(RgbToHsv, ConvertsAndTestsBlueBeforeGreen)
{
	struct Case
	{
		int r, g, b, h, s, v;
	};
	const Case cases[] = {
		{255, 0, 0, 0, 255, 255},   // green and blue are both minimal; blue is tested first
		{0, 255, 0, 120, 255, 255}, {0, 0, 255, 240, 255, 255},
		{90, 90, 90, 0, 0, 90},
	};
	for (const Case& c : cases)
	{
		int h = -1, s = -1, v = -1;
		RgbToHsv(c.r, c.g, c.b, &h, &s, &v);
		EXPECT_EQ(h, c.h) << c.r << "," << c.g << "," << c.b;
		EXPECT_EQ(s, c.s) << c.r << "," << c.g << "," << c.b;
		EXPECT_EQ(v, c.v) << c.r << "," << c.g << "," << c.b;
	}
}
