// The geometry of the game screen's strokes: Alt-snapping of lines and rectangles, and the cut
// of a segment to the grid.

#include "PointPrinting.h"

#include "game/Snapping.h"
#include "game/StrokeClipping.h"
#include "simulation/SimulationConstants.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

struct SnapCase
{
	ui::Point start, end, snapped;
};

double Length(ui::Point a, ui::Point b)
{
	return std::hypot(b.X - a.X, b.Y - a.Y);
}

} // namespace

TEST(Snapping, ALineKeepsItsLengthAndTakesTheNearestOfEightDirections)
{
	const SnapCase cases[] = {
	    {{100, 100}, {110, 103}, {110, 100}}, // nearly level
	    {{100, 100}, {110, 108}, {109, 109}}, // nearly diagonal
	    {{100, 100}, {97, 90}, {100, 90}},    // nearly upward
	    {{100, 100}, {90, 101}, {90, 100}},   // nearly level, leftward
	    {{100, 100}, {100, 100}, {100, 100}}, // no length
	};
	for (const SnapCase& c : cases)
		EXPECT_EQ(SnapLine(c.start, c.end), c.snapped) << c.start << " to " << c.end;
}

TEST(Snapping, ARectangleCornerLandsOnADiagonalAtTheSameDistance)
{
	const SnapCase cases[] = {
	    {{100, 100}, {110, 103}, {107, 107}},
	    {{100, 100}, {90, 103}, {93, 107}},
	    {{100, 100}, {103, 90}, {107, 93}},
	    {{100, 100}, {90, 90}, {90, 90}},
	};
	for (const SnapCase& c : cases)
	{
		ui::Point snapped = SnapRectangle(c.start, c.end);
		EXPECT_EQ(snapped, c.snapped) << c.start << " to " << c.end;
		EXPECT_EQ(std::abs(snapped.X - c.start.X), std::abs(snapped.Y - c.start.Y)) << "a square";
	}
}

TEST(StrokeClipping, ASegmentIsCutToItsPartOnTheGrid)
{
	struct Case
	{
		ui::Point start, end;
		bool visible;
		ui::Point clippedStart, clippedEnd;
	} cases[] = {
	    {{10, 10}, {20, 30}, true, {10, 10}, {20, 30}},         // inside: untouched
	    {{600, 100}, {700, 200}, true, {600, 100}, {611, 111}}, // leaves through the right edge
	    {{-10, 50}, {10, 50}, true, {0, 50}, {10, 50}},         // enters from the left
	    {{300, -20}, {300, 400}, true, {300, 0}, {300, 383}},   // crosses the whole grid
	    {{620, 10}, {700, 300}, false, {620, 10}, {700, 300}},  // wholly outside
	    {{-5, -5}, {-5, 500}, false, {-5, -5}, {-5, 500}},      // along the outside of an edge
	    {{611, 383}, {611, 383}, true, {611, 383}, {611, 383}}, // the last pixel
	};
	for (const auto& c : cases)
	{
		ui::Point start = c.start, end = c.end;
		EXPECT_EQ(ClipSegmentToGrid(start, end), c.visible) << c.start << " to " << c.end;
		EXPECT_EQ(start, c.clippedStart) << c.start << " to " << c.end;
		EXPECT_EQ(end, c.clippedEnd) << c.start << " to " << c.end;
		if (c.visible)
		{
			EXPECT_TRUE(InsideGrid(start) && InsideGrid(end));
		}
	}
	EXPECT_LT(Length({600, 100}, {611, 111}), Length({600, 100}, {700, 200}));
}
