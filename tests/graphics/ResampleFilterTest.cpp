// The sixteen reconstruction filters at points where their values are known in closed form,
// plus the windowed ones at a few points worked out separately.

#include "graphics/ResampleFilters.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace
{

// Looks a filter up by name and evaluates it at x. An unknown name yields NAN, which fails any
// later EXPECT_NEAR, instead of a call through a null pointer. ASSERT_NE cannot be used here,
// because it needs a function returning void.
float Filter(const char* name, float x)
{
	const ResampleFilter* filter = FindResampleFilter(name);
	EXPECT_NE(filter, nullptr) << name;
	return filter ? filter->function(x) : NAN;
}

} // namespace

TEST(ResampleFilters, TableNamesAndSupportsInOrder)
{
	// Rows are compared by index, so the table's order is fixed along with its names and supports.
	struct Row
	{
		const char* name;
		float support;
	} expected[] = {
	    {"box", 0.5f},
	    {"tent", 1.0f},
	    {"bell", 1.5f},
	    {"b-spline", 2.0f},
	    {"mitchell", 2.0f},
	    {"lanczos3", 3.0f},
	    {"blackman", 3.0f},
	    {"lanczos4", 4.0f},
	    {"lanczos6", 6.0f},
	    {"lanczos12", 12.0f},
	    {"kaiser", 3.0f},
	    {"gaussian", 1.25f},
	    {"catmullrom", 2.0f},
	    {"quadratic_interp", 1.5f},
	    {"quadratic_approx", 1.5f},
	    {"quadratic_mix", 1.5f},
	};
	// Has to stop the test on a mismatch, since the loop below would otherwise read past the end
	// of expected.
	ASSERT_EQ(std::size(expected), std::size_t(RESAMPLE_FILTER_COUNT));
	for (int i = 0; i < RESAMPLE_FILTER_COUNT; i++)
	{
		EXPECT_STREQ(ResampleFilterTable[i].name, expected[i].name) << i;
		EXPECT_EQ(ResampleFilterTable[i].support, expected[i].support) << i;
	}
	// Lookup wants the exact name, including case, and answers null for a null name.
	EXPECT_EQ(FindResampleFilter("box2"), nullptr);
	EXPECT_EQ(FindResampleFilter("Box"), nullptr);
	EXPECT_EQ(FindResampleFilter(nullptr), nullptr);
}

TEST(ResampleFilters, KernelValues)
{
	// Where a formula is simple the value can be checked by hand: the b-spline at -1.5 is (2 -
	// 1.5)^3 / 6 = 0.125 / 6, and lanczos3 at 0.5 is sinc(0.5) * sinc(0.5 / 3) = 0.63662 * 0.95493
	// = 0.60793. Negative x values also check that the kernel is mirrored.
	struct Point
	{
		const char* filter;
		float x;
		double value;
	} points[] = {
	    {"box", -0.5f, 1.0},
	    {"box", 0.49f, 1.0},
	    {"box", 0.5f, 0.0}, // half open: the left edge is in, the right one out
	    {"tent", 0.25f, 0.75},
	    {"tent", -0.75f, 0.25},
	    {"bell", 0.0f, 0.75},
	    {"bell", 1.0f, 0.125},
	    {"b-spline", 0.0f, 0.6666667},
	    {"b-spline", 1.0f, 0.16666667},
	    {"b-spline", -1.5f, 0.125 * 0.16666667},
	    {"mitchell", 0.0f, (6.0 - 2.0 / 3.0) / 6.0},
	    {"mitchell", 1.0f, 1.0 / 18.0},
	    {"catmullrom", 0.0f, 1.0},
	    {"catmullrom", 1.0f, 0.0},
	    {"catmullrom", 0.5f, 0.5625},
	    {"catmullrom", 1.5f, -0.0625},
	    {"lanczos3", 0.0f, 1.0},
	    {"lanczos3", 1.0f, 0.0},
	    {"lanczos3", 0.5f, 0.6079271018540267},
	    {"lanczos3", -1.5f, -0.13509491152311703},
	    {"lanczos3", 2.5f, 0.024317084074161062},
	    {"lanczos12", 0.5f, 0.6348032780190205},
	    {"lanczos12", 2.5f, 0.11842642280249194},
	    {"blackman", 0.0f, 1.0},
	    {"blackman", 0.5f, 0.5698059983245214},
	    {"blackman", 2.5f, 0.004453909503917262},
	    {"kaiser", 0.0f, 1.0},
	    {"kaiser", 0.5f, 0.6055749842973931},
	    {"kaiser", 1.5f, -0.13218544706553817},
	    {"kaiser", 2.5f, 0.028222103794093532},
	    {"gaussian", 0.0f, 0.7978845608028654},
	    {"gaussian", 0.5f, 0.25061609874441804},
	    {"gaussian", -1.0f, 0.0052492463630235565},
	    {"quadratic_interp", 0.0f, 1.0},
	    {"quadratic_interp", 0.5f, 0.5},
	    {"quadratic_interp", 1.0f, 0.0},
	    {"quadratic_approx", 0.0f, 0.75},
	    {"quadratic_approx", 1.0f, 0.125},
	    {"quadratic_mix", 0.0f, 0.9},
	    {"quadratic_mix", 1.0f, 0.05},
	};
	// The kernels return float while the expected values are double, so a small tolerance is
	// needed.
	for (const Point& p : points)
		EXPECT_NEAR(Filter(p.filter, p.x), p.value, 2e-6) << p.filter << " at " << p.x;
}

TEST(ResampleFilters, EveryFilterIsZeroFromItsSupportOnAndEven)
{
	for (const ResampleFilter& filter : ResampleFilterTable)
	{
		// The right edge itself must already give 0. The left side is probed 0.01 further out,
		// because the half-open box is still 1 at exactly -0.5.
		EXPECT_EQ(filter.function(filter.support), 0.0f) << filter.name;
		EXPECT_EQ(filter.function(-filter.support - 0.01f), 0.0f) << filter.name;
		EXPECT_EQ(filter.function(filter.support + 5.0f), 0.0f) << filter.name;
		// The box is not even: it is 1 at -0.5 but 0 at 0.5.
		if (std::string(filter.name) == "box")
			continue;
		// Equality is exact, so both signs must go through the same arithmetic. For narrow filters
		// the larger points lie outside the support and compare 0 with 0.
		for (float x : {0.1f, 0.3f, 0.77f, 1.2f})
			EXPECT_EQ(filter.function(x), filter.function(-x)) << filter.name << " at " << x;
	}
}

TEST(ResampleFilters, TinyWindowedValuesAreCutToZero)
{
	// Near the zeros of sinc the products fall below the cut and become exactly 0.
	EXPECT_EQ(Filter("lanczos12", 11.0f), 0.0f);
	// At whole numbers sin(pi * x) is 0 on paper but usually leaves a tiny remainder in floating
	// point, so the exact comparison holds only because of the cut.
	EXPECT_EQ(Filter("lanczos4", 3.0f), 0.0f);
	EXPECT_EQ(Filter("kaiser", 2.0f), 0.0f);
	// The gaussian's tail just inside its support is tiny but above the cut.
	EXPECT_GT(Filter("gaussian", 1.2f), 0.0f);
}

TEST(ResampleFilters, PiecewiseKernelsJoinWithoutSteps)
{
	// The box is left out because it jumps from 1 to 0 at its edge.
	const char* joined[] = {
	    "tent", "bell", "b-spline", "mitchell", "catmullrom", "quadratic_interp", "quadratic_approx", "quadratic_mix"};
	for (const char* name : joined)
	{
		const ResampleFilter* filter = FindResampleFilter(name);
		// Not every knot is a joint of every kernel; at the others the check merely confirms that
		// the curve is smooth.
		for (float knot : {0.5f, 1.0f, 1.5f, 2.0f})
		{
			// A knot equal to the support is kept, so the fall to 0 at the outer edge is tested
			// too: the tent gives 0.0001 just inside 1 and 0 just outside.
			if (knot > filter->support)
				continue;
			// The two points are 0.0002 apart, so a slope of 1 moves the value by about 0.0002,
			// well within the tolerance, while a step above 0.002 fails.
			EXPECT_NEAR(filter->function(knot - 1e-4f), filter->function(knot + 1e-4f), 2e-3) << name << " at " << knot;
		}
	}
}
