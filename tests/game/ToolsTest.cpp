// What each tool does to the Simulation with a brush: points, lines, boxes and fills.

#include "game/DecorationTool.h"
#include "game/ElementTools.h"
#include "game/PropertyTool.h"
#include "game/SignTool.h"
#include "game/ToolIcons.h"
#include "game/ToolWindows.h"
#include "game/WallTool.h"
#include "game/WindTool.h"
#include "graphics/PixelBuffer.h"
#include "simulation/Brush.h"
#include "simulation/SimTools.h"
#include "simulation/SimulationFixture.h"

#include <climits>
#include <gtest/gtest.h>

#include <memory>

namespace
{

// Drives the drawing tools directly against a Simulation and checks what each stroke leaves
// behind: particles, wall cells, air velocity, decoration colours or a call to a window callback.
// A test sets strength or colour first, strokes with Draw, DrawLine, DrawRect, DrawFill or Click,
// then reads the result by pixel, by cell or through CountType, which scans the whole grid and so
// also catches stray particles. The last argument of DrawLine is true for a step of a drag and
// false for a straight line; fans and wind treat the two differently. The brushes and the two
// element tools below are shared by several tests.
class ToolsTest : public SimulationTest
{
protected:
	int CountType(int type)
	{
		int count = 0;
		for (int y = 0; y < YRES; ++y)
			for (int x = 0; x < XRES; ++x)
				count += TypeAt(x, y) == type;
		return count;
	}

	ElementTool dust{PT_DUST, "DUST", "", 0, 0, 0, "DEFAULT_PT_DUST"};
	ElementTool eraser{0, "", "", 0, 0, 0, "DEFAULT_PT_NONE"};
	Brush square{ui::Point(1, 1)};
	EllipseBrush ellipse{ui::Point(4, 4)};
};

} // namespace

TEST_F(ToolsTest, ElementToolPaintsAndErasesWithTheBrush)
{
	dust.Draw(sim, &ellipse, ui::Point(50, 50));
	EXPECT_EQ(CountType(PT_DUST), 49); // the radius-4 ellipse's pixels
	EXPECT_EQ(TypeAt(50, 46), PT_DUST);
	// The corner of the brush's bounding square lies outside the ellipse, so it has to stay empty.
	EXPECT_EQ(TypeAt(46, 46), 0);
	eraser.Draw(sim, &square, ui::Point(50, 50));
	// The radius-1 brush is 3 x 3 and lies wholly inside the dust: 49 - 9 = 40.
	EXPECT_EQ(CountType(PT_DUST), 40);

	// The brush is stamped along the line, so the dust reaches one pixel past each end: 99 to 121
	// for a line from 100 to 120.
	dust.DrawLine(sim, &square, ui::Point(100, 100), ui::Point(120, 100), true);
	for (int x = 99; x <= 121; ++x)
		EXPECT_EQ(TypeAt(x, 100), PT_DUST) << x;
	// The far corner comes first, so the tool has to order the corners itself. Both corners are
	// filled, and unlike a line the rectangle is not widened by the brush: (199, 200) stays empty.
	dust.DrawRect(sim, &square, ui::Point(210, 210), ui::Point(200, 200));
	EXPECT_EQ(TypeAt(200, 200), PT_DUST);
	EXPECT_EQ(TypeAt(210, 210), PT_DUST);
	EXPECT_EQ(TypeAt(199, 200), 0);
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
}

TEST_F(ToolsTest, ElementFillSpreadsOverTheConnectedRegion)
{
	ElementTool wall{PT_DMND, "DMND", "", 0, 0, 0, "DEFAULT_PT_DMND"};
	// A closed diamond ring; filling inside it stops at the ring.
	wall.DrawRect(sim, &square, ui::Point(300, 100), ui::Point(320, 100));
	wall.DrawRect(sim, &square, ui::Point(300, 120), ui::Point(320, 120));
	wall.DrawRect(sim, &square, ui::Point(300, 100), ui::Point(300, 120));
	wall.DrawRect(sim, &square, ui::Point(320, 100), ui::Point(320, 120));
	dust.DrawFill(sim, &square, ui::Point(310, 110));
	// The ring occupies 300 and 320 across and 100 and 120 down, which leaves 301..319 by 101..119
	// inside. A gap in any side would let the dust out and raise the count.
	EXPECT_EQ(CountType(PT_DUST), 19 * 19);
	EXPECT_EQ(TypeAt(330, 110), 0);
}

TEST_F(ToolsTest, PlopToolOnlyPlacesAFigureOnAClick)
{
	PlopTool figure{PT_STKM, "STKM", "", 0, 0, 0, "DEFAULT_PT_STKM"};
	// Each stroke a drag could produce is tried first, and none may create anything; otherwise
	// holding the button would scatter figures.
	figure.Draw(sim, &square, ui::Point(100, 100));
	figure.DrawLine(sim, &square, ui::Point(100, 100), ui::Point(140, 100), true);
	figure.DrawRect(sim, &square, ui::Point(100, 100), ui::Point(140, 140));
	figure.DrawFill(sim, &square, ui::Point(100, 100));
	EXPECT_EQ(LiveCount(), 0);
	figure.Click(sim, &square, ui::Point(100, 100));
	// The figure enters the particle map at the next rebuild; its spawn point is there now.
	EXPECT_EQ(TypeAt(100, 100), PT_SPAWN);
	EXPECT_TRUE(sim->player.spawned);
	// One click makes two particles, the figure itself and its spawn point.
	EXPECT_EQ(LiveCount(), 2);
}

TEST_F(ToolsTest, TeslaCoilTakesItsSizeFromTheBrush)
{
	Element_TESC_Tool coil{PT_TESC, "TESC", "", 0, 0, 0, "DEFAULT_PT_TESC"};
	coil.Draw(sim, &ellipse, ui::Point(60, 60));
	ASSERT_EQ(TypeAt(60, 60), PT_TESC);
	// The size is stored in tmp as (x radius + y radius) * 4 + 7, here 39. It comes from the brush
	// even for a rectangle, whose own extent plays no part: below, the radius-1 brush gives 15.
	EXPECT_EQ(At(60, 60)->tmp, (4 + 4) * 4 + 7);
	coil.DrawRect(sim, &square, ui::Point(100, 100), ui::Point(101, 101));
	EXPECT_EQ(At(101, 101)->tmp, (1 + 1) * 4 + 7);
	// Each covered pixel gets its own coil particle: 49 under the ellipse and 2 x 2 in the
	// rectangle.
	EXPECT_EQ(CountType(PT_TESC), 49 + 4);
}

TEST_F(ToolsTest, LightningIsPacedByTheBrushSize)
{
	struct Case
	{
		int radius;
		int life;
		int gap; // frames before the next bolt
	};
	// Life is the sum of both radii, held at 55: 4 + 4 = 8, while 40 + 40 = 80 becomes 55. The gap
	// is a quarter of the life, rounded down: 8 / 4 = 2 and 55 / 4 = 13. A point brush gives life
	// 0 and no gap, so it may strike again in the same frame.
	for (Case c : {Case{4, 8, 2}, Case{40, 55, 13}, Case{0, 0, 0}})
	{
		SCOPED_TRACE(::testing::Message() << "radius " << c.radius);
		// Bolts of the previous radius would spoil the LiveCount check, so every case starts on an
		// empty grid with a new tool.
		sim->Clear();
		Element_LIGH_Tool bolt{PT_LIGH, "LIGH", "", 0, 0, 0, "DEFAULT_PT_LIGH"};
		Brush brush(ui::Point(c.radius, c.radius));
		sim->frameCount = 1000;
		bolt.Draw(sim, &brush, ui::Point(300, 200));
		ASSERT_EQ(TypeAt(300, 200), PT_LIGH);
		EXPECT_EQ(At(300, 200)->life, c.life);
		// The temperature follows from the life at 150 per unit: 8 gives 1200 and 55 gives 8250.
		EXPECT_FLOAT_EQ(At(300, 200)->temp, float(c.life * 150));
		// One bolt per point, then nothing until the gap has passed.
		for (int frame = 1000; frame < 1000 + c.gap; ++frame)
		{
			sim->frameCount = frame;
			// The target moves to a free pixel each frame, so a bolt that fails to appear was held
			// back by the gap and not by an occupied pixel. With a gap of 2 the refused frames are
			// 1000, the frame of the first bolt itself, and 1001.
			bolt.Draw(sim, &brush, ui::Point(100, 100 + frame - 1000));
		}
		EXPECT_EQ(LiveCount(), 1);
		// The first frame after the gap is 1000 + gap, so the limit itself already counts as
		// passed.
		sim->frameCount = 1000 + c.gap;
		bolt.Draw(sim, &brush, ui::Point(100, 50));
		EXPECT_EQ(TypeAt(100, 50), PT_LIGH);
	}
}

TEST_F(ToolsTest, LightningOnAnOccupiedPixelMakesNothingAndWaitsNot)
{
	Place(PT_DMND, 300, 200);
	Element_LIGH_Tool bolt{PT_LIGH, "LIGH", "", 0, 0, 0, "DEFAULT_PT_LIGH"};
	Brush brush(ui::Point(40, 40));
	bolt.Draw(sim, &brush, ui::Point(300, 200));
	EXPECT_EQ(TypeAt(300, 200), PT_DMND);
	// The bolt's life must not be written into the particle that was already there.
	EXPECT_EQ(At(300, 200)->life, 0);
	// The frame count has not moved since the failed attempt. A radius of 40 would impose 13
	// frames of waiting, so this bolt can only appear if the failure started no gap.
	bolt.Draw(sim, &brush, ui::Point(301, 200));
	EXPECT_EQ(TypeAt(301, 200), PT_LIGH);
}

TEST_F(ToolsTest, GameOfLifeToolPaintsLifeOfItsKind)
{
	GolTool highLife{1, "HLIF", "", 0, 0, 0, "DEFAULT_PT_LIFE_HLIF"};
	highLife.Draw(sim, &square, ui::Point(40, 40));
	highLife.DrawRect(sim, &square, ui::Point(80, 80), ui::Point(82, 82));
	ASSERT_EQ(TypeAt(40, 40), PT_LIFE);
	// The tool's number, 1, ends up in ctype, which is what tells one kind of life from another
	// while the type stays PT_LIFE.
	EXPECT_EQ(At(40, 40)->ctype, 1);
	EXPECT_EQ(At(82, 82)->ctype, 1);
	// Nine pixels come from the 3 x 3 brush and nine from the rectangle 80..82 in both directions.
	EXPECT_EQ(CountType(PT_LIFE), 9 + 9);
}

TEST_F(ToolsTest, WallToolPaintsCells)
{
	WallTool wall{WL_WALL, "", "", 0, 0, 0, "DEFAULT_WL_8"};
	EXPECT_EQ(wall.GetResolution(), CELL);
	wall.Draw(sim, &square, ui::Point(40, 40));
	// Tools take pixel positions, while wallMap is indexed by cell, row first. A cell is 4 pixels
	// wide, so pixel 40 falls in cell 10.
	EXPECT_EQ(sim->wallMap[10][10], WL_WALL);
	// Both corners are rounded down to cells: 100 / 4 = 25 and 111 / 4 = 27 across, 100 / 4 and
	// 103 / 4 both 25 down. That is one row of three cells, and cell 28 stays free.
	wall.DrawRect(sim, &square, ui::Point(100, 100), ui::Point(111, 103));
	for (int cx = 25; cx <= 27; ++cx)
		EXPECT_EQ(sim->wallMap[25][cx], WL_WALL);
	EXPECT_EQ(sim->wallMap[25][28], 0);
	wall.DrawLine(sim, &square, ui::Point(200, 200), ui::Point(220, 200), true);
	EXPECT_EQ(sim->wallMap[50][50], WL_WALL);
	EXPECT_EQ(sim->wallMap[50][55], WL_WALL);
}

TEST_F(ToolsTest, StreamlineIsNeverFloodFilledOtherWallsAre)
{
	WallTool stream{WL_STREAM, "", "", 0, 0, 0, "DEFAULT_WL_4"};
	stream.DrawFill(sim, &square, ui::Point(300, 200));
	WallTool detector{WL_DETECT, "", "", 0, 0, 0, "DEFAULT_WL_3"};
	int walls = 0;
	for (auto& row : sim->wallMap)
		for (unsigned char cell : row)
			walls += cell != 0;
	// This has to be checked before the detector fill, which covers the same empty grid.
	EXPECT_EQ(walls, 0);
	detector.DrawFill(sim, &square, ui::Point(300, 200));
	EXPECT_EQ(sim->wallMap[50][75], WL_DETECT);
	// Cell (140, 10) is far from the start at cell (75, 50), so reaching it shows that the fill
	// runs through the connected empty area and is not limited to the brush.
	EXPECT_EQ(sim->wallMap[10][140], WL_DETECT);
}

TEST_F(ToolsTest, StraightLineFromAFanAimsTheWholeConnectedFan)
{
	WallTool fan{WL_FAN, "", "", 0, 0, 0, "DEFAULT_WL_5"};
	// Dragging from a cell that is no fan yet draws fan walls: a row of cells 10..20 in row 10,
	// and a separate fan further down.
	fan.DrawLine(sim, &square, ui::Point(40, 40), ui::Point(80, 40), true);
	fan.Draw(sim, &square, ui::Point(40, 200));
	for (int cx = 10; cx <= 20; ++cx)
		ASSERT_EQ(sim->wallMap[10][cx], WL_FAN) << cx;
	fan.SetStrength(2.0f);
	// The line starts in cell (15, 10), in the middle of the fan row, so it sets velocity instead
	// of drawing. Its vector (100, 50) is multiplied by 0.005 and the strength 2, giving (1.0,
	// 0.5) for every cell connected to the start.
	fan.DrawLine(sim, &square, ui::Point(60, 40), ui::Point(160, 90), false);
	for (int cx = 10; cx <= 20; ++cx)
	{
		EXPECT_EQ(sim->wallMap[10][cx], WL_FAN);
		EXPECT_FLOAT_EQ(sim->fanVelocityX[10][cx], 100 * 0.005f * 2.0f);
		EXPECT_FLOAT_EQ(sim->fanVelocityY[10][cx], 50 * 0.005f * 2.0f);
	}
	EXPECT_EQ(sim->wallMap[50][10], WL_FAN);
	// The second fan does not touch the first, so the aim must not reach it.
	EXPECT_EQ(sim->fanVelocityX[50][10], 0.0f);
	// No cell is left with the temporary mark, and the line drew no walls.
	for (auto& row : sim->wallMap)
		for (unsigned char cell : row)
			EXPECT_NE(cell, 255);
	// Pixel (160, 90), the end of the aiming line, lies in cell (40, 22), where a drawn line would
	// have left a wall.
	EXPECT_EQ(sim->wallMap[22][40], 0);
}

TEST_F(ToolsTest, StraightFanLineOffAFanDrawsFanWalls)
{
	WallTool fan{WL_FAN, "", "", 0, 0, 0, "DEFAULT_WL_5"};
	// Cell (10, 10) holds no fan yet, so there is nothing to aim and the straight line falls back
	// to drawing walls.
	fan.DrawLine(sim, &square, ui::Point(40, 40), ui::Point(80, 40), false);
	EXPECT_EQ(sim->wallMap[10][15], WL_FAN);
	// A line starting outside the grid never reads a cell there.
	fan.DrawLine(sim, &square, ui::Point(-40, -40), ui::Point(8, 8), false);
	EXPECT_EQ(sim->wallMap[2][2], WL_FAN);
}

TEST_F(ToolsTest, WindIsAddedOncePerBrushPixel)
{
	WindTool wind{0, "WIND", "", 64, 64, 64, "DEFAULT_UI_WIND"};
	// The 3 x 3 brush around (5, 5) lies in cell (1, 1): nine pixels, nine pushes.
	wind.DrawLine(sim, &square, ui::Point(5, 5), ui::Point(15, 0), true);
	// The push is the line's vector, (10, -5), times 0.01 for each pixel of the brush at the
	// starting point: 0.9 and -0.45 in total. The far end only gives direction and length.
	EXPECT_FLOAT_EQ(sim->airVelocityX[1][1], 9 * 10 * 0.01f);
	EXPECT_FLOAT_EQ(sim->airVelocityY[1][1], 9 * -5 * 0.01f);
	EXPECT_EQ(sim->airVelocityX[1][2], 0.0f);
	// A straight line pushes less, scaled by the strength.
	wind.SetStrength(10.0f);
	wind.DrawLine(sim, &square, ui::Point(45, 45), ui::Point(55, 45), false);
	// Pixels 44..46 all lie in cell 11, so nine pushes of 10 * 10 * 0.002 add up to 1.8.
	EXPECT_FLOAT_EQ(sim->airVelocityX[11][11], 9 * 10 * 10.0f * 0.002f);
}

TEST_F(ToolsTest, WindOutsideTheGridPushesOnlyThePixelsInside)
{
	WindTool wind{0, "WIND", "", 64, 64, 64, "DEFAULT_UI_WIND"};
	// Of the 3 x 3 brush at (0, 0) four pixels lie inside, all in cell (0, 0).
	wind.DrawLine(sim, &square, ui::Point(0, 0), ui::Point(10, 0), true);
	EXPECT_FLOAT_EQ(sim->airVelocityX[0][0], 4 * 10 * 0.01f);
	wind.DrawLine(sim, &square, ui::Point(-50, 900), ui::Point(10, 0), true);
	// A radius-1 brush centred on XRES + 1 begins at XRES, just past the last column, so the
	// corner cell stays still. The line ends at (0, 0), yet that cell keeps its 0.4, since only
	// the starting point is pushed.
	wind.DrawLine(sim, &square, ui::Point(XRES + 1, YRES + 1), ui::Point(0, 0), true);
	EXPECT_FLOAT_EQ(sim->airVelocityX[0][0], 4 * 10 * 0.01f);
	EXPECT_FLOAT_EQ(sim->airVelocityX[YCELLS - 1][XCELLS - 1], 0.0f);
}

TEST_F(ToolsTest, DecorationToolsBlendTheirColourInTheirMode)
{
	int i = Place(PT_DMND, 30, 30);
	DecorationTool set{DECO_DRAW, "SET", "", "DEFAULT_DECOR_SET"};
	set.SetColour(ui::Colour(255, 0, 0, 255));
	set.Draw(sim, &square, ui::Point(30, 30));
	// A decoration colour is packed as alpha, red, green, blue from the top byte down, so opaque
	// red reads 0xFFFF0000.
	EXPECT_EQ(sim->particles[i].dcolour, 0xFFFF0000u);
	DecorationTool add{DECO_ADD, "ADD", "", "DEFAULT_DECOR_ADD"};
	add.SetColour(ui::Colour(0, 255, 0, 255));
	add.DrawLine(sim, &square, ui::Point(29, 30), ui::Point(31, 30), true);
	// Adding green must leave the full alpha and red bytes alone; a carry out of one channel would
	// show up here in its neighbour.
	EXPECT_EQ(sim->particles[i].dcolour & 0xFFFF0000u, 0xFFFF0000u);
	EXPECT_GT(sim->particles[i].dcolour & 0x0000FF00u, 0u);
	DecorationTool clear{DECO_CLEAR, "CLR", "", "DEFAULT_DECOR_CLR"};
	clear.DrawRect(sim, &square, ui::Point(30, 30), ui::Point(30, 30));
	// Clearing removes the alpha along with the colour, so the whole word becomes zero.
	EXPECT_EQ(sim->particles[i].dcolour, 0u);
}

TEST_F(ToolsTest, DecorationToolsNeverWriteOutsideTheGrid)
{
	// Particles in the four corners; strokes that reach far beyond every edge.
	int corners[] = {Place(PT_DMND, 0, 0), Place(PT_DMND, XRES - 1, 0), Place(PT_DMND, 0, YRES - 1),
	                 Place(PT_DMND, XRES - 1, YRES - 1)};
	EllipseBrush large(ui::Point(40, 40));
	// The loop runs through the modes by number and so relies on DECO_DRAW to DECO_SMUDGE being
	// consecutive.
	for (int mode = DECO_DRAW; mode <= DECO_SMUDGE; ++mode)
	{
		DecorationTool tool{mode, "", "", ""};
		tool.SetColour(ui::Colour(10, 20, 30, 255));
		for (ui::Point point :
		     {ui::Point(0, 0), ui::Point(XRES - 1, YRES - 1), ui::Point(-20, -20), ui::Point(XRES + 20, YRES + 20)})
			tool.Draw(sim, &large, point);
		tool.DrawLine(sim, &large, ui::Point(-100, -100), ui::Point(XRES + 100, YRES + 100), true);
		tool.DrawRect(sim, &large, ui::Point(-100, -100), ui::Point(XRES + 100, YRES + 100));
	}
	for (int i : corners)
		EXPECT_NE(sim->particles[i].dcolour, 0u);
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
}

TEST_F(ToolsTest, SimulationToolActsOnTheParticlesUnderTheBrush)
{
	int i = Place(PT_DMND, 100, 100);
	int outside = Place(PT_DMND, 110, 100);
	float before = sim->particles[i].temp;
	Tool heat{0, "HEAT", "", 255, 0, 0, "DEFAULT_TOOL_HEAT"};
	heat.SetStrength(5.0f);
	heat.Draw(sim, &square, ui::Point(100, 100));
	EXPECT_FLOAT_EQ(sim->particles[i].temp, before + 5.0f);
	// The drag passes the brush over the particle again. The exact rise depends on how often the
	// brush is stamped, so the test only asks for more than the first stroke gave.
	heat.DrawLine(sim, &square, ui::Point(99, 100), ui::Point(101, 100), true);
	EXPECT_GT(sim->particles[i].temp, before + 5.0f);
	// The rectangle covers the second particle once, whatever the brush size, so it gains exactly
	// one strength of 5. The earlier strokes ended well short of x = 110.
	heat.DrawRect(sim, &square, ui::Point(105, 95), ui::Point(115, 105));
	EXPECT_FLOAT_EQ(sim->particles[outside].temp, before + 5.0f);
	// The simulation tools make no fills.
	heat.DrawFill(sim, &square, ui::Point(100, 100));
	heat.Click(sim, &square, ui::Point(100, 100));
	EXPECT_FLOAT_EQ(sim->particles[outside].temp, before + 5.0f);
}

TEST_F(ToolsTest, SignToolOpensTheHitSignOrANewOneBelowTheLimit)
{
	struct Opened
	{
		// Index into sim->signs, or -1 when the click asks for a new sign.
		int signID;
		ui::Point position;
	};
	std::vector<Opened> opened;
	ToolWindows windows;
	windows.openSignWindow = [&](SignTool*, Simulation*, int signID, ui::Point position) {
		opened.push_back({signID, position});
	};
	SignTool tool(&windows);
	sim->signs.emplace_back("first", 100, 100, Sign::Left);
	sim->signs.emplace_back("second", 300, 200, Sign::Left);
	int x, y, w, h;
	// The box depends on the text as displayed, so it is measured from GetDisplayText; the clicks
	// below are placed relative to its upper left corner.
	sim->signs[1].GetTextBox(sim->signs[1].GetDisplayText(*sim), x, y, w, h);

	tool.Click(sim, nullptr, ui::Point(x + 1, y + 1));
	tool.Click(sim, nullptr, ui::Point(x, y)); // on the box's edge: not inside
	ASSERT_EQ(opened.size(), 2u);
	EXPECT_EQ(opened[0].signID, 1);
	EXPECT_EQ(opened[1].signID, -1);
	EXPECT_EQ(opened[1].position, ui::Point(x, y));

	// At the limit a click on free ground must open nothing, while a sign that already exists can
	// still be opened.
	while (sim->signs.size() < SIGN_TOOL_MAX_SIGNS)
		sim->signs.emplace_back("more", 500, 300, Sign::Left);
	opened.clear();
	tool.Click(sim, nullptr, ui::Point(5, 5));
	EXPECT_TRUE(opened.empty());
	tool.Click(sim, nullptr, ui::Point(x + 1, y + 1));
	ASSERT_EQ(opened.size(), 1u);
	EXPECT_EQ(opened[0].signID, 1);

	// Signs at the ends of the int range, as saves may hold them, are looked at like any.
	sim->signs.clear();
	sim->signs.emplace_back("far", INT_MAX - 5, INT_MAX - 100, Sign::Left); // box from INT_MAX - 5
	sim->signs.emplace_back("far", INT_MIN + 3, INT_MIN + 3, Sign::Right);  // box from INT_MIN
	// The point is inside the box, but the box's right edge lies beyond INT_MAX. A hit test that
	// added the width to the left edge in plain int would overflow and miss it.
	EXPECT_EQ(SignTool::SignAt(sim, ui::Point(INT_MAX - 2, INT_MAX - 110)), 0);
	EXPECT_EQ(SignTool::SignAt(sim, ui::Point(INT_MIN + 1, INT_MIN + 8)), 1);
	EXPECT_EQ(SignTool::SignAt(sim, ui::Point(5, 5)), -1);
}

TEST_F(ToolsTest, PropertyToolOpensItsWindowForTheClickedPoint)
{
	ToolWindows windows;
	// No click uses (-1, -1), so this value shows that Draw did not call the window callback.
	ui::Point clicked(-1, -1);
	windows.openPropertyWindow = [&](PropertyTool*, Simulation* at, ui::Point position)
	{
		EXPECT_EQ(at, sim);
		clicked = position;
	};
	PropertyTool tool(&windows);
	tool.Draw(sim, &square, ui::Point(1, 1));
	EXPECT_EQ(clicked, ui::Point(-1, -1));
	tool.Click(sim, &square, ui::Point(12, 34));
	EXPECT_EQ(clicked, ui::Point(12, 34));
	// Without a window layer a click opens nothing.
	ToolWindows none;
	PropertyTool headless(&none);
	headless.Click(sim, &square, ui::Point(1, 1));
	EXPECT_EQ(tool.GetIdentifier(), "DEFAULT_UI_PROPERTY");
}

TEST(ToolIcons, SampleAndSignIconsAreFramedGlyphs)
{
	for (IconFunction icon : {&SampleToolIcon, &SignToolIcon})
	{
		// The icon function hands over a new image, so the test takes ownership of it.
		std::unique_ptr<PixelBuffer> image(icon(0, 26, 14));
		ASSERT_EQ(image->width, 26);
		ASSERT_EQ(image->height, 14);
		EXPECT_EQ(image->pixels[0], PixRGB(159, 159, 159));
		EXPECT_EQ(image->pixels[26 * 14 - 1], PixRGB(159, 159, 159));
		// Index 26 + 1 is pixel (1, 1), just inside the frame, where the background has to be
		// black. The loop below leaves out the frame, so whatever it counts belongs to the glyph.
		EXPECT_EQ(image->pixels[26 + 1], PixRGB(0, 0, 0));
		int lit = 0;
		for (int y = 1; y < 13; ++y)
			for (int x = 1; x < 25; ++x)
				lit += image->pixels[y * 26 + x] != 0;
		EXPECT_GT(lit, 0);
	}
	// A tool built without an icon function has no texture to offer.
	Tool plain{0, "", "", 0, 0, 0, ""};
	EXPECT_EQ(plain.GetTexture(26, 14), nullptr);
	Tool sample{0, "", "", 0, 0, 0, "", &SampleToolIcon};
	EXPECT_NE(sample.GetTexture(26, 14), nullptr);
}
