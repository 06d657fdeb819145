/*
 * Exercises the three flood fills of the simulation: particles by pixel, walls by cell, and one
 * property across connected particles. Each test lays out a small scene, runs a fill from a start
 * pixel, and then checks both the return value and the resulting particles or wall map. Much of
 * the attention goes to how a fill ends, since painting can fail, the particle array can run out,
 * or a painted place can go on matching. Start positions are in pixels even for the wall fill,
 * while the wall map is indexed by cell, CELL pixels to a side.
 */
#include "SimulationFixture.h"

#include <cstddef>

namespace {

class Floods : public SimulationTest
{
protected:
	// Draws the outline of a rectangle in cell coordinates, both corners included, and leaves its
	// inside untouched. The map is indexed row first. An outline from 10 to 20 leaves cells 11 to
	// 19 open, and the pixel counts in the tests rest on that.
	void WallRing(int cx1, int cy1, int cx2, int cy2, int wall = WL_WALL)
	{
		for (int cx = cx1; cx <= cx2; ++cx)
			sim->wallMap[cy1][cx] = sim->wallMap[cy2][cx] = static_cast<unsigned char>(wall);
		for (int cy = cy1; cy <= cy2; ++cy)
			sim->wallMap[cy][cx1] = sim->wallMap[cy][cx2] = static_cast<unsigned char>(wall);
	}
	// Scans up to and including lastActiveParticle, so a test that fills slots by hand has to
	// raise that index before the count can see them.
	int CountOf(int type)
	{
		int count = 0;
		for (int i = 0; i <= sim->lastActiveParticle; ++i)
			count += sim->particles[i].type == type;
		return count;
	}
};

// [SECTION] Particle fill

TEST_F(Floods, FillsAnEnclosedRegion)
{
	WallRing(10, 10, 20, 18);
	Place(PT_METL, 50, 50); // an obstacle inside
	EXPECT_EQ(sim->FloodParticles(60, 60, PT_DUST, -1, -1, 0), 1);
	// Cells 11..19 by 11..17 are open: 36 x 28 pixels, less the obstacle.
	EXPECT_EQ(CountOf(PT_DUST), 36 * 28 - 1);
	for (int i = 0; i <= sim->lastActiveParticle; ++i)
	{
		const Particle& p = sim->particles[i];
		if (p.type == PT_DUST)
		{
			EXPECT_EQ(sim->wallMap[PixelOf(p.y) / CELL][PixelOf(p.x) / CELL], 0);
		}
	}
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
	// The result is 1 again although the start pixel already holds dust, so a return of 1 does not
	// prove that anything was painted.
	EXPECT_EQ(sim->FloodParticles(60, 60, PT_DUST, -1, -1, 0), 1) << "the start no longer matches";
}

TEST_F(Floods, FillOfTheOpenGridStaysInsideTheFillBounds)
{
	EXPECT_EQ(sim->FloodParticles(300, 200, PT_DUST, -1, -1, 0), 1);
	// The filled area follows from the bounds checked below, both ends included: 608 - 3 + 1 = 606
	// columns and 379 - 4 + 1 = 376 rows.
	EXPECT_EQ(CountOf(PT_DUST), 606 * 376);
	int minX = XRES, maxX = 0, minY = YRES, maxY = 0;
	for (int i = 0; i <= sim->lastActiveParticle; ++i)
	{
		int x = PixelOf(sim->particles[i].x), y = PixelOf(sim->particles[i].y);
		minX = std::min(minX, x);
		maxX = std::max(maxX, x);
		minY = std::min(minY, y);
		maxY = std::max(maxY, y);
	}
	EXPECT_EQ(minX, 3);
	EXPECT_EQ(maxX, 608);
	EXPECT_EQ(minY, 4);
	EXPECT_EQ(maxY, 379);
	EXPECT_TRUE(CheckSimulationInvariants(*sim));

	// Erasing the same region by type from one of its pixels.
	EXPECT_EQ(sim->FloodParticles(300, 200, 0, -1, -1, 0), 1);
	EXPECT_EQ(LiveCount(), 0);
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
}

TEST_F(Floods, ErasingFromAnEmptyPixelDoesNothing)
{
	Place(PT_DUST, 100, 100);
	EXPECT_EQ(sim->FloodParticles(50, 50, 0, -1, -1, 0), 0);
	EXPECT_EQ(LiveCount(), 1);
	// A start outside the grid also returns 1, yet the live count shows that nothing was created.
	EXPECT_EQ(sim->FloodParticles(-1, 50, PT_DUST, -1, -1, 0), 1);
	EXPECT_EQ(LiveCount(), 1);
}

TEST_F(Floods, ErasingUnderAPhotonTakesThePixelAgain)
{
	// Cells 11 to 13 stay open, which is pixels 44 to 55 each way, exactly the block of water
	// placed next.
	WallRing(10, 10, 14, 14);
	for (int y = 44; y < 56; ++y)
		for (int x = 44; x < 56; ++x)
			Place(PT_WATR, x, y);
	// This pixel now holds two particles, the photon and the water under it. An erase that removed
	// one and moved on would leave the other behind, and the live count would not reach 0.
	Place(PT_PHOT, 50, 50);
	EXPECT_EQ(sim->FloodParticles(46, 46, 0, -1, -1, 0), 1);
	EXPECT_EQ(LiveCount(), 0);
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
}

TEST_F(Floods, FillEndsWherePaintingFails)
{
	WallRing(10, 10, 30, 30);
	// With the element disabled no dust can be created, so the fill gives up at its start and
	// reports 0 instead of trying the same pixel for ever.
	sim->elements[PT_DUST].Enabled = 0;
	EXPECT_EQ(sim->FloodParticles(60, 60, PT_DUST, -1, -1, 0), 0);
	EXPECT_EQ(LiveCount(), 0);
	sim->elements[PT_DUST].Enabled = 1;

	// Photons leave the particle map empty, so every pixel still matches after painting.
	EXPECT_EQ(sim->FloodParticles(60, 60, PT_PHOT, -1, -1, 0), 1);
	// Cells 11 to 29 are open, 19 * 4 = 76 pixels each way. A count of exactly one photon per
	// pixel shows that no pixel is painted twice even though it still matches.
	EXPECT_EQ(CountOf(PT_PHOT), 76 * 76);
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
}

TEST_F(Floods, FillEndsWhenTheArrayIsFull)
{
	// Room for 100 particles only.
	for (int i = 100; i < PARTICLE_CAPACITY; ++i)
	{
		// Slots from 100 upwards are occupied by hand and kept off the grid at -10, so they use up
		// the array without blocking any pixel of the fill.
		sim->particles[i].type = PT_DMND;
		sim->particles[i].x = sim->particles[i].y = -10;
	}
	// The life of a free slot holds the index of the next free one. Ending the chain at slot 99
	// keeps creation from running on into the slots just taken.
	sim->particles[99].life = -1;
	sim->lastActiveParticle = PARTICLE_CAPACITY - 1;
	EXPECT_EQ(sim->FloodParticles(300, 200, PT_DUST, -1, -1, 0), 1);
	EXPECT_EQ(CountOf(PT_DUST), 100);
	sim->Clear();
}

TEST_F(Floods, FillMatchesTypeAndWall)
{
	for (int x = 20; x <= 60; ++x)
		Place(PT_WATR, x, 100);
	Place(PT_WATR, 40, 101);
	EXPECT_EQ(sim->FloodParticles(40, 100, PT_TOOL_NOTHING | 0x100, -1, -1, 0), 0);
	EXPECT_EQ(sim->FloodParticles(30, 100, PT_DUST, PT_WATR, -1, 0), 0) << "nothing could be painted";
	// The row from 20 to 60 has 41 pixels, and the extra one below it makes 42. The erase further
	// down removes that one too, so the fill also moves between rows.
	EXPECT_EQ(CountOf(PT_WATR), 42);
	EXPECT_EQ(CountOf(PT_DUST), 0);
	EXPECT_EQ(sim->FloodParticles(30, 100, 0, PT_WATR, -1, 0), 1);
	EXPECT_EQ(CountOf(PT_WATR), 0);
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
}

// [SECTION] Wall fill

TEST_F(Floods, WallFillOfAnEnclosedRegion)
{
	WallRing(10, 10, 20, 18);
	EXPECT_EQ(sim->FloodWalls(60, 60, WL_ALLOWGAS, -1, -1, 0), 1);
	for (int cy = 11; cy <= 17; ++cy)
		for (int cx = 11; cx <= 19; ++cx)
			EXPECT_EQ(sim->wallMap[cy][cx], WL_ALLOWGAS) << cx << ", " << cy;
	EXPECT_EQ(sim->wallMap[9][15], 0);
	// The outline has a different wall from the open cells, so it bounds the fill and must survive
	// it unchanged.
	EXPECT_EQ(sim->wallMap[10][15], WL_WALL);

	EXPECT_EQ(sim->FloodWalls(60, 60, 0, -1, -1, 0), 1);
	EXPECT_EQ(sim->wallMap[14][14], 0);
	EXPECT_EQ(sim->wallMap[10][15], WL_WALL) << "only the matched wall is erased";
	// The start cell is already without a wall, so unlike the particle fill started outside the
	// grid, this reports 0.
	EXPECT_EQ(sim->FloodWalls(60, 60, 0, -1, -1, 0), 0) << "nothing to erase";
}

TEST_F(Floods, WallFillFollowsTheParticleType)
{
	// A column of WATR pixels in an empty grid: only the cells under them are walled.
	for (int y = 100; y <= 140; ++y)
		Place(PT_WATR, 50, y);
	EXPECT_EQ(sim->FloodWalls(50, 120, WL_ALLOWLIQUID, -1, -1, 0), 1);
	// Pixel rows 100 to 140 divided by 4 give cell rows 25 to 35, and column 50 gives cell column
	// 12. The cell above and those on either side hold no water and stay open.
	for (int cy = 25; cy <= 35; ++cy)
		EXPECT_EQ(sim->wallMap[cy][12], WL_ALLOWLIQUID) << cy;
	EXPECT_EQ(sim->wallMap[24][12], 0);
	EXPECT_EQ(sim->wallMap[30][11], 0);
	EXPECT_EQ(sim->wallMap[30][13], 0);
}

TEST_F(Floods, WallFillEndsWhenTheWallStaysMatching)
{
	WallRing(10, 10, 20, 18);
	for (int cy = 11; cy <= 17; ++cy)
		for (int cx = 11; cx <= 19; ++cx)
			sim->wallMap[cy][cx] = WL_FAN;
	// Painting FAN over FAN leaves every cell matching, so the fill cannot rely on the wall value
	// to know where it has been. The velocity dropping from 5 to 0 proves the cell was really
	// painted again and not merely skipped.
	sim->fanVelocityX[14][14] = 5.0f;
	EXPECT_EQ(sim->FloodWalls(60, 60, WL_FAN, -1, WL_FAN, 0), 1);
	EXPECT_EQ(sim->fanVelocityX[14][14], 0.0f);

	// The fan tool's marking pass: 255 over the FAN region.
	EXPECT_EQ(sim->FloodWalls(60, 60, 255, -1, WL_FAN, 0), 1);
	EXPECT_EQ(sim->wallMap[14][14], 255);

	// Streamlines are not placed next to one another, so most cells keep matching.
	sim->Clear();
	EXPECT_EQ(sim->FloodWalls(300, 200, WL_STREAM, -1, -1, 0), 1);
	int streamlines = 0;
	for (int cy = 0; cy < YCELLS; ++cy)
		for (int cx = 0; cx < XCELLS; ++cx)
			streamlines += sim->wallMap[cy][cx] == WL_STREAM;
	// Only a lower bound is checked, as the number placed depends on the order in which the fill
	// visits the cells; the main point is that the call returns.
	EXPECT_GT(streamlines, 0);
}

// [SECTION] Property fill

TEST_F(Floods, PropertyFillOfAConnectedRegion)
{
	for (int x = 10; x <= 30; ++x)
		Place(PT_WATR, x, 50);
	for (int y = 51; y <= 60; ++y)
		Place(PT_WATR, 30, y);
	int island = Place(PT_WATR, 50, 50);
	// Touches the end of the row but has another type, so it tests the type limit, while the
	// island tests the connection and the particle at (31, 61) meets the column only at a corner.
	int touching = Place(PT_DUST, 31, 50);
	int diagonal = Place(PT_WATR, 31, 61);
	int value = 77;
	EXPECT_EQ(sim->FloodProperty(10, 50, offsetof(Particle, tmp), &value, int(PropertyType::Integer)), 0);
	EXPECT_EQ(At(20, 50)->tmp, 77);
	EXPECT_EQ(At(30, 60)->tmp, 77);
	EXPECT_EQ(sim->particles[island].tmp, 0);
	EXPECT_EQ(sim->particles[touching].tmp, 0);
	EXPECT_EQ(sim->particles[diagonal].tmp, 0) << "diagonal neighbours are not connected";

	float temp = 500.0f;
	// Starting from the column this time shows that the region is reached from any of its pixels,
	// here up the column and then left along the row.
	sim->FloodProperty(30, 55, offsetof(Particle, temp), &temp, int(PropertyType::Float));
	EXPECT_FLOAT_EQ(At(10, 50)->temp, 500.0f);
}

TEST_F(Floods, PropertyFillRefusals)
{
	int i = Place(PT_WATR, 10, 50);
	int j = Place(PT_WATR, 11, 50);
	// Three types that must be refused in turn: a disabled one, one out of range and 0, which
	// would turn live particles into free slots without going through KillParticle. The enabled
	// PT_OIL then changes both neighbours, so the earlier refusals were due to the value.
	int value = 146; // disabled
	sim->FloodProperty(10, 50, offsetof(Particle, type), &value, int(PropertyType::ParticleType));
	EXPECT_EQ(sim->particles[i].type, PT_WATR);
	value = 300;
	sim->FloodProperty(10, 50, offsetof(Particle, type), &value, int(PropertyType::ParticleType));
	value = 0;
	sim->FloodProperty(10, 50, offsetof(Particle, type), &value, int(PropertyType::ParticleType));
	EXPECT_EQ(sim->particles[j].type, PT_WATR);
	value = PT_OIL;
	sim->FloodProperty(10, 50, offsetof(Particle, type), &value, int(PropertyType::ParticleType));
	EXPECT_EQ(sim->particles[j].type, PT_OIL);

	value = 9;
	sim->FloodProperty(10, 50, offsetof(Particle, life), &value, int(PropertyType::String));
	sim->FloodProperty(10, 50, offsetof(Particle, life), &value, int(PropertyType::UChar));
	EXPECT_EQ(sim->particles[i].life, 0) << "text and byte codes write nothing";
	// Offsets past the end of the particle, before its start, and not on an int boundary, followed
	// by a null value, a start off the grid and a start on an empty pixel. None of them may reach
	// the life field.
	sim->FloodProperty(10, 50, sizeof(Particle), &value, int(PropertyType::Integer));
	sim->FloodProperty(10, 50, -4, &value, int(PropertyType::Integer));
	sim->FloodProperty(10, 50, 2, &value, int(PropertyType::Integer));
	sim->FloodProperty(10, 50, offsetof(Particle, life), nullptr, int(PropertyType::Integer));
	sim->FloodProperty(-1, 50, offsetof(Particle, life), &value, int(PropertyType::Integer));
	sim->FloodProperty(20, 50, offsetof(Particle, life), &value, int(PropertyType::Integer));
	EXPECT_EQ(sim->particles[i].life, 0);
	unsigned flags = 0x10;
	sim->FloodProperty(10, 50, offsetof(Particle, flags), &flags, int(PropertyType::UInteger));
	EXPECT_EQ(sim->particles[j].flags, 0x10u);
}

TEST_F(Floods, PropertyFillOfTheWholeGridOnTheExplicitStack)
{
	// A serpentine of one-pixel columns joined alternately at the bottom and the top: every
	// pixel is a span of its own, each reached from the one before, so a recursion would go
	// about 110,000 calls deep.
	for (int column = 0, x = 3; x <= 607; ++column, x += 2)
	{
		// There are 303 columns of 376 pixels plus 302 joining pixels, 114,230 in all. Even
		// columns join at the bottom and odd ones at the top, so the only way through runs the
		// full height of each column.
		for (int y = 4; y <= 379; ++y)
			Place(PT_GOO, x, y);
		if (x + 2 <= 607)
			Place(PT_GOO, x + 1, column % 2 == 0 ? 379 : 4);
	}
	int value = 5;
	sim->FloodProperty(3, 4, offsetof(Particle, tmp2), &value, int(PropertyType::Integer));
	int unset = 0;
	// Misses are summed and compared once, which avoids a separate failure message for each of
	// over a hundred thousand particles.
	for (int i = 0; i <= sim->lastActiveParticle; ++i)
		unset += sim->particles[i].type == PT_GOO && sim->particles[i].tmp2 != 5;
	EXPECT_EQ(unset, 0);
}

} // namespace
