/*
 * Strokes of particles, decoration, walls and tools are run on a simulation, and the pixels or
 * cells they leave are compared with hand-worked sets, counts or a reference model. Particle
 * strokes are read back from the particle array, where slot order stands for painting order; this
 * holds in a fresh or cleared world, which hands out slots from 0 upwards. Wall strokes are read
 * from wallMap by cell. The later tests use extreme ends and radii, and for lines near the grid
 * PlainStroke and PlainLine replay the stroke point by point to give the expected order.
 */
#include "SimulationFixture.h"

#include "common/Random.h"
#include "simulation/Brush.h"
#include "simulation/Walls.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <set>
#include <utility>
#include <vector>

namespace {

using Pixel = std::pair<int, int>;

class Painting : public SimulationTest
{
protected:
	// Positions of the live particles in index order, which is the order of painting.
	std::vector<Pixel> PaintedInOrder()
	{
		// Slots up to lastActiveParticle may be free, so type 0 is skipped. The result shows
		// painting order only while slots are handed out in rising order, so call Clear before a
		// stroke whose order matters.
		std::vector<Pixel> pixels;
		for (int i = 0; i <= sim->lastActiveParticle; ++i)
			if (sim->particles[i].type)
				pixels.emplace_back(PixelOf(sim->particles[i].x), PixelOf(sim->particles[i].y));
		return pixels;
	}
	// The set drops the order and would hide two particles on one pixel; use PaintedInOrder or
	// LiveCount where either matters.
	std::set<Pixel> Painted()
	{
		auto pixels = PaintedInOrder();
		return {pixels.begin(), pixels.end()};
	}
	// Both corners are inclusive and must be given in rising order, since the loops do not swap
	// them. Decoration tests need this ground first, because decorating colours existing particles
	// and creates none.
	void Fill(int x1, int y1, int x2, int y2, int type, unsigned dcolour = 0)
	{
		for (int y = y1; y <= y2; ++y)
			for (int x = x1; x <= x2; ++x)
				sim->particles[Place(type, x, y)].dcolour = dcolour;
	}
	std::set<Pixel> Decorated()
	{
		std::set<Pixel> pixels;
		for (int i = 0; i <= sim->lastActiveParticle; ++i)
			if (sim->particles[i].type && sim->particles[i].dcolour)
				pixels.emplace(PixelOf(sim->particles[i].x), PixelOf(sim->particles[i].y));
		return pixels;
	}

	// A radius of (0, 0) is one pixel and (1, 1) is 3 x 3 pixels. The difference decides whether a
	// line gets its extra corner points.
	Brush dot{ui::Point(0, 0)};
	Brush square{ui::Point(1, 1)};
};

// [SECTION] Lines

TEST_F(Painting, OnePixelLineIsFourConnected)
{
	// The slope is 2/3. At x = 10 the error reaches 0.67, so y steps to 11 and the corner (10, 11)
	// is added; at x = 12 it reaches 1.0 and adds (12, 12). Without these corners the line would
	// touch only diagonally in two places.
	sim->CreateParticleLine(10, 10, 13, 12, PT_DUST, &dot);
	std::vector<Pixel> expected = {{10, 10}, {10, 11}, {11, 11}, {12, 11}, {12, 12}, {13, 12}};
	EXPECT_EQ(PaintedInOrder(), expected);
	EXPECT_TRUE(CheckSimulationInvariants(*sim));

	sim->Clear();
	sim->CreateParticleLine(13, 12, 10, 10, PT_DUST, &dot);
	EXPECT_EQ(Painted(), std::set<Pixel>(expected.begin(), expected.end())) << "either direction";

	sim->Clear();
	// This is the first line with x and y exchanged, so the walk runs along y and the expected set
	// is the earlier one mirrored.
	sim->CreateParticleLine(10, 10, 12, 13, PT_DUST, &dot);
	std::set<Pixel> steep = {{10, 10}, {11, 10}, {11, 11}, {11, 12}, {12, 12}, {12, 13}};
	EXPECT_EQ(Painted(), steep);

	sim->Clear();
	sim->CreateParticleLine(20, 20, 20, 20, PT_DUST, &dot);
	EXPECT_EQ(Painted(), std::set<Pixel>({{20, 20}}));
}

TEST_F(Painting, DecorationLinePaintsThePointPastTheEnd)
{
	// The ground reaches beyond (13, 12) on purpose, so that a point painted past the end has a
	// particle to colour and shows up.
	Fill(8, 8, 15, 15, PT_DUST);
	// After the last point (13, 12) the error is again 0.67 and y steps to 13. Particle lines drop
	// that corner because it lies past the end, while the decoration line paints it, which gives
	// (13, 13).
	sim->ApplyDecorationLine(10, 10, 13, 12, 255, 0, 0, 255, DECO_DRAW, &dot);
	std::set<Pixel> expected = {{10, 10}, {10, 11}, {11, 11}, {12, 11}, {12, 12}, {13, 12}, {13, 13}};
	EXPECT_EQ(Decorated(), expected);
}

TEST_F(Painting, WideBrushLinesSkipTheDiagonalPointsExceptForWireTypes)
{
	// The pixel (9, 12) tells the two walks apart: a 3 x 3 square covers it from the corner point
	// (10, 11) but from none of the regular points (10, 10), (11, 11), (12, 11) and (13, 12).
	sim->CreateParticleLine(10, 10, 13, 12, PT_DUST, &square);
	EXPECT_EQ(Painted().count({9, 12}), 0u);
	sim->Clear();
	sim->CreateParticleLine(10, 10, 13, 12, PT_INST, &square);
	EXPECT_EQ(Painted().count({9, 12}), 1u) << "from the extra point (10, 11)";
	sim->Clear();
	sim->CreateParticleLine(10, 10, 13, 12, PT_VINE, &square);
	EXPECT_EQ(Painted().count({9, 12}), 0u) << "VINE is not one of them";
	sim->Clear();
	sim->CreateParticleLineRadius(10, 10, 13, 12, 1, 1, PT_INVIS, 0);
	EXPECT_EQ(Painted().count({9, 12}), 1u);
	sim->Clear();
	// With both radii 0 the corner points come back for DUST as well, giving the same 6 pixels as
	// the one-pixel brush.
	sim->CreateParticleLineRadius(10, 10, 13, 12, 0, 0, PT_DUST, 0);
	EXPECT_EQ(Painted().size(), 6u);
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
}

TEST_F(Painting, TypeNothingPaintsNothing)
{
	// The type is enabled first, so that painting nothing cannot be put down to the refusal of
	// disabled elements.
	sim->elements[PT_TOOL_NOTHING].Enabled = 1;
	sim->CreateParticleLine(10, 10, 50, 50, PT_TOOL_NOTHING, &square);
	sim->CreateParticleLineRadius(10, 10, 50, 50, 2, 2, PT_TOOL_NOTHING, 0);
	sim->CreateParticleBox(10, 10, 50, 50, PT_TOOL_NOTHING, 0);
	sim->CreateParticlesWithBrush(10, 10, PT_TOOL_NOTHING, &square);
	EXPECT_EQ(LiveCount(), 0);
	EXPECT_EQ(sim->FloodParticles(100, 100, PT_TOOL_NOTHING, -1, -1, 0), 0);
}

// [SECTION] Particles

TEST_F(Painting, BoxesAndBrushes)
{
	// The corners come in falling order and still give 5 x 3 = 15 pixels. Type 0 then erases 2,
	// the box cut at the top left adds 3 x 3 = 9, and the one cut at the bottom right adds 2 x 2 =
	// 4, so the count runs 15, 13, 22, 26.
	sim->CreateParticleBox(14, 12, 10, 10, PT_DUST, 0);
	EXPECT_EQ(LiveCount(), 15);
	sim->CreateParticleBox(11, 11, 12, 11, 0, 0);
	EXPECT_EQ(LiveCount(), 13);
	sim->CreateParticleBox(-20, -20, 2, 2, PT_DUST, 0);
	EXPECT_EQ(LiveCount(), 22);
	sim->CreateParticleBox(XRES - 2, YRES - 2, XRES + 50, YRES + 50, PT_DUST, 0);
	EXPECT_EQ(LiveCount(), 26);

	// Radius 2 gives 13 pixels: rows of 1, 3, 5, 3 and 1.
	EllipseBrush round(ui::Point(2, 2));
	sim->CreateParticlesWithBrush(100, 100, PT_WATR, &round);
	EXPECT_EQ(LiveCount(), 26 + 13);
	sim->CreateParticlesWithBrush(100, 100, 0, &dot);
	EXPECT_EQ(TypeAt(100, 100), 0);
	sim->CreateParticlesWithBrush(1, 1, PT_SAND, &round); // partly outside the grid
	// A call without a brush must return and leave the world consistent.
	sim->CreateParticlesWithBrush(1, 1, PT_SAND, nullptr);
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
}

TEST_F(Painting, RadiusPainter)
{
	// The result tells whether every pixel of the rectangle was painted, not whether something
	// was. Radii 2 and 1 cover 5 x 3 = 15 pixels.
	EXPECT_TRUE(sim->CreateParticlesInRadius(50, 50, 2, 1, PT_DUST));
	EXPECT_EQ(LiveCount(), 15);
	EXPECT_FALSE(sim->CreateParticlesInRadius(50, 50, 2, 1, PT_DUST)) << "every pixel is taken";
	// Around (1, 1) radius 2 spans -1 to 3, so 4 x 4 = 16 of the 25 pixels lie inside. They are
	// painted although the call returns false.
	EXPECT_FALSE(sim->CreateParticlesInRadius(1, 1, 2, 2, PT_WATR)) << "part of it lies outside";
	EXPECT_EQ(LiveCount(), 15 + 16) << "the part inside is painted";
	EXPECT_TRUE(sim->CreateParticlesInRadius(50, 50, 1, 0, 0));
	EXPECT_EQ(LiveCount(), 15 + 16 - 3);
	EXPECT_FALSE(sim->CreateParticlesInRadius(80, 80, 1, 1, PT_FIGH));
	EXPECT_FALSE(sim->CreateParticlesInRadius(80, 80, 1, 1, PT_TOOL_SKIPPED));

	// Each pixel of the stroke stores a size taken from the radii, so the centre and the corner
	// (197, 198) both hold 27.
	EXPECT_TRUE(sim->CreateParticlesInRadius(200, 200, 3, 2, PT_TESC));
	EXPECT_EQ(At(200, 200)->tmp, 27);
	EXPECT_EQ(At(197, 198)->tmp, 27);
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
}

TEST_F(Painting, LightningBudget)
{
	// A box places one bolt per pixel, and each of the nine adds 1 to the budget. These bolts
	// start with life 0, unlike the single large bolt below.
	sim->CreateParticleBox(30, 30, 32, 32, PT_LIGH, 0);
	EXPECT_EQ(sim->elementCount[PT_LIGH], 9);
	EXPECT_EQ(sim->lightningBudget, 9);
	EXPECT_EQ(At(31, 31)->life, 0);
	EXPECT_EQ(At(31, 31)->temp, 0.0f);

	// The budget must be back at 0 for a large stroke to be accepted. That stroke places one bolt
	// and leaves 28 in the budget, which is why the next large stroke is refused.
	sim->lightningBudget = 0;
	EXPECT_TRUE(sim->CreateParticlesInRadius(100, 100, 30, 30, PT_LIGH));
	EXPECT_EQ(sim->elementCount[PT_LIGH], 10) << "one bolt at the centre only";
	EXPECT_EQ(At(100, 100)->life, 55);
	EXPECT_FLOAT_EQ(At(100, 100)->temp, 8250.0f);
	EXPECT_EQ(sim->lightningBudget, 28);
	EXPECT_FALSE(sim->CreateParticlesInRadius(150, 100, 30, 30, PT_LIGH));
	EXPECT_EQ(sim->elementCount[PT_LIGH], 10);
	EXPECT_TRUE(sim->CreateParticlesInRadius(150, 100, 0, 0, PT_LIGH)) << "a dot is never refused";
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
}

TEST_F(Painting, EffectTypesPaintEffectsNotParticles)
{
	sim->elements[PT_TOOL_AIR].Enabled = 1;
	// Radius 1 around 41 covers pixels 40 to 42, which all lie in cell 10 (pixels 40 to 43), so
	// all nine additions meet in one cell.
	sim->CreateParticlesInRadius(41, 41, 1, 1, PT_TOOL_AIR);
	EXPECT_EQ(LiveCount(), 0);
	// Nine pixels, each adding 0.03 to its own cell, the one below and the one to the right.
	EXPECT_FLOAT_EQ(sim->airPressure[10][10], 9 * 0.03f);
}

// [SECTION] Decoration

struct DecorationCase
{
	const char* name;
	// The colours before and after are packed as 0xAARRGGBB, while r, g, b and a are plain numbers
	// that may lie far outside 0 to 255.
	unsigned before;
	int r, g, b, a;
	int mode;
	unsigned after;
};

TEST_F(Painting, DecorationModes)
{
	// At full strength, add and subtract move a channel by 3 (100 to 103 or 97), and multiply and
	// divide scale it by 1.01 (200 to 202 and back). Setting with alpha 0 still stores the red,
	// green and blue given, under a zero alpha. In the last row the blue divisor is 0, so blue
	// stays at 0xC8.
	const DecorationCase cases[] = {
		{"set", 0, 10, 20, 30, 255, DECO_DRAW, 0xFF0A141E},
		{"set with alpha 0 keeps the colour", 0xFFFFFFFF, 10, 20, 30, 0, DECO_DRAW, 0x000A141E},
		{"add with alpha 0 changes nothing", 0xFF646464, 255, 255, 255, 0, DECO_ADD, 0xFF646464},
		{"add", 0xFF646464, 255, 255, 255, 255, DECO_ADD, 0xFF676767},
		{"add only red", 0xFF646464, 255, 0, 0, 255, DECO_ADD, 0xFF676464},
		{"subtract", 0xFF646464, 255, 255, 255, 255, DECO_SUBTRACT, 0xFF616161},
		{"subtract stops at 0", 0xFF000000, 255, 255, 255, 255, DECO_SUBTRACT, 0xFF000000},
		{"add stops at 255", 0xFFFFFFFF, 255, 255, 255, 255, DECO_ADD, 0xFFFFFFFF},
		{"multiply", 0xFFC8C8C8, 255, 255, 255, 255, DECO_MULTIPLY, 0xFFCACACA},
		{"divide", 0xFFCACACA, 255, 255, 255, 255, DECO_DIVIDE, 0xFFC8C8C8},
		{"clear", 0xFF123456, 1, 2, 3, 4, DECO_CLEAR, 0},
		{"unknown mode", 0xFF123456, 1, 2, 3, 4, 9, 0xFF123456},
		{"smudge without neighbours", 0xFF123456, 1, 2, 3, 4, DECO_SMUDGE, 0xFF123456},
		// Colours a script may ask for: each channel ends up within 0..255 all the same.
		{"set beyond any int", 0, INT_MAX, INT_MIN, 300, INT_MAX, DECO_DRAW, 0xFFFF00FF},
		{"multiply beyond any float", 0xFFC8C8C8, INT_MAX, INT_MAX, INT_MAX, INT_MAX, DECO_MULTIPLY, 0xFFFFFFFF},
		{"divide by beyond any float", 0xFFC8C8C8, INT_MAX, INT_MIN, 0, INT_MAX, DECO_DIVIDE, 0xFF0000C8},
	};
	for (const DecorationCase& c : cases)
	{
		// Clearing leaves each case a single particle, which the smudge case needs to have no
		// neighbours.
		sim->Clear();
		int i = Place(PT_DUST, 50, 50);
		sim->particles[i].dcolour = c.before;
		sim->ApplyDecoration(50, 50, c.r, c.g, c.b, c.a, c.mode);
		EXPECT_EQ(sim->particles[i].dcolour, c.after) << c.name;
	}
}

TEST_F(Painting, SmudgeAveragesTheOuterCorners)
{
	// Of the 25 pixels, 13 form the diamond and 12 the outer corners. The two groups get different
	// colours, so any red in the result would mean that the diamond had been counted.
	Fill(48, 48, 52, 52, PT_DUST, 0xFFFF0000); // the 5 x 5 square in red
	int centre = MapIndex(sim->particleMap[50][50]);
	// The corners outside the diamond in blue; the diamond stays red and does not count.
	for (int dx = -2; dx <= 2; ++dx)
		for (int dy = -2; dy <= 2; ++dy)
			if (std::abs(dx) + std::abs(dy) > 2)
				At(50 + dx, 50 + dy)->dcolour = 0xFF0000FF;
	// The centre starts without decoration. The first smudge gives it the full blue but an alpha
	// of only 0xFC, and the second brings the alpha to 0xFF.
	sim->particles[centre].dcolour = 0;
	sim->ApplyDecoration(50, 50, 0, 0, 0, 0, DECO_SMUDGE);
	EXPECT_EQ(sim->particles[centre].dcolour, 0xFC0000FFu) << "an undecorated particle fades in";
	sim->ApplyDecoration(50, 50, 0, 0, 0, 0, DECO_SMUDGE);
	EXPECT_EQ(sim->particles[centre].dcolour, 0xFF0000FFu);
}

TEST_F(Painting, DecorationNeverReachesEnergyOrOutsideTheGrid)
{
	// A photon is alone on its pixel here, so the call finds no matter to colour and must leave
	// the photon as it is.
	int photon = Place(PT_PHOT, 60, 60);
	sim->ApplyDecoration(60, 60, 255, 255, 255, 255, DECO_DRAW);
	EXPECT_EQ(sim->particles[photon].dcolour, 0u);
	sim->ApplyDecoration(-1, 60, 255, 255, 255, 255, DECO_DRAW);
	sim->ApplyDecoration(XRES, YRES, 255, 255, 255, 255, DECO_DRAW);
	Fill(0, 0, 2, 2, PT_DUST);
	// The box is cut to pixels 0 to 1 in both directions, so 4 of the 9 DUST particles are
	// coloured.
	sim->ApplyDecorationBox(-100, -100, 1, 1, 255, 0, 0, 255, DECO_DRAW);
	EXPECT_EQ(Decorated().size(), 4u);
	sim->ApplyDecorationBrush(0, 0, 0, 255, 0, 255, DECO_DRAW, &square);
	EXPECT_EQ(At(0, 0)->dcolour, 0xFF00FF00u);
	EXPECT_EQ(At(2, 2)->dcolour, 0u);
	sim->ApplyDecorationBrush(0, 0, 0, 255, 0, 255, DECO_DRAW, nullptr);
}

// [SECTION] Walls

TEST_F(Painting, FanAndGravityWalls)
{
	// Pixel 21 lies in cell 21 / 4 = 5. The fan is written straight into the maps with a velocity,
	// so that painting a fan over it can be seen to reset both components.
	sim->fanVelocityX[5][5] = 3.0f;
	sim->fanVelocityY[5][5] = -1.0f;
	sim->wallMap[5][5] = WL_FAN;
	sim->CreateWalls(21, 21, 0, 0, WL_FAN, 0, nullptr);
	EXPECT_EQ(sim->fanVelocityX[5][5], 0.0f);
	EXPECT_EQ(sim->fanVelocityY[5][5], 0.0f);

	sim->CreateWalls(41, 41, 0, 0, WL_GRAV, 0, nullptr);
	EXPECT_TRUE(sim->gravityWallChanged);
	// The flag is lowered by hand, since otherwise the one raised by building the wall would
	// satisfy the check for erasing it.
	sim->gravityWallChanged = false;
	sim->CreateWalls(41, 41, 0, 0, WL_ERASE, 0, nullptr);
	EXPECT_TRUE(sim->gravityWallChanged) << "erasing one counts too";
	EXPECT_EQ(sim->wallMap[10][10], 0);
}

TEST_F(Painting, StreamlineBoxLeavesEveryOtherCell)
{
	// Pixels 0 to 39 are cells 0 to 9. A streamline stays where both cell numbers are even, so 25
	// of the 100 cells are set.
	sim->CreateWallBox(0, 0, 39, 39, WL_STREAM);
	for (int cy = 0; cy < 10; ++cy)
		for (int cx = 0; cx < 10; ++cx)
			EXPECT_EQ(sim->wallMap[cy][cx], (cx % 2 == 0 && cy % 2 == 0) ? WL_STREAM : 0) << cx << ", " << cy;
}

TEST_F(Painting, WallBrushUsesItsRadiusNotItsShape)
{
	// Radius 8 becomes 8 / 4 = 2 cells around cell 25, so cells 23 to 27 are filled as a full
	// square, corners included. The brush radius replaces the zeros passed as radii.
	EllipseBrush round(ui::Point(8, 8));
	EXPECT_EQ(sim->CreateWalls(100, 100, 0, 0, WL_WALL, 0, &round), 1);
	for (int cy = 23; cy <= 27; ++cy)
		for (int cx = 23; cx <= 27; ++cx)
			EXPECT_EQ(sim->wallMap[cy][cx], WL_WALL) << cx << ", " << cy;
	EXPECT_EQ(sim->wallMap[22][25], 0);

	// A streamline stroke places at most its centre cell.
	sim->CreateWalls(200, 200, 8, 8, WL_STREAM, 0, nullptr);
	EXPECT_EQ(sim->wallMap[50][50], WL_STREAM);
	EXPECT_EQ(sim->wallMap[48][48], 0);
	// Near the edge the cells outside the grid are skipped.
	sim->CreateWalls(0, 0, 8, 8, WL_WALL, 0, nullptr);
	EXPECT_EQ(sim->wallMap[2][2], WL_WALL);
}

TEST_F(Painting, WallBoxAndLineStayInsideTheGrid)
{
	// Integer division would turn -3 / 4 into 0, so a box that divided before cutting to the grid
	// would paint cell 0.
	sim->CreateWallBox(-3, -3, -1, -1, WL_WALL);
	EXPECT_EQ(sim->wallMap[0][0], 0) << "pixels outside the grid paint no cell";
	sim->CreateWallBox(XRES - 1, YRES - 1, XRES + 20, YRES + 20, WL_WALL);
	EXPECT_EQ(sim->wallMap[YCELLS - 1][XCELLS - 1], WL_WALL);

	sim->CreateWallLine(40, 40, 52, 49, 0, 0, WL_WALL, 0, nullptr);
	// Cells from (10, 10) to (13, 12), 4-connected.
	EXPECT_EQ(sim->wallMap[10][10], WL_WALL);
	EXPECT_EQ(sim->wallMap[12][13], WL_WALL);
	// A radius of 1 pixel is 1 / 4 = 0 cells, so this line is one cell thick and crosses row 1
	// from edge to edge.
	sim->CreateWallLine(-50, 5, 700, 5, 1, 1, WL_ALLOWGAS, 0, nullptr);
	EXPECT_EQ(sim->wallMap[1][0], WL_ALLOWGAS);
	EXPECT_EQ(sim->wallMap[1][XCELLS - 1], WL_ALLOWGAS);
}

// [SECTION] Strokes of any size

// The pixels of the rectangle around (x, y) that lie in the grid.
std::set<Pixel> ClippedRectangle(int64_t x, int64_t y, int64_t rx, int64_t ry)
{
	// The bounds are 64-bit because x + rx overflows an int for the radii used here. A rectangle
	// wholly outside gives an empty set, since its loops never start.
	std::set<Pixel> pixels;
	for (int64_t py = std::max<int64_t>(y - ry, 0); py <= std::min<int64_t>(y + ry, YRES - 1); ++py)
		for (int64_t px = std::max<int64_t>(x - rx, 0); px <= std::min<int64_t>(x + rx, XRES - 1); ++px)
			pixels.emplace(int(px), int(py));
	return pixels;
}

// The same as a box and a count: a filled box is painted exactly when the particles fill it.
struct Box
{
	// All edges are inclusive. An empty box is written as (0, 0) to (-1, -1) with count 0, so that
	// two empty ones compare equal wherever they came from.
	int64_t left, top, right, bottom, count;
	bool operator==(const Box&) const = default;
};

// Counting replaces a set of pixels, which keeps the many grid-sized cases cheap. The test for
// crossed edges must come before the multiplication, where two negative sides would give a
// positive count.
Box ClippedBox(int64_t x, int64_t y, int64_t rx, int64_t ry)
{
	Box box{std::max<int64_t>(x - rx, 0), std::max<int64_t>(y - ry, 0), std::min<int64_t>(x + rx, XRES - 1),
		std::min<int64_t>(y + ry, YRES - 1), 0};
	if (box.left > box.right || box.top > box.bottom)
		return {0, 0, -1, -1, 0};
	box.count = (box.right - box.left + 1) * (box.bottom - box.top + 1);
	return box;
}

// GoogleTest finds this function through the namespace of Box, so the two must stay in the same
// namespace for failures to print readable edges.
void PrintTo(const Box& box, std::ostream* out)
{
	*out << "(" << box.left << ", " << box.top << ") to (" << box.right << ", " << box.bottom << "), " << box.count;
}

TEST_F(Painting, RadiiOfAnySizePaintTheRectangleInTheGrid)
{
	auto paintedBox = [&] {
		// The edges start beyond the opposite sides, so the first particle sets all four of them.
		// With no particle they would stay crossed, hence the empty form on return.
		Box box{XRES, YRES, -1, -1, 0};
		for (int i = 0; i <= sim->lastActiveParticle; ++i)
		{
			if (!sim->particles[i].type)
				continue;
			int x = PixelOf(sim->particles[i].x), y = PixelOf(sim->particles[i].y);
			box = {std::min<int64_t>(box.left, x), std::min<int64_t>(box.top, y), std::max<int64_t>(box.right, x),
				std::max<int64_t>(box.bottom, y), box.count + 1};
		}
		return box.count ? box : Box{0, 0, -1, -1, 0};
	};
	const int radii[] = {0, 200, 10000, INT_MAX, -1, INT_MIN};
	// The far centres sit on the edge of overflow. From INT_MIN a radius of INT_MAX reaches
	// exactly -1, one pixel short of the grid, while from INT_MAX it reaches down to exactly 0.
	const Pixel centres[] = {{300, 200}, {-50, 100}, {INT_MAX, INT_MIN}, {INT_MIN, 5}};
	for (int rx : radii)
		for (int ry : {0, INT_MAX, -3})
			for (const Pixel& centre : centres)
			{
				sim->Clear();
				bool created = sim->CreateParticlesInRadius(centre.first, centre.second, rx, ry, PT_DUST);
				Box expected{0, 0, -1, -1, 0};
				if (rx >= 0 && ry >= 0)
					expected = ClippedBox(centre.first, centre.second, rx, ry);
				ASSERT_EQ(paintedBox(), expected)
					<< rx << ", " << ry << " at " << centre.first << ", " << centre.second;
				// True exactly when the whole rectangle lay in the grid (or held nothing).
				bool inside = rx < 0 || ry < 0 ||
					(int64_t(centre.first) - rx >= 0 && int64_t(centre.first) + rx < XRES &&
						int64_t(centre.second) - ry >= 0 && int64_t(centre.second) + ry < YRES);
				EXPECT_EQ(created, inside) << rx << ", " << ry;
			}
	EXPECT_TRUE(CheckSimulationInvariants(*sim));

	// Erasing with the largest radius empties the grid; TESC and LIGH take their capped values.
	sim->CreateParticlesInRadius(0, 0, INT_MAX, INT_MAX, 0);
	EXPECT_EQ(LiveCount(), 0);
	sim->CreateParticlesInRadius(10, 10, INT_MAX, INT_MAX, PT_TESC);
	EXPECT_EQ(At(0, 0)->tmp, 300);
	sim->Clear();
	sim->lightningBudget = 0;
	// Radii of 30 already gave a life of 55 and a budget of 28, so the largest radius must not
	// raise either.
	EXPECT_TRUE(sim->CreateParticlesInRadius(100, 100, INT_MAX, INT_MAX, PT_LIGH));
	EXPECT_EQ(At(100, 100)->life, 55);
	EXPECT_EQ(sim->lightningBudget, 28);
}

TEST_F(Painting, WallRadiiOfAnySizeSetTheCellsInTheGrid)
{
	const int radii[] = {0, 7, 200, 10000, INT_MAX, -4, INT_MIN};
	const Pixel centres[] = {{300, 200}, {-3, 100}, {-4, 100}, {INT_MAX, INT_MIN}};
	for (int rx : radii)
		for (int ry : {0, 200, INT_MAX})
			for (const Pixel& centre : centres)
			{
				sim->Clear();
				sim->CreateWalls(centre.first, centre.second, rx, ry, WL_WALL, 0, nullptr);
				// The expected cells use the same truncating division as the call: centre -3 falls
				// in cell 0 and centre -4 in cell -1. A radius of -4 becomes -1 cells, which
				// leaves the range empty.
				const int64_t cx = centre.first / CELL, cy = centre.second / CELL, crx = rx / CELL, cry = ry / CELL;
				for (int y = 0; y < YCELLS; y++)
					for (int x = 0; x < XCELLS; x++)
					{
						bool inside = x >= cx - crx && x <= cx + crx && y >= cy - cry && y <= cy + cry;
						ASSERT_EQ(sim->wallMap[y][x], inside ? WL_WALL : 0)
							<< "cell " << x << ", " << y << " of radius " << rx << ", " << ry;
					}
			}
}

TEST_F(Painting, LinesOfAnyLengthAndRadius)
{
	// Far-off ends: the row across the grid, whole.
	sim->CreateParticleLine(INT_MIN, 5, INT_MAX, 5, PT_DUST, &dot);
	EXPECT_EQ(Painted(), ClippedRectangle(306, 5, 306, 0));
	sim->Clear();
	sim->CreateParticleLineRadius(-1000000000, 20, 1000000000, 20, 0, 0, PT_DUST, 0);
	EXPECT_EQ(Painted(), ClippedRectangle(306, 20, 306, 0));

	// A short line with a radius larger than the grid fills it; so does the longest line.
	sim->Clear();
	sim->CreateParticleLineRadius(10, 10, 20, 20, 10000, 10000, PT_DUST, 0);
	EXPECT_EQ(LiveCount(), XRES * YRES);
	sim->Clear();
	sim->CreateParticleLineRadius(INT_MIN / 2, INT_MIN / 2, INT_MAX / 2, INT_MAX / 2, INT_MAX, INT_MAX, PT_DUST, 0);
	EXPECT_EQ(LiveCount(), XRES * YRES);

	// Erasing along it takes the photons and then the particles under them.
	sim->KillParticle(MapIndex(sim->particleMap[31][31]));
	Place(PT_PHOT, 30, 30);
	EXPECT_NE(sim->photonMap[30][30], 0);
	EXPECT_EQ(LiveCount(), XRES * YRES);
	sim->CreateParticleLineRadius(INT_MIN / 2, 5, INT_MAX / 2, 5, INT_MAX, INT_MAX, 0, 0);
	EXPECT_EQ(LiveCount(), 0);
	EXPECT_TRUE(CheckSimulationInvariants(*sim));

	// Walls, decoration and tools alike.
	sim->CreateWallLine(INT_MIN, INT_MIN, INT_MAX, INT_MAX, INT_MAX, INT_MAX, WL_WALL, 0, nullptr);
	for (int y = 0; y < YCELLS; y++)
		for (int x = 0; x < XCELLS; x++)
			ASSERT_EQ(sim->wallMap[y][x], WL_WALL) << x << ", " << y;
	// Pixel row 7 is cell row 1, and radius 0 keeps the erasing to that row.
	sim->CreateWallLine(INT_MIN, 7, INT_MAX, 7, 0, 0, WL_ERASE, 0, nullptr);
	for (int x = 0; x < XCELLS; x++)
		EXPECT_EQ(sim->wallMap[1][x], 0) << x;
	sim->CreateWallLine(INT_MIN, -100, INT_MAX, -100, INT_MAX, 0, WL_STREAM, 0, nullptr);
	EXPECT_EQ(sim->wallMap[1][0], 0) << "a streamline's centre never reached the grid";

	Fill(0, 50, XRES - 1, 50, PT_DUST);
	// The ends run from right to left, and the whole row is still coloured.
	sim->ApplyDecorationLine(INT_MAX, 50, INT_MIN, 50, 255, 0, 0, 255, DECO_DRAW, &dot);
	EXPECT_EQ(Decorated().size(), std::size_t(XRES));
	// Tool 0 is the heat tool. The diagonal has x equal to y all along, so it passes through the
	// DUST at (50, 50).
	sim->ApplyToolLine(INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0, &square, 1.0f);
	EXPECT_GT(At(50, 50)->temp, sim->elements[PT_DUST].Temperature) << "heated on its way through";

	// A brush asked for any radius is cut to one that covers the grid from anywhere in it.
	sim->Clear();
	Brush huge(ui::Point(INT_MAX, INT_MAX));
	sim->CreateParticlesWithBrush(XRES - 1, YRES - 1, PT_DUST, &huge);
	EXPECT_EQ(LiveCount(), XRES * YRES);
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
}

// The pixels painted in order by a plain walk of every point of the line, each painting its
// rectangle or brush over the grid as creation does: a pixel once, in the grid only.
class PlainStroke
{
public:
	// Pixels go row by row, left to right, since the test compares sequences and not just sets.
	void Rectangle(int64_t x, int64_t y, int64_t rx, int64_t ry)
	{
		for (int64_t py = y - ry; py <= y + ry; ++py)
			for (int64_t px = x - rx; px <= x + rx; ++px)
				Add(px, py);
	}
	// The bitmap is stored by rows and its middle lies at the radius. The parameter type needs the
	// leading colons because the method's own name hides the class.
	void Brush(::Brush& brush, int64_t x, int64_t y)
	{
		ui::Point size = brush.GetSize(), radius = brush.GetRadius();
		for (int row = 0; row < size.Y; ++row)
			for (int column = 0; column < size.X; ++column)
				if (brush.GetBitmap()[row * size.X + column])
					Add(x - radius.X + column, y - radius.Y + row);
	}
	std::vector<Pixel> painted;

private:
	void Add(int64_t x, int64_t y)
	{
		// The bounds are tested before seen is read, as the index would otherwise fall outside the
		// vector. A repeated pixel is dropped because creation refuses a taken one.
		if (x < 0 || x >= XRES || y < 0 || y >= YRES || seen[y * XRES + x])
			return;
		seen[y * XRES + x] = true;
		painted.emplace_back(int(x), int(y));
	}
	// The size has to go in parentheses inside an initialiser; in braces it would be taken as a
	// single element.
	std::vector<bool> seen = std::vector<bool>(XRES * YRES);
};

// Every point of the walk, as the documented stepper visits them.
template <typename Visit> void PlainLine(int x1, int y1, int x2, int y2, bool extraPoints, Visit visit)
{
	// The walk always runs along the longer axis. For steep lines the coordinates are exchanged
	// here and exchanged back at each visit.
	bool steep = std::abs(y2 - y1) > std::abs(x2 - x1);
	if (steep)
	{
		std::swap(x1, y1);
		std::swap(x2, y2);
	}
	// Sorting the ends makes a line and its reverse visit the same points in the same order.
	if (x1 > x2)
	{
		std::swap(x1, x2);
		std::swap(y1, y2);
	}
	// A single point has no run to divide by, so its slope is set to 0.
	float slope = x1 == x2 ? 0.0f : float(std::abs(y2 - y1)) / float(x2 - x1);
	int step = y1 < y2 ? 1 : -1, y = y1;
	float error = 0;
	for (int x = x1; x <= x2; ++x)
	{
		steep ? visit(y, x) : visit(x, y);
		error += slope;
		if (error >= 0.5f)
		{
			y += step;
			// The corner is skipped once y has passed the end, which leaves out (13, 13) on the
			// line from (10, 10) to (13, 12).
			if (extraPoints && (step > 0 ? y <= y2 : y >= y2))
				steep ? visit(y, x) : visit(x, y);
			error -= 1.0f;
		}
	}
}

TEST_F(Painting, StrokesNearTheGridPaintWhatAPlainWalkPaints)
{
	// The fixed seed makes a failing stroke repeatable. Coordinates run from -800 to the grid size
	// plus 799, so lines may cross, touch or miss the grid.
	RandomGenerator random(7);
	auto coordinate = [&](int size) { return int(random() % (size + 1600)) - 800; };
	EllipseBrush round(ui::Point(6, 3));
	for (int n = 0; n < 60; n++)
	{
		int x1 = coordinate(XRES), y1 = coordinate(YRES), x2 = coordinate(XRES), y2 = coordinate(YRES);
		int rx = random() % 12, ry = random() % 12;

		sim->Clear();
		sim->CreateParticleLineRadius(x1, y1, x2, y2, rx, ry, PT_DUST, 0);
		PlainStroke rectangles;
		// Corner points are asked for only when both radii are 0, matching what creation does for
		// DUST.
		PlainLine(x1, y1, x2, y2, rx + ry == 0, [&](int x, int y) { rectangles.Rectangle(x, y, rx, ry); });
		ASSERT_EQ(PaintedInOrder(), rectangles.painted)
			<< "(" << x1 << ", " << y1 << ") to (" << x2 << ", " << y2 << ")";

		sim->Clear();
		sim->CreateParticleLine(x1, y1, x2, y2, PT_DUST, &round);
		PlainStroke brushed;
		PlainLine(x1, y1, x2, y2, false, [&](int x, int y) { brushed.Brush(round, x, y); });
		ASSERT_EQ(PaintedInOrder(), brushed.painted) << "(" << x1 << ", " << y1 << ") to (" << x2 << ", " << y2 << ")";
	}
}

} // namespace
