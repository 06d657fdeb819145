/*
 * Checks two floods of the simulation: SparkInstantConductor turns connected PT_INST particles
 * into PT_SPRK, and FloodWallElectricity raises connected conductive wall cells to 16 in
 * electricityMap. Each flood test draws particles by pixel or walls by cell, starts a flood at one
 * point and reads back what was reached. Both floods pass straight over a crossing line without
 * entering it.
 */
#include "SimulationFixture.h"

#include <algorithm>

namespace {

class ElectricFloods : public SimulationTest
{
protected:
	// Both corners are included, so equal y values give a line one pixel thick.
	void InstLine(int x1, int y1, int x2, int y2)
	{
		for (int y = y1; y <= y2; ++y)
			for (int x = x1; x <= x2; ++x)
				Place(PT_INST, x, y);
	}
	// Takes cells, not pixels, and writes the map directly with the row first, so the corners must
	// lie within XCELLS by YCELLS.
	void Walls(int cx1, int cy1, int cx2, int cy2, int wall = WL_ALLOWALLELEC)
	{
		for (int cy = cy1; cy <= cy2; ++cy)
			for (int cx = cx1; cx <= cx2; ++cx)
				sim->wallMap[cy][cx] = static_cast<unsigned char>(wall);
	}
};

TEST_F(ElectricFloods, SparksAConnectedInstBody)
{
	InstLine(50, 50, 80, 52);
	// Joins the block at its lower right corner: x 81 follows x 80 on row 52.
	InstLine(81, 52, 90, 52);
	Place(PT_INST, 100, 100); // not connected
	EXPECT_EQ(sim->SparkInstantConductor(60, 51, PT_SPRK, PT_INST), 1);
	for (int x = 50; x <= 90; ++x)
		EXPECT_EQ(TypeAt(x, 52), PT_SPRK) << x;
	EXPECT_EQ(TypeAt(50, 50), PT_SPRK);
	EXPECT_EQ(TypeAt(100, 100), PT_INST);
	// A result of 1 does not mean that something was sparked: the start already holds PT_SPRK.
	EXPECT_EQ(sim->SparkInstantConductor(60, 51, PT_SPRK, PT_INST), 1) << "no longer INST there";
	EXPECT_TRUE(CheckSimulationInvariants(*sim, {.counts = false}));
}

TEST_F(ElectricFloods, VerticalWireJumpsAHorizontalOne)
{
	InstLine(80, 100, 120, 100);
	// Leaving out y 100 splits the wire in two halves, which connect only by the jump over the
	// crossing pixel.
	for (int y = 90; y <= 110; ++y)
		if (y != 100)
			Place(PT_INST, 100, y);
	EXPECT_EQ(sim->SparkInstantConductor(100, 110, PT_SPRK, PT_INST), 1);
	for (int y = 90; y <= 110; ++y)
	{
		if (y != 100)
		{
			EXPECT_EQ(TypeAt(100, y), PT_SPRK) << y;
		}
	}
	for (int x = 80; x <= 120; ++x)
		EXPECT_EQ(TypeAt(x, 100), PT_INST) << x;
}

TEST_F(ElectricFloods, ChargedOrForeignStartDoesNothing)
{
	int i = Place(PT_INST, 30, 30);
	sim->particles[i].life = 2;
	EXPECT_EQ(sim->SparkInstantConductor(30, 30, PT_SPRK, PT_INST), 1);
	EXPECT_EQ(TypeAt(30, 30), PT_INST);
	EXPECT_EQ(sim->SparkInstantConductor(31, 30, 0, -1), 0) << "erasing from an empty pixel";
	EXPECT_EQ(sim->SparkInstantConductor(-5, 30, PT_SPRK, PT_INST), 1);
}

TEST_F(ElectricFloods, EndsWhereSparkingIsImpossible)
{
	// Two pixels one above the other would hand each other back for ever.
	InstLine(40, 40, 40, 41);
	InstLine(60, 40, 200, 45);
	// Visited pixels now stay PT_INST, so the flood cannot rely on the changed type to know where
	// it has been.
	sim->elements[PT_SPRK].Enabled = 0;
	EXPECT_EQ(sim->SparkInstantConductor(40, 40, PT_SPRK, PT_INST), 0);
	EXPECT_EQ(sim->SparkInstantConductor(100, 42, PT_SPRK, PT_INST), 0);
	EXPECT_EQ(TypeAt(40, 41), PT_INST);
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
}

TEST_F(ElectricFloods, StartAtTheGridEdge)
{
	InstLine(0, 200, 6, 200);
	InstLine(0, 201, 0, 203);
	EXPECT_EQ(sim->SparkInstantConductor(0, 201, PT_SPRK, PT_INST), 1);
	EXPECT_EQ(TypeAt(0, 201), PT_SPRK);
	InstLine(611, 0, 611, 2);
	EXPECT_EQ(sim->SparkInstantConductor(611, 1, PT_SPRK, PT_INST), 1);
}

TEST_F(ElectricFloods, LargeBodyOnTheExplicitStack)
{
	// A comb: long teeth joined at the top, one span per tooth per row.
	InstLine(4, 4, 600, 4);
	// 299 teeth of 366 rows give 109434 one-pixel spans, and the start at the foot of the first
	// tooth reaches the others only through the top row.
	for (int x = 4; x <= 600; x += 2)
		InstLine(x, 5, x, 370);
	EXPECT_EQ(sim->SparkInstantConductor(4, 370, PT_SPRK, PT_INST), 1);
	int unsparked = 0;
	for (int i = 0; i <= sim->lastActiveParticle; ++i)
		unsparked += sim->particles[i].type == PT_INST;
	EXPECT_EQ(unsparked, 0);
}

TEST_F(ElectricFloods, ConductiveWallsAndTheGridEdge)
{
	const int conductive[] = {WL_WALLELEC, WL_EWALL, WL_DETECT, WL_ALLOWLIQUID, WL_ALLOWALLELEC, WL_EHOLE};
	for (int wall = 0; wall < WALL_TYPE_COUNT; ++wall)
	{
		sim->wallMap[3][3] = static_cast<unsigned char>(wall);
		bool expected = std::find(std::begin(conductive), std::end(conductive), wall) != std::end(conductive);
		EXPECT_EQ(sim->IsConductiveWall(3, 3), expected ? 1 : 0) << wall;
	}
	// This cell conducts, so a negative index pulled back to 0 would show up as a 1.
	sim->wallMap[0][0] = WL_ALLOWALLELEC;
	EXPECT_EQ(sim->IsConductiveWall(-1, 0), 0);
	EXPECT_EQ(sim->IsConductiveWall(0, -1), 0);
	EXPECT_EQ(sim->IsConductiveWall(XCELLS, 0), 0);
	EXPECT_EQ(sim->IsConductiveWall(0, YCELLS), 0);
}

TEST_F(ElectricFloods, WallNetworkIsPoweredOnceUntilItDecays)
{
	Walls(10, 10, 30, 10);
	Walls(30, 11, 30, 20);
	Walls(40, 10, 45, 10); // apart
	sim->FloodWallElectricity(10, 10);
	EXPECT_EQ(sim->electricityMap[10][10], 16);
	EXPECT_EQ(sim->electricityMap[20][30], 16);
	EXPECT_EQ(sim->electricityMap[10][40], 0);

	for (int cx = 10; cx <= 30; ++cx)
		sim->electricityMap[10][cx] = 10;
	sim->electricityMap[15][30] = 10;
	sim->FloodWallElectricity(10, 10);
	EXPECT_EQ(sim->electricityMap[10][10], 10) << "still charged: not entered";
	for (int cx = 10; cx <= 30; ++cx)
		sim->electricityMap[10][cx] = 7;
	// Row 10 is down to 7 and is charged again, but cells (30, 11) to (30, 14) still hold 16, so
	// the flood does not turn the corner.
	sim->FloodWallElectricity(10, 10);
	EXPECT_EQ(sim->electricityMap[10][10], 16);
	EXPECT_EQ(sim->electricityMap[15][30], 10) << "cells still charged are not entered";

	sim->FloodWallElectricity(5, 5); // no wall there
	EXPECT_EQ(sim->electricityMap[5][5], 0);
}

TEST_F(ElectricFloods, WallWiresCrossWithoutJoining)
{
	Walls(30, 30, 70, 30);
	Walls(50, 20, 50, 29);
	// The crossing cell (50, 30) belongs to the horizontal wire and stays at 0 while both vertical
	// halves are charged.
	Walls(50, 31, 50, 40);
	sim->FloodWallElectricity(50, 40);
	EXPECT_EQ(sim->electricityMap[20][50], 16);
	EXPECT_EQ(sim->electricityMap[40][50], 16);
	EXPECT_EQ(sim->electricityMap[30][50], 0);
	EXPECT_EQ(sim->electricityMap[30][30], 0);
	EXPECT_EQ(sim->electricityMap[30][70], 0);
}

TEST_F(ElectricFloods, WallNetworkAlongTheBorderAndAcrossTheGrid)
{
	Walls(0, 0, XCELLS - 1, 0);
	Walls(0, YCELLS - 1, XCELLS - 1, YCELLS - 1);
	// Vertical teeth between the two border rows: thousands of one-cell spans.
	for (int cx = 0; cx < XCELLS; cx += 2)
		Walls(cx, 1, cx, YCELLS - 2);
	sim->FloodWallElectricity(XCELLS - 1, YCELLS - 1);
	for (int cx = 0; cx < XCELLS; cx += 2)
		for (int cy = 0; cy < YCELLS; ++cy)
			ASSERT_EQ(sim->electricityMap[cy][cx], 16) << cx << ", " << cy;
	// Column 1 lies between two teeth and has no wall at this height.
	EXPECT_EQ(sim->electricityMap[50][1], 0);
}

} // namespace
