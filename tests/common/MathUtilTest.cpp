/*
 * Checks numeric helpers at the edges of their ranges, where plain int arithmetic overflows and
 * converting a floating-point value to int is undefined. The clamping and saturating functions
 * return the nearest bound there, while NaN passes through ClampFloat but becomes 0 in the integer
 * conversions. The byte mask and the 2D vector helpers are checked on small worked cases.
 */
#include "common/MathUtil.h"
#include "common/Vector2d.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

TEST(ClampFloat, BoundsAndPassesNaNThrough)
{
	EXPECT_EQ(ClampFloat(-5, 0, 9999), 0);
	EXPECT_EQ(ClampFloat(10000, 0, 9999), 9999);
	EXPECT_EQ(ClampFloat(295.15f, 0, 9999), 295.15f);
	EXPECT_TRUE(std::isnan(ClampFloat(std::numeric_limits<float>::quiet_NaN(), 0, 9999)));
	EXPECT_EQ(ClampFloat(-std::numeric_limits<float>::infinity(), -9999, 9999), -9999);
}

TEST(ScaleToByte, MapsTheRangeAndTruncates)
{
	EXPECT_EQ(ScaleToByte(-1, 0, 10), 0);
	EXPECT_EQ(ScaleToByte(11, 0, 10), 255);
	// Half of 255 is 127.5, and the fraction is dropped.
	EXPECT_EQ(ScaleToByte(5, 0, 10), 127);
	EXPECT_EQ(ScaleToByte(10, 0, 10), 255);
	EXPECT_EQ(ScaleToByte(std::numeric_limits<float>::quiet_NaN(), 0, 10), 0);
}

TEST(TruncateToInt, TruncatesTowardZeroAndSaturates)
{
	EXPECT_EQ(TruncateToInt(19.8f), 19);
	EXPECT_EQ(TruncateToInt(-19.8f), -19);
	// Floats just below 2^31 lie 128 apart, so the next one up is 2147483648, which no longer fits
	// an int.
	EXPECT_EQ(TruncateToInt(2147483520.0f), 2147483520); // the largest float below 2^31
	EXPECT_EQ(TruncateToInt(2147483648.0f), std::numeric_limits<int>::max());
	EXPECT_EQ(TruncateToInt(std::numeric_limits<float>::infinity()), std::numeric_limits<int>::max());
	EXPECT_EQ(TruncateToInt(-2147483648.0f), std::numeric_limits<int>::min());
	EXPECT_EQ(TruncateToInt(-1e30f), std::numeric_limits<int>::min());
	EXPECT_EQ(TruncateToInt(std::numeric_limits<float>::quiet_NaN()), 0);

	// A double can hold fractions beside the int bounds. This value and the next still truncate to
	// a bound exactly; -2147483649.0 is the first whole number below the range and has to
	// saturate.
	EXPECT_EQ(TruncateToInt(2147483647.9), std::numeric_limits<int>::max());
	EXPECT_EQ(TruncateToInt(-2147483648.9), std::numeric_limits<int>::min());
	EXPECT_EQ(TruncateToInt(-2147483649.0), std::numeric_limits<int>::min());
	EXPECT_EQ(TruncateToInt(1e300), std::numeric_limits<int>::max());
	EXPECT_EQ(TruncateToInt(-19.8), -19);
	EXPECT_EQ(TruncateToInt(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(SaturatingArithmetic, ExactWhereItFitsAndTheNearestIntBeyond)
{
	constexpr int maxInt = std::numeric_limits<int>::max(), minInt = std::numeric_limits<int>::min();
	const struct
	{
		int a, b, sum, difference, product;
	} cases[] = {
		{3, 4, 7, -1, 12},
		{-5, 2, -3, -7, -10},
		{maxInt, 1, maxInt, maxInt - 1, maxInt},
		{minInt, -1, minInt, minInt + 1, maxInt},
		{minInt, 1, minInt + 1, minInt, minInt},
		{maxInt, maxInt, maxInt, 0, maxInt},
		{minInt, minInt, minInt, 0, maxInt},
		{maxInt, minInt, -1, maxInt, minInt},
		{46341, 46341, 92682, 0, maxInt}, // the first square past the range
	};
	// minInt times -1 is 2147483648, one past maxInt, and 46341 squared is 2147488281, so both
	// products come out as maxInt.
	for (const auto& c : cases)
	{
		EXPECT_EQ(SaturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
		EXPECT_EQ(SaturatingSubtract(c.a, c.b), c.difference) << c.a << " - " << c.b;
		EXPECT_EQ(SaturatingMultiply(c.a, c.b), c.product) << c.a << " * " << c.b;
	}
	EXPECT_EQ(SaturateToInt(int64_t(1) << 40), maxInt);
	EXPECT_EQ(SaturateToInt(-(int64_t(1) << 40)), minInt);
	EXPECT_EQ(SaturateToInt(-12), -12);
}

TEST(FloatSign, IsMinusZeroOrPlusOne)
{
	EXPECT_EQ(FloatSign(-0.1f), -1);
	EXPECT_EQ(FloatSign(0.0f), 0);
	// Negative zero compares equal to zero, so its sign bit must not count.
	EXPECT_EQ(FloatSign(-0.0f), 0);
	EXPECT_EQ(FloatSign(3), 1);
}

TEST(MaskedAnd, RepeatsTheMask)
{
	unsigned char data[5] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
	const unsigned char mask[2] = {0x0F, 0xF0};
	// The data length is no multiple of the mask length, so the last repeat stops after its first
	// byte.
	MaskedAnd(data, mask, 5, 2);
	const unsigned char expected[5] = {0x0F, 0xF0, 0x0F, 0xF0, 0x0F};
	for (int i = 0; i < 5; ++i)
		EXPECT_EQ(data[i], expected[i]) << i;

	unsigned char whole[3] = {0xAB, 0xCD, 0xEF};
	const unsigned char same[3] = {0xFF, 0x00, 0x0F};
	MaskedAnd(whole, same, 3, 3);
	EXPECT_EQ(whole[0], 0xAB);
	EXPECT_EQ(whole[1], 0x00);
	EXPECT_EQ(whole[2], 0x0F);
	MaskedAnd(whole, same, 3, 0); // no mask: nothing to apply, nothing read
	EXPECT_EQ(whole[0], 0xAB);
}

TEST(Vector2d, MatrixTimesVectorAndTranslation)
{
	matrix2d rotate = Mat2New(0, -1, 1, 0);
	// A quarter turn, row by row: x = 0*2 - 1*3 = -3 and y = 1*2 + 0*3 = 2.
	vector2d v = Mat2MultiplyVec2(rotate, Vec2New(2, 3));
	EXPECT_EQ(v.x, -3);
	EXPECT_EQ(v.y, 2);
	vector2d moved = Vec2Add(v, 1, 1);
	EXPECT_EQ(moved.x, -2);
	EXPECT_EQ(moved.y, 3);
	// The vector is the right-hand operand, so subtracting it from (0, 0) negates it.
	vector2d back = Vec2Subtract(0, 0, moved);
	EXPECT_EQ(back.x, 2);
	EXPECT_EQ(back.y, -3);
}
