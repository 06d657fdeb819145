// Numbers from scripts become defined ints before any check.
#include "scripting/LuaArguments.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

using scripting::AbsoluteInt;
using scripting::NumberToInt;

TEST(LuaArgumentsTest, AnyNumberBecomesADefinedInt)
{
	// Fractions are cut towards zero, so -5.9 gives -5. Values beyond the range stop at its nearer
	// end, and NaN becomes 0.
	const std::pair<double, int> cases[] = {
	    {0.0, 0},
	    {5.9, 5},
	    {-5.9, -5},
	    {std::nan(""), 0},
	    {1e300, INT_MAX},
	    {-1e300, INT_MIN},
	    {std::numeric_limits<double>::infinity(), INT_MAX},
	    {-std::numeric_limits<double>::infinity(), INT_MIN},
	    {2147483647.5, INT_MAX},
	    {-2147483648.0, INT_MIN},
	};
	for (const auto& [number, expected] : cases)
		EXPECT_EQ(NumberToInt(number), expected) << number;
	// The magnitude of INT_MIN is one more than an int can hold, so the result stops at INT_MAX.
	EXPECT_EQ(AbsoluteInt(INT_MIN), INT_MAX);
	EXPECT_EQ(AbsoluteInt(-7), 7);
}
