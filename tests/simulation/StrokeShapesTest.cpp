// The line stepper and the brush walk under any ints: near the grid they visit what the plain
// walk from end to end visits, in the same order; far off they cost no more than a line across
// the grid and still draw a connected line through it; a painting that covers the whole grid
// is repeated at most twice.

#include "simulation/StrokeShapes.h"

#include "common/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

namespace
{

using Point = std::pair<int64_t, int64_t>;

// The walk as painting has always done it, every point from end to end, in 64 bits (usable for
// lines of moderate length only).
std::vector<Point> PlainWalk(int64_t x1, int64_t y1, int64_t x2, int64_t y2, bool extraPoints, bool stopAtEnd)
{
	std::vector<Point> points;
	bool steep = std::llabs(y2 - y1) > std::llabs(x2 - x1);
	if (steep)
	{
		std::swap(x1, y1);
		std::swap(x2, y2);
	}
	if (x1 > x2)
	{
		std::swap(x1, x2);
		std::swap(y1, y2);
	}
	float slope = x1 == x2 ? 0.0f : float(std::llabs(y2 - y1)) / float(x2 - x1);
	int step = y1 < y2 ? 1 : -1;
	float error = 0;
	int64_t y = y1;
	auto at = [&](int64_t major, int64_t minor) { points.push_back(steep ? Point{minor, major} : Point{major, minor}); };
	for (int64_t x = x1; x <= x2; ++x)
	{
		at(x, y);
		error += slope;
		if (error >= 0.5f)
		{
			y += step;
			if (extraPoints && (!stopAtEnd || (step > 0 ? y <= y2 : y >= y2)))
				at(x, y);
			error -= 1.0f;
		}
	}
	return points;
}

std::vector<Point> Stepped(int x1, int y1, int x2, int y2, bool extraPoints, bool stopAtEnd, const StrokeReach& reach)
{
	std::vector<Point> points;
	StepLine(x1, y1, x2, y2, extraPoints, stopAtEnd, reach, [&](int x, int y) { points.emplace_back(x, y); });
	return points;
}

bool Reaches(const StrokeReach& reach, const Point& p)
{
	return reach.x.Reaches(p.first) && reach.y.Reaches(p.second);
}

TEST(StepLine, NearTheGridVisitsWhatThePlainWalkVisitsThatReachesIt)
{
	RandomGenerator random(2024);
	auto coordinate = [&](int size) { return int(random() % (size + 6000)) - 3000; };
	for (int n = 0; n < 3000; n++)
	{
		int x1 = coordinate(XRES), y1 = coordinate(YRES), x2 = coordinate(XRES), y2 = coordinate(YRES);
		bool extraPoints = random() % 2, stopAtEnd = random() % 2;
		StrokeReach reach = StrokeReach::Around(random() % 60, random() % 60);
		std::vector<Point> expected;
		for (const Point& p : PlainWalk(x1, y1, x2, y2, extraPoints, stopAtEnd))
			if (Reaches(reach, p))
				expected.push_back(p);
		ASSERT_EQ(Stepped(x1, y1, x2, y2, extraPoints, stopAtEnd, reach), expected)
			<< "(" << x1 << ", " << y1 << ") to (" << x2 << ", " << y2 << ")";
	}
}

// A connected line through the grid: each point within a pixel of the ideal line, and with
// extra points no diagonal gaps.
void ExpectALineThroughTheGrid(const std::vector<Point>& points, int64_t x1, int64_t y1, int64_t x2, int64_t y2)
{
	ASSERT_FALSE(points.empty());
	for (std::size_t k = 0; k < points.size(); k++)
	{
		const auto& [x, y] = points[k];
		ASSERT_TRUE(x >= 0 && x < XRES && y >= 0 && y < YRES) << x << ", " << y;
		long double ideal = y1 + (long double)(x - x1) * (y2 - y1) / (x2 - x1);
		EXPECT_LE(std::abs((long double)y - ideal), 1.0L) << x << ", " << y;
		if (k > 0)
		{
			int64_t step = std::llabs(x - points[k - 1].first) + std::llabs(y - points[k - 1].second);
			EXPECT_EQ(step, 1) << "a gap before " << x << ", " << y;
		}
	}
}

TEST(StepLine, FarOffEndsCostALineAcrossTheGrid)
{
	const StrokeReach dot = StrokeReach::Around(0, 0);
	const struct
	{
		int x1, y1, x2, y2;
	} lines[] = {
		{-100000000, 10, 100000000, 300},
		{INT_MIN, 5, INT_MAX, 5},
		{INT_MAX, 383, INT_MIN, 0},
		{-2000000000, -1000000000, 2000000000, 1000000000},
		{5, 100, INT_MAX, 101},
		{INT_MIN, 200, 300, 199},
	};
	for (const auto& l : lines)
	{
		std::vector<Point> points = Stepped(l.x1, l.y1, l.x2, l.y2, true, true, dot);
		ExpectALineThroughTheGrid(points, l.x1, l.y1, l.x2, l.y2);
	}

	// The row, whole, once each.
	std::vector<Point> row = Stepped(INT_MIN, 5, INT_MAX, 5, true, true, dot);
	ASSERT_EQ(row.size(), std::size_t(XRES));
	for (int x = 0; x < XRES; x++)
		EXPECT_EQ(row[x], Point(x, 5));

	// The diagonal through the corner, with its extra points; the steep mirror likewise.
	std::vector<Point> diagonal = Stepped(INT_MIN, INT_MIN, INT_MAX, INT_MAX, true, true, dot);
	std::vector<Point> expected;
	for (int v = 0; v < YRES; v++)
	{
		expected.emplace_back(v, v);
		if (v + 1 < YRES)
			expected.emplace_back(v, v + 1);
	}
	EXPECT_EQ(diagonal, expected);

	// Lines that pass the grid by paint nothing, however long.
	EXPECT_TRUE(Stepped(INT_MIN, -5, INT_MAX, -5, true, true, dot).empty());
	EXPECT_TRUE(Stepped(INT_MIN, INT_MAX, INT_MAX, INT_MAX - 1, true, true, dot).empty());
	EXPECT_TRUE(Stepped(-1000, INT_MIN, -1, INT_MAX, true, true, dot).empty());
}

TEST(StepLine, TheReplayedWalkMeetsTheExactOneAtItsLimit)
{
	// A line whose grid part begins just within or just beyond the replayed steps; both draw
	// the same connected line through the grid.
	for (int64_t start : {stroke_detail::REPLAY_STEPS - 1000, stroke_detail::REPLAY_STEPS + 500})
	{
		std::vector<Point> points = Stepped(int(-start), 50, 1000, 300, true, true, StrokeReach::Around(0, 0));
		ExpectALineThroughTheGrid(points, -start, 50, 1000, 300);
	}
}

TEST(StepLine, APaintingThatCoversTheGridIsRepeatedAtMostTwice)
{
	int calls = 0;
	auto count = [&](int, int) { calls++; };
	StepLine(INT_MIN / 2, INT_MIN / 2, INT_MAX / 2, INT_MAX / 2, true, true, StrokeReach::Rectangle(INT_MAX, INT_MAX),
		count);
	EXPECT_EQ(calls, 2);

	// Along a row 1000 wide: the 611 points at each end that cover part of the row, and two of
	// the points between that cover all of it.
	calls = 0;
	StepLine(INT_MIN, 100, INT_MAX, 100, true, true, StrokeReach::Rectangle(1000, 5), count);
	EXPECT_EQ(calls, 2 * (XRES - 1) + 2);

	// The same near the grid, where the walk is the replayed one.
	calls = 0;
	StepLine(-1000, 100, 1611, 100, true, true, StrokeReach::Rectangle(1000, 5), count);
	EXPECT_EQ(calls, 2 * (XRES - 1) + 2);

	// A steep line crossing the rows, its rectangle wide enough for every row: two per row
	// (the row changes every step), plus the rows beyond the grid it still reaches.
	calls = 0;
	StepLine(300, INT_MIN, 301, INT_MAX, false, true, StrokeReach::Rectangle(1000, 2), count);
	EXPECT_EQ(calls, YRES + 4);
}

TEST(ForEachBrushPixel, VisitsOnlyThePixelsInTheGridInRowOrder)
{
	Brush square(ui::Point(3, 2));
	const struct
	{
		int x, y;
	} centres[] = {{0, 0}, {XRES - 1, YRES - 1}, {-3, 5}, {-4, 5}, {INT_MIN, INT_MIN}, {INT_MAX, 10}, {100, 100}};
	for (const auto& c : centres)
	{
		std::vector<Point> visited;
		ForEachBrushPixel(&square, c.x, c.y, [&](int x, int y) { visited.emplace_back(x, y); });
		std::vector<Point> expected;
		for (int64_t y = int64_t(c.y) - 2; y <= int64_t(c.y) + 2; y++)
			for (int64_t x = int64_t(c.x) - 3; x <= int64_t(c.x) + 3; x++)
				if (x >= 0 && x < XRES && y >= 0 && y < YRES)
					expected.emplace_back(x, y);
		EXPECT_EQ(visited, expected) << c.x << ", " << c.y;
	}
}

} // namespace
