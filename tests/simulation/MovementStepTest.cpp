#include "SimulationFixture.h"

#include "simulation/GravityField.h"

#include <bit>
#include <cmath>
#include <vector>

namespace {

class Movement : public SimulationTest
{
protected:
	// One frame whose random draws start with the given values, after the pile-up check's.
	void Frame(std::vector<int> draws = {})
	{
		draws.insert(draws.begin(), 1);
		sim->rng.Script(draws);
		sim->StepFrame();
	}

	void Fill(int type, int x1, int y1, int x2, int y2)
	{
		for (int x = x1; x <= x2; ++x)
			for (int y = y1; y <= y2; ++y)
				if (!sim->particleMap[y][x])
					Place(type, x, y);
	}

	void WallBox(int cx1, int cy1, int cx2, int cy2)
	{
		for (int cx = cx1; cx <= cx2; ++cx)
			for (int cy = cy1; cy <= cy2; ++cy)
				sim->wallMap[cy][cx] = WL_WALL;
	}

	int Count(int type, int x1, int y1, int x2, int y2)
	{
		int count = 0;
		for (int i = 0; i <= sim->lastActiveParticle; ++i)
		{
			const Particle& p = sim->particles[i];
			int x = PixelOf(p.x), y = PixelOf(p.y);
			count += p.type == type && x >= x1 && x <= x2 && y >= y1 && y <= y2;
		}
		return count;
	}
};

constexpr int NO_CONDUCTION = 249;

TEST_F(Movement, FastDustStopsJustAboveAThickFloor)
{
	Fill(PT_METL, 90, 103, 110, 106);
	int dust = Place(PT_DUST, 100, 100);
	sim->particles[dust].vy = 5.0f;
	Frame();
	EXPECT_EQ(PixelOf(sim->particles[dust].y), 102) << "the clear position two pixels down";
	EXPECT_EQ(PixelOf(sim->particles[dust].x), 100);
	EXPECT_FLOAT_EQ(sim->particles[dust].vy, 0.0f) << "DUST's Collision is 0";
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
}

TEST_F(Movement, DustBlockFallsAndPiles)
{
	Fill(PT_METL, 60, 300, 240, 301);
	Fill(PT_DUST, 140, 270, 159, 289);
	for (int frame = 0; frame < 140; ++frame)
		sim->StepFrame();
	EXPECT_EQ(Count(PT_DUST, 0, 0, XRES - 1, YRES - 1), 400);
	int left = XRES, right = 0, top = YRES;
	for (int i = 0; i <= sim->lastActiveParticle; ++i)
	{
		const Particle& p = sim->particles[i];
		if (p.type != PT_DUST)
			continue;
		int x = PixelOf(p.x), y = PixelOf(p.y);
		left = std::min(left, x);
		right = std::max(right, x);
		top = std::min(top, y);
		EXPECT_NE(sim->particleMap[y + 1][x], 0) << "DUST resting on nothing at (" << x << ", " << y << ")";
	}
	EXPECT_GT(right - left + 1, 20) << "the pile spreads wider than the block";
	EXPECT_GT(top, 280) << "and is lower than the block was tall";
	EXPECT_TRUE(CheckSimulationInvariants(*sim, {.counts = false}));
}

// A U-shaped tube of WALL cells: the left arm (pixels 100..111) and the right arm (124..135)
// are joined by a channel along the bottom (rows 284..299).
class UTube : public Movement
{
protected:
	void Build()
	{
		WallBox(24, 40, 24, 75); // outer left
		WallBox(34, 40, 34, 75); // outer right
		WallBox(24, 75, 34, 75); // floor
		WallBox(28, 50, 30, 70); // the wall between the arms, open below row 284
		Fill(PT_WATR, 100, 230, 111, 283);
		Fill(PT_WATR, 100, 284, 135, 299);
	}
	int RightArm() { return Count(PT_WATR, 124, 0, 135, 283); }
};

TEST_F(UTube, WaterLevelsOutOnlyWithEqualisation)
{
	for (int equalise : {0, 1})
	{
		sim->Clear();
		sim->waterEqualisation = equalise;
		Build();
		for (int frame = 0; frame < 60; ++frame)
			sim->StepFrame();
		if (equalise)
		{
			EXPECT_GT(RightArm(), 60) << "particles crossed over to the lower arm";
		}
		else
			EXPECT_LT(RightArm(), 12) << "without levelling, liquid does not climb";
	}
	EXPECT_EQ(Count(PT_WATR, 0, 0, XRES - 1, YRES - 1), 12 * 54 + 36 * 16);
	EXPECT_TRUE(CheckSimulationInvariants(*sim, {.counts = false}));
}

TEST_F(UTube, FloodWaterMovesTheParticleOntoTheLowerSurface)
{
	Build();
	sim->RebuildParticleMaps();
	const int entry = sim->particleMap[230][105];
	ASSERT_NE(entry, 0);
	const int top = MapIndex(entry);
	EXPECT_EQ(sim->FloodWater(105, 230, top, 230, 0), 0);
	const Particle& moved = sim->particles[top];
	EXPECT_EQ(PixelOf(moved.y), 283) << "just above the channel, in the right arm";
	EXPECT_GE(PixelOf(moved.x), 124);
	EXPECT_EQ(sim->particleMap[230][105], 0);
	EXPECT_TRUE(CheckSimulationInvariants(*sim));

	// From the bottom of the body nothing lies below the starting row: nothing moves, and
	// every particle of the body has its visit mark flipped.
	sim->Clear();
	Build();
	sim->RebuildParticleMaps();
	const int bottom = MapIndex(sim->particleMap[299][120]);
	for (int i = 0; i <= sim->lastActiveParticle; ++i)
		sim->particles[i].flags &= ~FLAG_WATER_VISITED;
	EXPECT_EQ(sim->FloodWater(120, 299, bottom, 299, 0), 1);
	for (int i = 0; i <= sim->lastActiveParticle; ++i)
	{
		if (sim->particles[i].type == PT_WATR)
		{
			ASSERT_TRUE(sim->particles[i].flags & FLAG_WATER_VISITED) << i;
		}
	}
	EXPECT_EQ(sim->FloodWater(120, 299, bottom, 299, int(FLAG_WATER_VISITED)), 1);
	for (int i = 0; i <= sim->lastActiveParticle; ++i)
	{
		if (sim->particles[i].type == PT_WATR)
		{
			ASSERT_FALSE(sim->particles[i].flags & FLAG_WATER_VISITED) << "the next flood flips them back";
		}
	}

	EXPECT_EQ(sim->FloodWater(50, 50, bottom, 50, 0), 1) << "an empty pixel";
}

TEST_F(Movement, FloodWaterCoversATallWindingBody)
{
	// A serpentine of water filling most of the grid: one row in two across the band, joined
	// at alternate ends, so the body is one span per row and very deep.
	for (int y = 10; y < 370; ++y)
	{
		if (y % 2 == 0)
			Fill(PT_WATR, 10, y, 600, y);
		else
			Place(PT_WATR, y % 4 == 1 ? 600 : 10, y);
	}
	sim->RebuildParticleMaps();
	const int start = MapIndex(sim->particleMap[368][10]);
	EXPECT_EQ(sim->FloodWater(10, 368, start, 368, 0), 1);
	int unvisited = 0;
	for (int i = 0; i <= sim->lastActiveParticle; ++i)
		unvisited += sim->particles[i].type == PT_WATR && !(sim->particles[i].flags & FLAG_WATER_VISITED);
	EXPECT_EQ(unvisited, 0);
}

class Spreading : public Movement
{
protected:
	// A metal floor at row 202, a water layer of `rows` rows on it from column left to right,
	// and one water particle at (130, row) made first, so that it moves first, falling.
	int Build(int left, int right, int topRow, int particleRow)
	{
		int i = Place(PT_WATR, 130, particleRow);
		sim->particles[i].vy = 1.0f;
		Fill(PT_METL, 80, 202, 220, 202);
		Fill(PT_WATR, left, topRow, right, 201);
		return i;
	}
};

TEST_F(Spreading, LiquidWalksThroughItsLayerToTheFirstGap)
{
	for (int d : {1, 0})
	{
		sim->Clear();
		int i = Build(120, 150, 200, 200);
		Frame({NO_CONDUCTION, d});
		EXPECT_EQ(PixelOf(sim->particles[i].x), d ? 151 : 119);
		EXPECT_EQ(PixelOf(sim->particles[i].y), 201) << "into the row below, past the layer's end";
	}
}

TEST_F(Spreading, ReachIsThirtyPixels)
{
	int i = Build(120, 170, 200, 200);
	Frame({NO_CONDUCTION, 1});
	EXPECT_EQ(PixelOf(sim->particles[i].x), 130);
	EXPECT_EQ(PixelOf(sim->particles[i].y), 200);
	EXPECT_TRUE(sim->particles[i].flags & FLAG_STAGNANT);
}

TEST_F(Spreading, ReachShrinksToTenInsideItsOwnLiquidAfterAFailure)
{
	for (int right : {138, 141})
	{
		sim->Clear();
		int i = Build(120, right, 199, 200);
		sim->particles[i].flags |= FLAG_STAGNANT;
		Frame({NO_CONDUCTION, 1});
		if (right == 138)
		{
			EXPECT_EQ(PixelOf(sim->particles[i].x), 139) << "the gap 9 pixels away is reached";
		}
		else
			EXPECT_EQ(PixelOf(sim->particles[i].x), 130) << "the gap 12 pixels away is not";
	}
}

// A water inside its own liquid, whose way along the row passes an unpowered E-hole that holds
// water: the walk tries the pixel there, and the hole lets it in. The hole lies in the cells
// of the water's own row and not of the row below, or in the last of the nine cells that its
// longest way to the left (a water not yet stagnant) reaches, the cell the water stands in.
TEST_F(Spreading, WayAlongTheRowEntersAnUnpoweredEHoleHoldingWater)
{
	struct Case
	{
		const char* what;
		int x, draw, holeCell, reached;
	};
	const Case cases[] = {
		{"a hole in the water's own row", 130, 1, 36, 144},
		{"a hole in the ninth cell of the way", 129, 0, 32, 128},
	};
	for (const Case& c : cases)
	{
		sim->Clear();
		sim->wallMap[199 / CELL][c.holeCell] = WL_EHOLE;
		int i = Place(PT_WATR, c.x, 199);
		sim->particles[i].vy = 1.0f;
		Fill(PT_METL, 80, 202, 220, 202);
		Fill(PT_WATR, 90, 196, 175, 201);
		Frame({NO_CONDUCTION, c.draw});
		EXPECT_EQ(PixelOf(sim->particles[i].x), c.reached) << c.what;
		EXPECT_EQ(PixelOf(sim->particles[i].y), 199) << c.what;
	}
}

// A water inside its own liquid under a Newtonian field walks across the gravity, along its row
// where every cell's gravity points straight down. Where its steps are not the plain run of the
// next columns, the walk reaches a pixel that the run would not, and the water moves there:
// steps of one from a position just short of x = 255.5 round, past 256, into the pixel after
// the next one, so that the last step ends a column further on; and a start cell whose gravity
// leans sends the first steps up the water's column, while the cells the run passes, from the
// next one on, point straight down. Both ways with the shorter paths and without.
class SpreadingAcrossField : public Spreading
{
protected:
	void TearDown() override
	{
		sim->gravity->enabled = false;
		sim->plainShortcuts = true;
	}
};

TEST_F(SpreadingAcrossField, WalkReachesThePixelItsStepsLeadTo)
{
	struct Case
	{
		const char* what;
		float x, sideways;
		int emptyX, emptyY, reachedX, reachedY;
	};
	const Case cases[] = {
		{"steps that round past x = 256", std::nextafter(255.5f, 0.0f), 0.0f, 286, 199, 286, 199},
		{"a walk leaving the last pixel of a leaning cell", 255.0f, 1.0f, 255, 197, 255, 197},
	};
	for (const Case& c : cases)
		for (bool shortcuts : {true, false})
		{
			sim->Clear();
			sim->gravity->enabled = true;
			sim->plainShortcuts = shortcuts;
			sim->gravity->fieldX[199 / CELL][255 / CELL] = c.sideways;
			int i = Place(PT_WATR, 255, 199);
			sim->particles[i].x = c.x;
			sim->particles[i].vy = 1.0f;
			Fill(PT_METL, 200, 202, 320, 202);
			Fill(PT_WATR, 200, 190, 320, 201);
			sim->KillParticle(MapIndex(sim->particleMap[c.emptyY][c.emptyX]));
			Frame({NO_CONDUCTION, 1});
			const char* path = shortcuts ? " (shorter paths)" : " (full path)";
			EXPECT_EQ(PixelOf(sim->particles[i].x), c.reachedX) << c.what << path;
			EXPECT_EQ(PixelOf(sim->particles[i].y), c.reachedY) << c.what << path;
		}
}

TEST_F(Spreading, NoGravityNoSpreading)
{
	sim->gravityMode = 1;
	int i = Build(120, 150, 200, 200);
	Frame({NO_CONDUCTION, 1});
	EXPECT_EQ(PixelOf(sim->particles[i].x), 130);
	EXPECT_EQ(PixelOf(sim->particles[i].y), 200);
}

TEST_F(Movement, BouncingParticleTurnsBackWithItsCollisionFactor)
{
	Element& ball = sim->elements[PT_DUST];
	ball.Falldown = 0;
	ball.Collision = -0.5f;
	ball.Gravity = 0;
	ball.Loss = 1;
	ball.Advection = 0;
	ball.AirDrag = 0;
	sim->InitCanMove();
	Fill(PT_METL, 103, 90, 105, 110);
	int i = Place(PT_DUST, 100, 100);
	sim->particles[i].vx = 1.0f;
	Frame();
	Frame();
	EXPECT_FLOAT_EQ(sim->particles[i].x, 102.0f);
	Frame();
	EXPECT_FLOAT_EQ(sim->particles[i].vx, -0.5f);
	EXPECT_FLOAT_EQ(sim->particles[i].x, 101.25f) << "mirrored about its pixel, with the quarter offset";
	EXPECT_FLOAT_EQ(sim->particles[i].vy, 0.0f);
}

class Photons : public Movement
{
protected:
	int Photon(float x, float y, float vx, float vy)
	{
		int i = Place(PT_PHOT, int(x), int(y));
		Particle& p = sim->particles[i];
		p.x = x;
		p.y = y;
		p.vx = vx;
		p.vy = vy;
		sim->RebuildParticleMaps();
		return i;
	}
};

TEST_F(Photons, ReflectOffDustKeepingPartOfTheirColour)
{
	Fill(PT_DUST, 103, 80, 105, 120);
	int i = Photon(100, 100, 3, 0);
	Frame();
	const Particle& p = sim->particles[i];
	ASSERT_EQ(p.type, PT_PHOT);
	EXPECT_EQ(unsigned(p.ctype), 0x3FFFFFC0u);
	EXPECT_LT(p.vx, 0.0f);
	EXPECT_TRUE(p.flags & FLAG_STAGNANT);
	EXPECT_LE(p.x, 101.0f);
}

TEST_F(Photons, NeverSkipAnOccupiedPixel)
{
	Fill(PT_DUST, 102, 90, 102, 110);
	int i = Photon(100, 100, 3.9f, 0);
	Frame();
	EXPECT_LT(sim->particles[i].x, 101.5f) << "it did not jump over the DUST";
	EXPECT_LT(sim->particles[i].vx, 0.0f);
}

TEST_F(Photons, LoseTheirWholeColourOnPscnAndVanish)
{
	Fill(PT_PSCN, 103, 80, 105, 120);
	int i = Photon(100, 100, 3, 0);
	Frame();
	EXPECT_EQ(sim->particles[i].type, 0);
}

TEST_F(Photons, FailingTwiceInARowRemovesThem)
{
	Fill(PT_DUST, 103, 80, 105, 120);
	int i = Photon(100, 100, 3, 0);
	sim->particles[i].flags |= FLAG_STAGNANT;
	Frame();
	EXPECT_EQ(sim->particles[i].type, 0);
}

TEST_F(Photons, SkipOneMoveWhenTold)
{
	int i = Photon(100, 100, 3, 0);
	sim->particles[i].flags |= FLAG_SKIPMOVE;
	Frame();
	EXPECT_FLOAT_EQ(sim->particles[i].x, 100.0f);
	EXPECT_FALSE(sim->particles[i].flags & FLAG_SKIPMOVE);
	Frame();
	EXPECT_FLOAT_EQ(sim->particles[i].x, 103.0f);
}

bool FiveAdjacentBits(int mask)
{
	unsigned bits = unsigned(mask);
	if (std::popcount(bits) != 5)
		return false;
	bits >>= std::countr_zero(bits);
	return bits == 0x1F;
}

TEST_F(Photons, BendTowardTheNormalEnteringGlass)
{
	Fill(PT_GLAS, 110, 80, 130, 120);
	const float angle = 30.0f * 3.14159265f / 180.0f;
	int i = Photon(108, 100, 3 * std::cos(angle), 3 * std::sin(angle));
	Frame();
	const Particle& p = sim->particles[i];
	ASSERT_EQ(p.type, PT_PHOT);
	EXPECT_TRUE(FiveAdjacentBits(p.ctype)) << std::hex << p.ctype;
	EXPECT_GT(p.vx, 0.0f);
	EXPECT_LT(std::fabs(p.vy / p.vx), std::tan(angle)) << "closer to the normal than before";
	EXPECT_EQ(PixelOf(p.x), 110) << "and inside the glass: the walk stopped at its first pixel";
}

TEST_F(Photons, AreTotallyReflectedLeavingGlassAtAShallowAngle)
{
	Fill(PT_GLAS, 110, 80, 130, 120);
	const float angle = 80.0f * 3.14159265f / 180.0f; // from the normal
	// Slow enough for no path walk, and on the glass's edge pixel, so that it aims outside.
	const float vx = -1.9f * std::cos(angle), vy = 1.9f * std::sin(angle);
	int i = Photon(109.6f, 100, vx, vy);
	Frame();
	const Particle& p = sim->particles[i];
	ASSERT_EQ(p.type, PT_PHOT);
	EXPECT_FLOAT_EQ(p.x, 109.6f) << "stays this frame";
	EXPECT_FLOAT_EQ(p.y, 100.0f);
	EXPECT_NEAR(p.vx, -vx, 1e-4) << "turned back into the glass";
	EXPECT_NEAR(p.vy, vy, 1e-4);
	EXPECT_TRUE(FiveAdjacentBits(p.ctype));
}

TEST_F(Movement, StickFiguresMoveWithoutTests)
{
	// The movement step alone: the figure's own update would steer its velocity, and its
	// spawn point would bring it back once it is gone.
	sim->elements[PT_STKM].Update = nullptr;
	sim->elements[PT_SPAWN].Update = nullptr;
	int figure = Place(PT_STKM, 100, 100);
	ASSERT_GE(figure, 0);
	Place(PT_METL, 102, 100);
	sim->elements[PT_STKM].Loss = 1;
	sim->elements[PT_STKM].Gravity = 0;
	sim->elements[PT_STKM].Advection = 0;
	sim->particles[figure].vx = 2.0f;
	Frame();
	EXPECT_FLOAT_EQ(sim->particles[figure].x, 102.0f) << "into the metal's pixel";
	EXPECT_EQ(sim->particleMap[100][102], MapEntry(PT_STKM, figure));

	sim->particles[figure].x = 606.0f;
	sim->particles[figure].vx = 3.0f;
	sim->RebuildParticleMaps();
	Frame();
	EXPECT_EQ(sim->particles[figure].type, 0) << "left the band";
	EXPECT_FALSE(sim->player.spawned);
}

} // namespace
