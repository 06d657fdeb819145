#pragma once
// The shapes of a stroke, shared by the painters and the tools: the pixels of a brush around a
// point, and the one line stepper. Scripts and the console pass any int as a position or a
// radius, so both walk only what can land in the grid, whatever the numbers.

#include "simulation/Brush.h"
#include "simulation/SimulationConstants.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <utility>

// Calls paint(x, y) for every set pixel of the brush centred on (x, y) that lies in the grid,
// row by row. Only the rows and columns of the bitmap that land in the grid are visited. The
// brush builds its bitmap on first use.
template <typename Paint>
void ForEachBrushPixel(Brush* brush, int x, int y, Paint&& paint)
{
	const unsigned char* bitmap = brush->GetBitmap();
	if (!bitmap)
		return;
	ui::Point size = brush->GetSize();
	ui::Point radius = brush->GetRadius();
	// Bitmap pixel (column, row) lands on (left + column, top + row).
	const int64_t left = int64_t(x) - radius.X, top = int64_t(y) - radius.Y;
	const int firstColumn = int(std::clamp<int64_t>(-left, 0, size.X));
	const int endColumn = int(std::clamp<int64_t>(XRES - left, 0, size.X));
	const int firstRow = int(std::clamp<int64_t>(-top, 0, size.Y));
	const int endRow = int(std::clamp<int64_t>(YRES - top, 0, size.Y));
	for (int row = firstRow; row < endRow; ++row)
	{
		for (int column = firstColumn; column < endColumn; ++column)
		{
			if (bitmap[row * size.X + column])
				paint(int(left + column), int(top + row));
		}
	}
}

// What a line painter tells the stepper about the painting at one point, along one axis.
struct StrokeAxis
{
	// A point whose coordinate lies outside low..high paints nothing at all.
	int64_t low, high;
	// Points whose coordinates lie in fullLow..fullHigh all cover the whole grid along this
	// axis, and paint the same there (none do when fullLow > fullHigh).
	int64_t fullLow = 1, fullHigh = 0;

	bool Reaches(int64_t c) const { return c >= low && c <= high; }
	bool Full(int64_t c) const { return c >= fullLow && c <= fullHigh; }
};

struct StrokeReach
{
	StrokeAxis x, y;

	// The painting never lands anywhere.
	static StrokeReach Nothing() { return {{1, 0}, {1, 0}}; }
	// Within rx and ry of the point, in no fixed shape (a brush, or the point alone).
	static StrokeReach Around(int64_t rx, int64_t ry)
	{
		return {{-rx, XRES - 1 + rx}, {-ry, YRES - 1 + ry}};
	}
	// The part of the rectangle x - rx .. x + rx by y - ry .. y + ry that lies in the grid, and
	// nothing else of the point.
	static StrokeReach Rectangle(int64_t rx, int64_t ry)
	{
		return {{-rx, XRES - 1 + rx, XRES - 1 - rx, rx}, {-ry, YRES - 1 + ry, YRES - 1 - ry, ry}};
	}
	// The part in the grid of the rectangle of cells x / CELL - cellsX .. x / CELL + cellsX by
	// the same in y (division toward zero), and nothing else of the point.
	static StrokeReach Cells(int64_t cellsX, int64_t cellsY)
	{
		return {CellAxis(cellsX, XCELLS), CellAxis(cellsY, YCELLS)};
	}

private:
	// The first pixel whose cell, divided toward zero, is at least `cell`.
	static int64_t FirstPixelOfCell(int64_t cell) { return cell > 0 ? cell * CELL : cell * CELL - (CELL - 1); }
	static StrokeAxis CellAxis(int64_t cells, int count)
	{
		const int64_t last = int64_t(count) * CELL - 1 + cells * CELL;
		return {FirstPixelOfCell(-cells), last, FirstPixelOfCell(count - 1 - cells), cells * CELL + CELL - 1};
	}
};

// The line stepper: a Bresenham walk with a float error term, as the painters have always
// stepped. With extra points on, every step in the minor direction also paints the diagonal
// neighbour, so a one-pixel line is 4-connected; stopAtEnd leaves out an extra point that would
// pass the end of the line.
//
// Only the part of the line whose points reach the grid is stepped, so a line between far-off
// ends costs no more than one across the grid. Within REPLAY_STEPS of the start the float
// walk is replayed exactly as it always ran, so every stroke near the grid paints the same
// pixels in the same order. A line whose grid part lies farther along is stepped exactly from
// where it meets the grid, rounding half up (the float walk could not be replayed that far in
// reasonable time, nor represented in float at all beyond 2^24 steps). Where consecutive
// points repeat one painting because it covers the whole grid along the line (a rectangle
// painter whose radius is larger than the grid), the third and later points of the run are
// left out: two passes change all that more passes would (an erase takes the photon, then the
// particle under it; a creation then finds every pixel it can fill taken), so only the pressure
// of the AIR and VAC tools, which adds up per pass, comes out less.
namespace stroke_detail
{

constexpr int64_t REPLAY_STEPS = 1 << 16;

// The exact walk: the minor offset after k steps along a line rising `rise` over `span`.
struct ExactLine
{
	int64_t span, rise;

	int64_t Offset(int64_t k) const
	{
		if (!span)
			return 0;
		return int64_t((__int128(2) * k * rise + span) / (__int128(2) * span));
	}
	// The first step whose offset is at least m; past the end of any line when none is.
	int64_t FirstStepReaching(int64_t m) const
	{
		if (m <= 0)
			return 0;
		if (!rise)
			return INT64_MAX;
		__int128 numerator = __int128(2 * m - 1) * span, denominator = __int128(2) * rise;
		return int64_t((numerator + denominator - 1) / denominator);
	}
};

// Passes on each point that reaches the grid, leaving out the third and later repeats of a
// painting that covers the whole grid, and tells whether a point would be such a repeat.
template <typename Paint> class PointFilter
{
public:
	PointFilter(const StrokeReach& reach, Paint& paint) : reach(reach), paint(paint) {}

	void Offer(int64_t x, int64_t y)
	{
		if (!Reaches(x, y))
			return;
		int64_t keyX = KeyX(x), keyY = KeyY(y);
		if (painted && keyX == lastX && keyY == lastY)
		{
			if (repeats >= 2)
				return;
			repeats++;
		}
		else
		{
			painted = true;
			lastX = keyX;
			lastY = keyY;
			repeats = 1;
		}
		paint(int(x), int(y));
	}

	// The point (x, y) would repeat the last painting, which has been done twice already.
	bool Repeats(int64_t x, int64_t y) const
	{
		return painted && repeats >= 2 && Reaches(x, y) && KeyX(x) == lastX && KeyY(y) == lastY;
	}

private:
	bool Reaches(int64_t x, int64_t y) const
	{
		return reach.x.Reaches(x) && reach.y.Reaches(y) && x >= INT_MIN && x <= INT_MAX && y >= INT_MIN &&
			y <= INT_MAX;
	}
	// Along an axis a point is told apart by its coordinate, unless the painting covers the
	// whole grid there.
	int64_t KeyX(int64_t x) const { return reach.x.Full(x) ? INT64_MIN : x; }
	int64_t KeyY(int64_t y) const { return reach.y.Full(y) ? INT64_MIN : y; }

	const StrokeReach& reach;
	Paint& paint;
	bool painted = false;
	int64_t lastX = 0, lastY = 0;
	int repeats = 0;
};

} // namespace stroke_detail

template <typename Paint>
void StepLine(int x1, int y1, int x2, int y2, bool extraPoints, bool stopAtEnd, const StrokeReach& reach,
	Paint&& paint)
{
	using namespace stroke_detail;
	// In 64 bits: the ends may be any ints. u runs along the major axis, v along the minor one.
	int64_t u1 = x1, v1 = y1, u2 = x2, v2 = y2;
	const bool steep = std::llabs(v2 - v1) > std::llabs(u2 - u1);
	if (steep)
	{
		std::swap(u1, v1);
		std::swap(u2, v2);
	}
	if (u1 > u2)
	{
		std::swap(u1, u2);
		std::swap(v1, v2);
	}
	const int64_t span = u2 - u1, rise = std::llabs(v2 - v1);
	const int step = v1 < v2 ? 1 : -1;
	const StrokeAxis& major = steep ? reach.y : reach.x;
	const StrokeAxis& minor = steep ? reach.x : reach.y;

	// The steps k (the point u1 + k) whose points can reach the grid along the major axis.
	const int64_t firstStep = std::max<int64_t>(major.low - u1, 0);
	const int64_t lastStep = std::min<int64_t>(major.high - u1, span);
	if (firstStep > lastStep || minor.low > minor.high)
		return;

	PointFilter<Paint> filter(reach, paint);
	auto offer = [&](int64_t u, int64_t v) {
		if (steep)
			filter.Offer(v, u);
		else
			filter.Offer(u, v);
	};
	auto withinLine = [&](int64_t v) { return step > 0 ? v <= v2 : v >= v2; };

	if (lastStep <= REPLAY_STEPS)
	{
		// The float walk, from the start of the line, painting from the first step that reaches.
		const float slope = span == 0 ? 0.0f : float(rise) / float(span);
		float error = 0;
		int64_t v = v1;
		for (int64_t k = 0; k <= lastStep; ++k)
		{
			const bool painting = k >= firstStep;
			if (painting)
				offer(u1 + k, v);
			error += slope;
			if (error >= 0.5f)
			{
				v += step;
				if (painting && extraPoints && (!stopAtEnd || withinLine(v)))
					offer(u1 + k, v);
				error -= 1.0f;
			}
		}
		return;
	}

	// The exact walk, from the first step whose point (or extra point) reaches the minor range.
	const ExactLine line{span, rise};
	auto offsetOf = [&](int64_t v) { return (v - v1) * step; };
	const int64_t enterOffset = std::max<int64_t>(step > 0 ? offsetOf(minor.low) : offsetOf(minor.high), 0);
	const int64_t leaveOffset = step > 0 ? offsetOf(minor.high) : offsetOf(minor.low);
	if (leaveOffset < 0)
		return;
	int64_t k = std::max(firstStep, line.FirstStepReaching(enterOffset) - 1);
	const int64_t end = std::min(lastStep, line.FirstStepReaching(leaveOffset + 1));
	while (k <= end)
	{
		const int64_t offset = line.Offset(k), next = line.Offset(k + 1);
		const int64_t u = u1 + k, v = v1 + step * offset;
		offer(u, v);
		if (next > offset && extraPoints && (!stopAtEnd || withinLine(v + step)))
			offer(u, v + step);

		// Over a settled painting, skip to the step where the painting can next change: where
		// the point leaves the major axis's full range, or its extra point brings a new minor
		// coordinate (or leaves the minor axis's full range).
		const int64_t vLast = next > offset ? v + step : v;
		const int64_t pointX = steep ? vLast : u, pointY = steep ? u : vLast;
		if (major.Full(u) && filter.Repeats(pointX, pointY))
		{
			int64_t target = major.fullHigh - u1 + 1;
			if (!minor.Full(vLast))
				target = std::min(target, line.FirstStepReaching(offsetOf(vLast) + 1) - 1);
			else
			{
				const int64_t exitV = step > 0 ? minor.fullHigh + 1 : minor.fullLow - 1;
				target = std::min(target, line.FirstStepReaching(offsetOf(exitV)) - 1);
			}
			if (target > k + 1)
			{
				k = target;
				continue;
			}
		}
		++k;
	}
}
