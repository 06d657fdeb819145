/*
 * Builds rectangle, ellipse and triangle brushes and compares their masks and outlines with
 * pictures of '#' and '.', one text row per mask row. Sizes and bytes are read through Brush, so
 * the three shapes can go through one loop. Where a picture would be too large, the size and
 * single mask bytes at y * width + x are compared instead.
 */
#include "simulation/Brush.h"
#include "simulation/BrushPicture.h"

#include <climits>
#include <gtest/gtest.h>
#include <string>

TEST(Brush, RadiusZeroIsOnePixelThatIsAlsoTheOutline)
{
	Brush rectangle(ui::Point(0, 0));
	EllipseBrush ellipse(ui::Point(0, 0));
	TriangleBrush triangle(ui::Point(0, 0));
	for (Brush* brush : {static_cast<Brush*>(&rectangle), static_cast<Brush*>(&ellipse), static_cast<Brush*>(&triangle)})
	{
		EXPECT_EQ(brush->GetSize(), ui::Point(1, 1));
		EXPECT_EQ(BrushPicture(*brush), "#\n");
		EXPECT_EQ(BrushPicture(*brush, true), "#\n");
	}
}

TEST(Brush, ShapesOfRadiusFour)
{
	EllipseBrush ellipse(ui::Point(4, 4));
	EXPECT_EQ(BrushPicture(ellipse), "....#....\n"
	                            "..#####..\n"
	                            ".#######.\n"
	                            ".#######.\n"
	                            "#########\n"
	                            ".#######.\n"
	                            ".#######.\n"
	                            "..#####..\n"
	                            "....#....\n");
	TriangleBrush triangle(ui::Point(4, 4));
	EXPECT_EQ(BrushPicture(triangle), "....#....\n"
	                             "....#....\n"
	                             "...###...\n"
	                             "...###...\n"
	                             "..#####..\n"
	                             "..#####..\n"
	                             ".#######.\n"
	                             ".#######.\n"
	                             "#########\n");
	Brush rectangle(ui::Point(2, 1));
	EXPECT_EQ(BrushPicture(rectangle), "#####\n#####\n#####\n");
	EXPECT_EQ(BrushPicture(rectangle, true), "#####\n#...#\n#####\n");
}

TEST(Brush, DegenerateRadiiGiveALineAndSetRadiusRebuilds)
{
	EllipseBrush ellipse(ui::Point(3, 0));
	EXPECT_EQ(BrushPicture(ellipse), "#######\n");
	// Radius 0 across still leaves one column, and radius 2 down gives 2 * 2 + 1 = 5 rows.
	TriangleBrush triangle(ui::Point(0, 2));
	EXPECT_EQ(BrushPicture(triangle), "#\n#\n#\n#\n#\n");
	ellipse.SetRadius(ui::Point(1, 1));
	EXPECT_EQ(BrushPicture(ellipse), ".#.\n###\n.#.\n");
	EXPECT_EQ(BrushPicture(ellipse, true), ".#.\n#.#\n.#.\n");
	ellipse.SetRadius(ui::Point(200, 200)); // products beyond 32 bits
	EXPECT_EQ(ellipse.GetSize(), ui::Point(401, 401));
	EXPECT_EQ(ellipse.GetBitmap()[0], 0);
	// The width is 401, so byte 200 is the middle of the top row, where the ellipse just touches
	// the edge.
	EXPECT_EQ(ellipse.GetBitmap()[200], 255);
	EXPECT_EQ(ellipse.GetBitmap()[200 * 401 + 200], 255);
}

TEST(Brush, RadiiOutsideZeroToTheGridAreCut)
{
	const struct
	{
		ui::Point asked, kept;
	} cases[] = {
		{{-2, 3}, {0, 3}},
		{{3, -1}, {3, 0}},
		{{100000, 100000}, {Brush::MAX_RADIUS, Brush::MAX_RADIUS}},
		{{INT_MIN, INT_MAX}, {0, Brush::MAX_RADIUS}},
		{{Brush::MAX_RADIUS, Brush::MAX_RADIUS + 1}, {Brush::MAX_RADIUS, Brush::MAX_RADIUS}},
	};
	for (const auto& c : cases)
	{
		Brush rectangle(c.asked);
		EllipseBrush ellipse(c.asked);
		TriangleBrush triangle(ui::Point(1, 1));
		// Starting from a valid radius checks the cut in SetRadius as well as the one in the
		// constructors above.
		triangle.SetRadius(c.asked);
		for (Brush* brush :
			{static_cast<Brush*>(&rectangle), static_cast<Brush*>(&ellipse), static_cast<Brush*>(&triangle)})
		{
			EXPECT_EQ(brush->GetRadius(), c.kept) << c.asked.X << ", " << c.asked.Y;
			// A kept radius of (0, 3) gives a brush 1 wide and 7 high, and its centre is byte 3 *
			// 1 + 0 = 3.
			EXPECT_EQ(brush->GetSize(), c.kept * 2 + ui::Point(1, 1));
			const int centre = c.kept.Y * brush->GetSize().X + c.kept.X;
			EXPECT_EQ(brush->GetBitmap()[centre], 255) << "the centre is always inside";
		}
	}
}
