// The brush cursors are xor-drawn: a pixel touched twice would be undone. On a black frame a
// pixel touched once turns light grey and one touched twice dark grey, so the frame shows
// exactly which pixels each cursor touched and how often.

#include "game/BitmapBrush.h"
#include "graphics/renderer/RendererFixture.h"
#include "simulation/Brush.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <utility>

namespace
{

constexpr pixel ONCE = 0xC0C0C0;
constexpr pixel TWICE = 0x404040;

using PixelSet = std::set<std::pair<int, int>>;

class BrushCursorTest : public RendererTest
{
protected:
	void SetUp() override
	{
		RendererTest::SetUp();
		FillFrame(0);
	}

	// Every pixel the drawing touched; fails on a pixel touched more than once.
	PixelSet Touched()
	{
		PixelSet touched;
		for (int y = 0; y < Graphics::HEIGHT; ++y)
			for (int x = 0; x < Graphics::WIDTH; ++x)
			{
				EXPECT_NE(At(x, y), TWICE) << "pixel (" << x << ", " << y << ") drawn twice";
				if (At(x, y) == ONCE)
					touched.insert({x, y});
			}
		return touched;
	}

	// The outline pixels of the brush centred on the position, inside the simulation area.
	static PixelSet OutlineAt(Brush& brush, ui::Point position)
	{
		PixelSet expected;
		const unsigned char* outline = brush.GetOutline();
		ui::Point size = brush.GetSize(), radius = brush.GetRadius();
		for (int j = 0; j < size.Y; ++j)
			for (int i = 0; i < size.X; ++i)
			{
				int x = position.X - radius.X + i, y = position.Y - radius.Y + j;
				if (outline[j * size.X + i] && x >= 0 && x < XRES && y >= 0 && y < YRES)
					expected.insert({x, y});
			}
		return expected;
	}
};

} // namespace

TEST_F(BrushCursorTest, PointCursorIsTheOutlineOfEveryShapeAndRadius)
{
	for (int r : {0, 1, 4, 20})
	{
		std::unique_ptr<Brush> brushes[] = {std::make_unique<EllipseBrush>(ui::Point(r, r)),
		                                    std::make_unique<TriangleBrush>(ui::Point(r, r)),
		                                    std::make_unique<Brush>(ui::Point(r, r))};
		for (auto& brush : brushes)
		{
			SCOPED_TRACE(::testing::Message() << "radius " << r);
			FillFrame(0);
			brush->RenderPoint(renderer.get(), ui::Point(100, 80));
			PixelSet expected = OutlineAt(*brush, ui::Point(100, 80));
			EXPECT_EQ(Touched(), expected);
			// Drawn again, the cursor is gone.
			brush->RenderPoint(renderer.get(), ui::Point(100, 80));
			FillFrame(0);
		}
	}
}

TEST_F(BrushCursorTest, OutlineOfARadiusFourEllipseLeavesItsInsideAlone)
{
	EllipseBrush brush(ui::Point(4, 4));
	brush.RenderPoint(renderer.get(), ui::Point(50, 50));
	PixelSet touched = Touched();
	EXPECT_TRUE(touched.count({50, 46}));  // top
	EXPECT_TRUE(touched.count({46, 50}));  // left
	EXPECT_FALSE(touched.count({50, 50})); // centre
	EXPECT_FALSE(touched.count({46, 46})); // corner, outside the ellipse
	EXPECT_EQ(touched, OutlineAt(brush, ui::Point(50, 50)));
}

TEST_F(BrushCursorTest, CursorsAtTheEdgesStayInsideTheSimulationArea)
{
	EllipseBrush brush(ui::Point(20, 20));
	for (ui::Point position : {ui::Point(0, 0), ui::Point(611, 383), ui::Point(-30, 200), ui::Point(640, 500)})
	{
		FillFrame(0);
		brush.RenderPoint(renderer.get(), position);
		brush.RenderFill(renderer.get(), position);
		for (const auto& [x, y] : Touched())
			EXPECT_TRUE(x < XRES && y < YRES) << x << ", " << y;
	}
}

TEST_F(BrushCursorTest, RectangleCursorIsThePerimeterOnce)
{
	struct Case
	{
		ui::Point corner1, corner2;
	};
	const Case cases[] = {
	    {{10, 10}, {10, 10}},                      // a point
	    {{10, 10}, {20, 10}},                      // one row
	    {{10, 10}, {10, 11}},                      // one column, two rows
	    {{10, 10}, {10, 20}},                      // one column
	    {{10, 10}, {11, 11}},                      // 2 x 2
	    {{10, 10}, {15, 12}}, {{40, 30}, {12, 5}}, // corners reversed
	    {{10, 30}, {40, 5}},                       // corners mixed
	};
	Brush brush(ui::Point(4, 4));
	for (const Case& c : cases)
	{
		SCOPED_TRACE(::testing::Message() << "(" << c.corner1.X << ", " << c.corner1.Y << ") to (" << c.corner2.X
		                                  << ", " << c.corner2.Y << ")");
		FillFrame(0);
		brush.RenderRect(renderer.get(), c.corner1, c.corner2);
		int x1 = std::min(c.corner1.X, c.corner2.X), x2 = std::max(c.corner1.X, c.corner2.X);
		int y1 = std::min(c.corner1.Y, c.corner2.Y), y2 = std::max(c.corner1.Y, c.corner2.Y);
		PixelSet expected;
		for (int y = y1; y <= y2; ++y)
			for (int x = x1; x <= x2; ++x)
				if (x == x1 || x == x2 || y == y1 || y == y2)
					expected.insert({x, y});
		EXPECT_EQ(Touched(), expected);
	}
}

TEST_F(BrushCursorTest, FillCursorIsACrossWithAFreeCentre)
{
	Brush brush(ui::Point(4, 4));
	brush.RenderFill(renderer.get(), ui::Point(30, 30));
	PixelSet expected;
	for (int d = 1; d <= 5; ++d)
	{
		expected.insert({30 - d, 30});
		expected.insert({30 + d, 30});
		expected.insert({30, 30 - d});
		expected.insert({30, 30 + d});
	}
	EXPECT_EQ(Touched(), expected);
}

TEST_F(BrushCursorTest, LineCursorJoinsTheEnds)
{
	Brush brush(ui::Point(4, 4));
	brush.RenderLine(renderer.get(), ui::Point(5, 5), ui::Point(25, 12));
	PixelSet touched = Touched();
	EXPECT_EQ(touched.size(), 21u); // one pixel per column
	EXPECT_TRUE(touched.count({5, 5}));
	EXPECT_TRUE(touched.count({25, 12}));
}
