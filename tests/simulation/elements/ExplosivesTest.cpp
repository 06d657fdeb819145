// Explosives and destructive elements: BANG, BOMB, DMG, DEST, C5, IGNT, FUSE, FSEP, THRM,
// GBMB, VIBR, BVBR and EXOT, and the explosives that work through their data alone.

#include "simulation/SimulationFixture.h"
#include "ElementCallbacks.h"

#include "simulation/elements/ElementClasses.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Ties a renderer to the simulation under test, so that a graphics callback run through
// CallGraphics works on the particles, element table and scripted random numbers the test has just
// set up.
class Explosives : public SimulationTest
{
protected:
	void SetUp() override
	{
		SimulationTest::SetUp();
		renderer.sim = sim;
	}

	// Puts the conductor down first and then asks for a spark on the same pixel, because a spark
	// lives on a conductor. A failed creation is reported as a non-fatal failure and the negative
	// index is still returned, since a fatal assertion cannot be used in a function that returns a
	// value.
	int PlaceSpark(int conductor, int x, int y)
	{
		Place(conductor, x, y);
		int spark = sim->CreateParticle(CREATE_WHERE_MOVABLE, x, y, PT_SPRK);
		EXPECT_GE(spark, 0);
		return spark;
	}

	// The temperature is written after Place, so it replaces whatever the particle started with.
	// Several tests rely on this to sit exactly on, or just beside, a threshold.
	int PlaceWith(int type, int x, int y, float temp)
	{
		int i = Place(type, x, y);
		sim->particles[i].temp = temp;
		return i;
	}

	// Gives a reference into the air grid, so it serves both for setting and for checking. All
	// pixels of a CELL by CELL block share one value, and the row index comes first.
	float& PressureAt(int x, int y) { return sim->airPressure[y / CELL][x / CELL]; }

	RendererBase renderer;
};

// [SECTION] BANG

TEST_F(Explosives, BangIsIgnitedByHeatOrAFlameBesideIt)
{
	struct Case
	{
		float temp;
		int neighbour; // 0: none
		int tmp;
	};
	// The first three rows have no neighbour and differ in heat alone: 672.9 stays unlit and 673.0
	// lights, so the limit is inclusive. The others stay at room temperature, so that only the
	// neighbour can be the cause; stone shows that mere contact is not enough.
	const Case cases[] = {
		{295.15f, 0, 0}, {672.9f, 0, 0}, {673.0f, 0, 1}, {295.15f, PT_FIRE, 1}, {295.15f, PT_PLSM, 1},
		{295.15f, PT_SPRK, 1}, {295.15f, PT_LIGH, 1}, {295.15f, PT_STNE, 0},
	};
	for (const Case& c : cases)
	{
		sim->Clear();
		int bang = PlaceWith(PT_BANG, 100, 100, c.temp);
		// A spark needs its conductor underneath, so it takes a separate path from the neighbours
		// that can simply be placed.
		if (c.neighbour == PT_SPRK)
			PlaceSpark(PT_METL, 101, 101);
		else if (c.neighbour)
			Place(c.neighbour, 101, 101);
		EXPECT_EQ(CallUpdate(sim, bang), 0);
		EXPECT_EQ(sim->particles[bang].tmp, c.tmp) << c.temp << " " << c.neighbour;
	}
}

TEST_F(Explosives, IgnitedBangMarksTheWholeConnectedCharge)
{
	std::vector<int> charge;
	for (int x = 99; x <= 101; ++x)
		for (int y = 99; y <= 101; ++y)
			charge.push_back(Place(PT_BANG, x, y));
	// Eight empty pixels lie between this one and the block, so marking that follows connected
	// particles must not reach it.
	int apart = Place(PT_BANG, 110, 100);
	// The loops fill column by column, so index 4 is (100, 100), the centre of the 3 by 3 block,
	// and index 0 is the corner (99, 99). Lighting the centre makes the mark travel in all
	// directions.
	int lit = charge[4];
	sim->particles[lit].tmp = 1;
	EXPECT_EQ(CallUpdate(sim, lit), 0);
	for (int i : charge)
		EXPECT_EQ(sim->particles[i].tmp, 2) << i;
	EXPECT_EQ(sim->particles[apart].tmp, 0);

	// The fuse: 2 to 3, then the blast on the next update.
	EXPECT_EQ(CallUpdate(sim, charge[0]), 0);
	EXPECT_EQ(sim->particles[charge[0]].tmp, 3);
	// The return value of 1 goes with the slot having been given up or re-created. The caller must
	// then stop treating it as the particle it was.
	EXPECT_EQ(CallUpdate(sim, charge[0]), 1);
	EXPECT_NE(sim->particles[charge[0]].type, PT_BANG);
}

TEST_F(Explosives, BangBlastTemperatureIsBasedOnItsOwn)
{
	struct Case
	{
		// Random results to feed in, in the order in which the blast asks for them. The test also
		// requires that none is left over, so a branch that drew fewer numbers would fail.
		std::vector<int> draws;
		int becomes; // 0: gone
		float temp;
		int life;
	};
	// In the ember row, 1 misses the one in three, 0 hits the one in fifteen, and 10 and 15 are
	// the velocity draws. Taking 10 from each gives vx 0 and vy 5. In the smoke row the last draw
	// of 7 gives life 500 + 7 = 507. The temperatures hold for a start at 295.15 only.
	const Case cases[] = {
		{{0, 0, 0}, PT_FIRE, 2519.02f, 120},  // 1 in 3: fire (its own life draw)
		{{0, 1, 7}, PT_SMKE, 2519.02f, 507},  // or smoke, life 500..549
		{{1, 0, 10, 15}, PT_EMBR, 3353.02f, 50}, // 1 in 15 of the rest: an ember
		{{1, 1}, 0, 0.0f, 0},
	};
	for (const Case& c : cases)
	{
		sim->Clear();
		int bang = PlaceWith(PT_BANG, 100, 100, 295.15f);
		sim->particles[bang].tmp = 3;
		sim->rng.Script(c.draws);
		EXPECT_EQ(CallUpdate(sim, bang), 1);
		EXPECT_EQ(sim->rng.ScriptedRemaining(), 0u);
		// The pressure rise is the same for all four outcomes, including the one that leaves no
		// particle, so it is checked before the early continue.
		EXPECT_FLOAT_EQ(PressureAt(100, 100), 0.5f);
		const Particle& left = sim->particles[bang];
		EXPECT_EQ(left.type, c.becomes);
		if (!c.becomes)
			continue;
		EXPECT_NEAR(left.temp, c.temp, 1e-3) << c.becomes;
		EXPECT_EQ(left.life, c.life);
		if (c.becomes == PT_EMBR)
		{
			EXPECT_EQ(left.vx, 0.0f);
			EXPECT_EQ(left.vy, 5.0f);
		}
		EXPECT_TRUE(CheckSimulationInvariants(*sim, {.counts = false}));
	}
}

// [SECTION] BOMB, DMG and DEST

TEST_F(Explosives, BombTouchingStoneLeavesACraterRingedWithEmbers)
{
	const int bx = 200, by = 200;
	// The floor starts two pixels below the bomb, which is near enough to set it off, and reaches
	// past the blast radius so that its surviving part can be checked too.
	for (int x = 185; x <= 215; ++x)
		for (int y = 202; y <= 212; ++y)
			Place(PT_STNE, x, y);
	int bomb = Place(PT_BOMB, bx, by);
	int diamond = Place(PT_DMND, bx - 5, by);
	EXPECT_EQ(CallUpdate(sim, bomb), 1);
	// The bomb's own slot ends up free even though its pixel is part of the crater: the blast
	// spark at the centre lives in another slot.
	EXPECT_EQ(sim->particles[bomb].type, 0);
	EXPECT_EQ(sim->particles[diamond].type, PT_DMND) << "diamond is blast-proof";

	// The square of 21 by 21 pixels reaches one beyond the ring, so untouched surroundings are
	// checked as well. Squared distances avoid a root. Straight down, dy 8 gives 64 and the stone
	// is replaced by a spark, while dy 9 gives 81 and the stone stays, because ring embers need a
	// free pixel.
	for (int dy = -10; dy <= 10; ++dy)
	{
		for (int dx = -10; dx <= 10; ++dx)
		{
			int x = bx + dx, y = by + dy;
			int d2 = dx * dx + dy * dy;
			bool floor = x >= 185 && x <= 215 && y >= 202 && y <= 212;
			const Particle* part = At(x, y);
			// The diamond's pixel would count as crater by its distance of 5, so it is left out
			// here; its survival was checked above.
			if (x == bx - 5 && y == by)
				continue;
			if (d2 <= 64)
			{
				// The crater: every pixel holds a short-lived blast spark.
				ASSERT_NE(part, nullptr) << dx << "," << dy;
				EXPECT_EQ(part->type, PT_EMBR);
				EXPECT_EQ(part->tmp, 2);
				EXPECT_EQ(part->life, 2);
				EXPECT_EQ(part->temp, 9999.0f);
			}
			else if (d2 <= 81 && !floor)
			{
				// The ring: flying embers on the free pixels between radius 8 and 9.
				ASSERT_NE(part, nullptr) << dx << "," << dy;
				EXPECT_EQ(part->type, PT_EMBR);
				EXPECT_EQ(part->tmp, 0);
				EXPECT_EQ(part->life, 50);
			}
			else
				EXPECT_EQ(part ? part->type : 0, floor ? PT_STNE : 0) << dx << "," << dy;
		}
	}
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
}

TEST_F(Explosives, BombIgnoresBlastProofNeighbours)
{
	int bomb = Place(PT_BOMB, 100, 100);
	int x = 98;
	for (int t : {PT_DMND, PT_CLNE, PT_PCLN, PT_BCLN, PT_VIBR, PT_EMBR, PT_BOMB})
		Place(t, x++, 102);
	EXPECT_EQ(CallUpdate(sim, bomb), 0);
	EXPECT_EQ(sim->particles[bomb].type, PT_BOMB);
	// The bomb is still there and unexploded, so it can be drawn here in its waiting state.
	GraphicsOutcome out = CallGraphics(renderer, sim->particles[bomb]);
	EXPECT_EQ(out.pixelMode, int(PMODE_FLAT | PMODE_FLARE));
	EXPECT_EQ(out.result, 1);
}

TEST_F(Explosives, DamageBombPushesEverythingOutwardAndCrushesIt)
{
	const int cx = 200, cy = 200;
	int dmg = Place(PT_DMG, cx, cy);
	// Both sets the bomb off and serves as the simplest push to check: it lies straight to the
	// right, so the whole speed of 7 goes into vx.
	int trigger = Place(PT_STNE, cx + 1, cy);
	struct Case
	{
		int type, dx, dy;
		// The type expected after the push, with 0 for a particle that is gone. A pushed particle
		// that has no broken form keeps its type, as dust does.
		int becomes;
		bool pushed;
	};
	const Case cases[] = {
		{PT_BMTL, 0, 10, PT_BRMT, true},  {PT_GLAS, -10, 0, PT_BGLA, true},  {PT_COAL, 0, -10, PT_BCOL, true},
		{PT_QRTZ, 10, 10, PT_PQRT, true}, {PT_BRCK, -10, -10, PT_STNE, true}, // its own transition
		{PT_SHLD1, 5, -5, 0, true},                                            // which may remove it
		{PT_DUST, 18, 18, PT_DUST, true},                                      // 25.46 truncates to 25
		{PT_DUST, 19, 18, PT_DUST, false},                                     // 26.2
		{PT_DUST, 26, 0, PT_DUST, false},
	};
	// Runs parallel to cases, so index k finds both the expectation and the particle. All targets
	// must stand before the single update, because the bomb is used up by it.
	std::vector<int> placed;
	for (const Case& c : cases)
		placed.push_back(Place(c.type, cx + c.dx, cy + c.dy));
	EXPECT_EQ(CallUpdate(sim, dmg), 1);
	EXPECT_EQ(sim->particles[dmg].type, 0);
	EXPECT_NEAR(sim->particles[trigger].vx, 7.0f, 1e-5);
	for (size_t k = 0; k < placed.size(); ++k)
	{
		const Case& c = cases[k];
		const Particle& part = sim->particles[placed[k]];
		EXPECT_EQ(part.type, c.becomes) << k;
		// A removed particle leaves a free slot, whose velocity means nothing.
		if (!c.becomes)
			continue;
		// The push has length 7 along the line from the bomb. For the quartz at (10, 10) the
		// length is 14.14, so each component is 7 x 10 / 14.14 = 4.95.
		float length = std::hypot(float(c.dx), float(c.dy));
		EXPECT_NEAR(part.vx, c.pushed ? 7.0f * c.dx / length : 0.0f, 1e-4) << k;
		EXPECT_NEAR(part.vy, c.pushed ? 7.0f * c.dy / length : 0.0f, 1e-4) << k;
	}
	// This cell covers x 224 to 227, at the edge of the reach, and must get no pressure.
	EXPECT_FLOAT_EQ(PressureAt(cx + 26, cy), 0.0f);
	EXPECT_TRUE(CheckSimulationInvariants(*sim, {.counts = false}));
}

TEST_F(Explosives, DestructorPickingItselfOrSomethingIndestructibleChangesNothing)
{
	int dest = PlaceWith(PT_DEST, 100, 100, 300.0f);
	Place(PT_DMND, 101, 100);
	// The two draws pick the target offset, x first, each less 2. So {2, 2} is the destructor's
	// own pixel, {3, 2} the diamond at (+1, 0) and {0, 0} the empty pixel at (-2, -2). In each
	// case the update must give up before it changes heat, life or pressure.
	for (std::vector<int> draws : {std::vector<int>{2, 2}, std::vector<int>{3, 2}, std::vector<int>{0, 0}})
	{
		sim->rng.Script(draws);
		EXPECT_EQ(CallUpdate(sim, dest), 0);
		EXPECT_EQ(sim->particles[dest].temp, 300.0f);
		EXPECT_EQ(sim->particles[dest].life, 0);
		EXPECT_FLOAT_EQ(PressureAt(100, 100), 0.0f);
	}
	EXPECT_EQ(TypeAt(101, 100), PT_DMND);
}

TEST_F(Explosives, DestructorEatsAndHeatsItsTarget)
{
	// Target to the right; re-armed with life 35; 1 in 3 the stone is destroyed.
	int dest = PlaceWith(PT_DEST, 100, 100, 300.0f);
	int stone = Place(PT_STNE, 101, 100);
	// Read before the update, because the stone's slot is freed by it and the expected pressure
	// depends on how warm the stone was.
	float stoneTemp = sim->particles[stone].temp;
	// The draws are the x and y offsets, the addition to a base life of 30, and the one in three
	// roll, where 0 destroys the target.
	sim->rng.Script({3, 2, 5, 0});
	EXPECT_EQ(CallUpdate(sim, dest), 0);
	EXPECT_EQ(sim->particles[stone].type, 0);
	EXPECT_EQ(sim->particles[dest].life, 31) << "35, less 4 for a non-solid";
	EXPECT_EQ(sim->particles[dest].temp, 9999.0f);
	// The first 60 of pressure enters its own follow-up wave. For a stone at 295.15 the sum is
	// 0.33 + 6.67, just under 7, and is cut to 6; with the fixed 40 the wave is 46 and the cell
	// ends at 106. The cap limits the variable part to 40.
	int wave = std::min(int(stoneTemp * 0.0011111111f + 60.0f * 0.11111111f), 40) + 40;
	EXPECT_FLOAT_EQ(PressureAt(100, 100), 60.0f + float(wave));

	// Otherwise a target that conducts heat is heated.
	sim->Clear();
	dest = PlaceWith(PT_DEST, 100, 100, 300.0f);
	stone = Place(PT_STNE, 101, 100);
	// The same target and offsets as before, but the last draw of 1 misses the destruction. The
	// stone is heated instead and the destructor keeps its full 35, since the 4 are taken off only
	// when something is destroyed.
	sim->rng.Script({3, 2, 5, 1});
	CallUpdate(sim, dest);
	EXPECT_EQ(sim->particles[stone].temp, 9999.0f);
	EXPECT_EQ(sim->particles[dest].life, 35);

	// Insulator becomes plasma; plutonium becomes a neutron.
	sim->Clear();
	dest = PlaceWith(PT_DEST, 100, 100, 300.0f);
	int insulator = Place(PT_INSL, 101, 100);
	sim->rng.Script({3, 2, 5, 0});
	CallUpdate(sim, dest);
	EXPECT_EQ(sim->particles[insulator].type, PT_PLSM);

	sim->Clear();
	dest = PlaceWith(PT_DEST, 100, 100, 300.0f);
	int plut = Place(PT_PLUT, 101, 100);
	// The first four draws are as for stone. The other three belong to the creation of the
	// neutron, which takes over the plutonium's slot, so the old index still finds it.
	sim->rng.Script({3, 2, 5, 0, 0, 0, 0});
	CallUpdate(sim, dest);
	EXPECT_EQ(sim->particles[plut].type, PT_NEUT);
	EXPECT_EQ(sim->particles[plut].temp, 9999.0f);
	EXPECT_EQ(sim->particles[dest].life, 31);
	EXPECT_EQ(sim->rng.ScriptedRemaining(), 0u);
	EXPECT_TRUE(CheckSimulationInvariants(*sim, {.counts = false}));

	// The drawing depends on life: a destructor that has just struck shows the large flare, and
	// one at life 0 shows the plain spark.
	GraphicsOutcome lit = CallGraphics(renderer, sim->particles[dest]);
	EXPECT_EQ(lit.pixelMode, int(PMODE_FLAT | PMODE_LFLARE));
	sim->particles[dest].life = 0;
	EXPECT_EQ(CallGraphics(renderer, sim->particles[dest]).pixelMode, int(PMODE_FLAT | PMODE_SPARK));
}

// [SECTION] C5, IGNT, FUSE, FSEP, THRM

TEST_F(Explosives, ColdExplosiveGoesOffOnColdConductingMatter)
{
	struct Case
	{
		int neighbour;
		float temp;
		int life;
		std::vector<int> draws;
		bool goesOff;
	};
	// A script of {0, 5} passes the roll and adds 5 to a life of 50; {1} fails the roll, so no
	// life is drawn. Metal at exactly 100 is no longer cold enough. HSWC counts as conducting only
	// while its life is set, and cold flame sets the charge off whatever its own temperature.
	const Case cases[] = {
		{PT_METL, 50.0f, 0, {0, 5}, true}, {PT_METL, 50.0f, 0, {1}, false}, {PT_METL, 100.0f, 0, {}, false},
		{PT_HSWC, 50.0f, 0, {}, false},    {PT_HSWC, 50.0f, 10, {0, 5}, true},
		{PT_ARAY, 50.0f, 0, {}, false}, // no heat conduction
		{PT_HFLM, 5000.0f, 0, {0, 5}, true},
	};
	for (const Case& c : cases)
	{
		sim->Clear();
		int c5 = Place(PT_C5, 100, 100);
		int other = PlaceWith(c.neighbour, 101, 100, c.temp);
		sim->particles[other].life = c.life;
		sim->rng.Script(c.draws);
		// The charge changes type in its own slot and the update still returns 0, so a 0 does not
		// mean that nothing happened.
		EXPECT_EQ(CallUpdate(sim, c5), 0);
		EXPECT_EQ(sim->rng.ScriptedRemaining(), 0u) << c.neighbour;
		EXPECT_EQ(sim->particles[c5].type, c.goesOff ? PT_HFLM : PT_C5) << c.neighbour << " " << c.temp;
		if (!c.goesOff)
			continue;
		// Both sides of the contact end at absolute zero, even the neighbour that came in at 5000.
		EXPECT_EQ(sim->particles[c5].temp, 0.0f);
		EXPECT_EQ(sim->particles[other].temp, 0.0f);
		EXPECT_EQ(sim->particles[c5].life, 55);
		EXPECT_FLOAT_EQ(PressureAt(100, 100), 1.5f);
	}
}

TEST_F(Explosives, IgnitionCordIsLitOnlyByTheLastSparkOfItsNeighbour)
{
	// The neighbour is another cord whose life is its remaining burn. Only the value 1, its last
	// step, passes the fire on: at 2 it is too early, and at 0 it is not burning.
	for (int neighbourLife : {1, 2, 0})
	{
		sim->Clear();
		int cord = Place(PT_IGNT, 100, 100);
		int burning = Place(PT_IGNT, 101, 100);
		sim->particles[burning].life = neighbourLife;
		CallUpdate(sim, cord);
		EXPECT_EQ(sim->particles[cord].tmp, neighbourLife == 1 ? 1 : 0) << neighbourLife;
	}
}

TEST_F(Explosives, BurningCordShedsEmbersAndFlames)
{
	int cord = PlaceWith(PT_IGNT, 100, 100, 500.0f);
	sim->particles[cord].tmp = 1;
	// The first draw chooses an ember over a flame. Offsets are drawn from 0 to 2 less 1, so 2
	// means +1, and a velocity draw has 10 taken off.
	sim->rng.Script({1, 2, 2, 10, 15}); // an ember at (+1, +1) with velocity (0, 5)
	EXPECT_EQ(CallUpdate(sim, cord), 0);
	ASSERT_EQ(TypeAt(101, 101), PT_EMBR);
	EXPECT_EQ(At(101, 101)->life, 30);
	EXPECT_FLOAT_EQ(At(101, 101)->temp, 500.0f + 400.0f - 273.15f);
	EXPECT_EQ(At(101, 101)->vy, 5.0f);
	EXPECT_EQ(sim->particles[cord].life, 2);

	sim->rng.Script({0, 0, 1, 0}); // a flame at (-1, 0), with its own life draw
	CallUpdate(sim, cord);
	EXPECT_EQ(TypeAt(99, 100), PT_FIRE);
	EXPECT_EQ(sim->particles[cord].life, 1);

	// The cord stays lit by its tmp, so it is the life alone that has to stop it from shedding
	// more.
	sim->particles[cord].life = 0;
	int before = LiveCount();
	CallUpdate(sim, cord);
	EXPECT_EQ(LiveCount(), before) << "burnt out: nothing more";
}

TEST_F(Explosives, FuseIsLitBySparksAndHeat)
{
	struct Case
	{
		bool spark;
		float temp;
		std::vector<int> draws;
		int life;
	};
	// A spark lights the fuse without a roll, so its script is empty. Heat from 973.15 up needs a
	// roll of 0, and just below that no roll is expected. Life 50 is the unlit state and 39 the
	// start of the countdown.
	const Case cases[] = {
		{true, 295.15f, {}, 39},
		{false, 973.15f, {0}, 39},
		{false, 973.15f, {1}, 50},
		{false, 973.0f, {}, 50},
	};
	for (const Case& c : cases)
	{
		sim->Clear();
		int fuse = PlaceWith(PT_FUSE, 100, 100, c.temp);
		if (c.spark)
			PlaceSpark(PT_METL, 101, 100);
		else
			Place(PT_STNE, 101, 100);
		sim->rng.Script(c.draws);
		EXPECT_EQ(CallUpdate(sim, fuse), 0);
		EXPECT_EQ(sim->particles[fuse].life, c.life) << c.spark << " " << c.temp;
		EXPECT_EQ(sim->rng.ScriptedRemaining(), 0u);
	}
}

TEST_F(Explosives, FuseBurnsDownIntoPlasmaAndCrumblesUnderPressure)
{
	int fuse = Place(PT_FUSE, 100, 100);
	sim->particles[fuse].life = 39;
	// The leading 0 passes the chance to shed plasma; 2 and 1 are the offsets +1 and 0.
	sim->rng.Script({0, 2, 1, 0}); // plasma at (+1, 0), with its own life draw
	CallUpdate(sim, fuse);
	EXPECT_EQ(sim->particles[fuse].life, 38);
	ASSERT_EQ(TypeAt(101, 100), PT_PLSM);
	EXPECT_EQ(At(101, 100)->life, 50);

	sim->particles[fuse].life = 0;
	sim->rng.Script({0});
	EXPECT_EQ(CallUpdate(sim, fuse), 1);
	EXPECT_EQ(sim->particles[fuse].type, PT_PLSM);
	EXPECT_EQ(sim->particles[fuse].life, 50);

	sim->Clear();
	fuse = Place(PT_FUSE, 100, 100);
	PressureAt(100, 100) = 2.8f;
	CallUpdate(sim, fuse);
	EXPECT_EQ(sim->particles[fuse].tmp, 39) << "pressure starts the crumbling";
	// Taking the pressure away shows that crumbling goes on by itself once it has begun. Setting
	// tmp to 0 further down skips the remaining 38 updates.
	PressureAt(100, 100) = 0.0f;
	CallUpdate(sim, fuse);
	EXPECT_EQ(sim->particles[fuse].tmp, 38);
	sim->particles[fuse].tmp = 0;
	EXPECT_EQ(CallUpdate(sim, fuse), 1);
	EXPECT_EQ(sim->particles[fuse].type, PT_FSEP);
	EXPECT_EQ(sim->particles[fuse].life, 50);
}

TEST_F(Explosives, FusePowderLightsOneTimeInFifteen)
{
	struct Case
	{
		bool spark;
		float temp;
		int roll;
		int life;
	};
	// Unlike the solid fuse, the powder needs its roll even beside a spark: 0 lights it and 1 does
	// not. A roll of -1 marks the row that is too cool to get as far as rolling, so nothing is
	// scripted.
	const Case cases[] = {
		{true, 295.15f, 0, 39}, {true, 295.15f, 1, 50}, {false, 673.15f, 0, 39}, {false, 673.0f, -1, 50},
	};
	for (const Case& c : cases)
	{
		sim->Clear();
		int powder = PlaceWith(PT_FSEP, 100, 100, c.temp);
		if (c.spark)
			PlaceSpark(PT_METL, 101, 100);
		else
			Place(PT_STNE, 101, 100);
		if (c.roll >= 0)
			sim->rng.Script({c.roll});
		EXPECT_EQ(CallUpdate(sim, powder), 0);
		EXPECT_EQ(sim->particles[powder].life, c.life) << c.spark << " " << c.temp;
		EXPECT_EQ(sim->rng.ScriptedRemaining(), 0u);
	}

	sim->Clear();
	int powder = Place(PT_FSEP, 100, 100);
	sim->particles[powder].life = 20;
	sim->rng.Script({0, 0, 0, 0}); // 1 in 10: plasma at (-1, -1)
	EXPECT_EQ(CallUpdate(sim, powder), 0);
	EXPECT_EQ(sim->particles[powder].life, 19);
	EXPECT_EQ(TypeAt(99, 99), PT_PLSM);
}

TEST_F(Explosives, ThermiteBurnsIntoLava)
{
	int thermite = Place(PT_THRM, 100, 100);
	Place(PT_FIRE, 101, 100);
	sim->rng.Script({1});
	CallUpdate(sim, thermite);
	const Particle& lava = sim->particles[thermite];
	EXPECT_EQ(lava.type, PT_LAVA);
	EXPECT_EQ(lava.ctype, PT_THRM);
	EXPECT_EQ(lava.life, 400);
	EXPECT_EQ(lava.tmp, 20);
	EXPECT_EQ(lava.temp, 3500.0f);
	EXPECT_FLOAT_EQ(PressureAt(100, 100), 0.0f);

	sim->Clear();
	thermite = Place(PT_THRM, 100, 100);
	Place(PT_LAVA, 101, 100);
	// One roll decides between the two endings. With 0 the lava counts as molten BMTL and the
	// pressure jumps to 50; with 1, as above, it stays molten thermite and leaves the air alone.
	sim->rng.Script({0});
	CallUpdate(sim, thermite);
	EXPECT_EQ(sim->particles[thermite].type, PT_LAVA);
	EXPECT_EQ(sim->particles[thermite].ctype, PT_BMTL);
	EXPECT_FLOAT_EQ(PressureAt(100, 100), 50.0f);
}

// [SECTION] GBMB

TEST_F(Explosives, GravityBombPullsThenPushes)
{
	int bomb = Place(PT_GBMB, 100, 100);
	// Cell 25 holds pixel 100. The reference stays bound to that cell, so it shows what each later
	// update writes.
	float& mass = sim->gravityMass[25][25];
	Place(PT_CLNE, 101, 100);
	CallUpdate(sim, bomb);
	EXPECT_EQ(sim->particles[bomb].life, 0) << "clone does not set it off";
	EXPECT_EQ(mass, 0.0f);

	Place(PT_STNE, 102, 102);
	CallUpdate(sim, bomb);
	EXPECT_EQ(sim->particles[bomb].life, 60);
	EXPECT_EQ(mass, 20.0f);

	struct Case
	{
		int life;
		float mass;
	};
	// The value 7 is put in beforehand to tell writing from leaving alone. Above life 20 the bomb
	// pulls with 20, below it pushes with -80, and at exactly 20 it writes nothing and the 7
	// survives.
	for (Case c : {Case{21, 20.0f}, Case{20, 7.0f}, Case{19, -80.0f}, Case{1, -80.0f}})
	{
		mass = 7.0f;
		sim->particles[bomb].life = c.life;
		CallUpdate(sim, bomb);
		EXPECT_EQ(mass, c.mass) << c.life;
	}
	EXPECT_EQ(CallGraphics(renderer, sim->particles[bomb]).pixelMode, int(PMODE_FLAT | PMODE_SPARK));
	sim->particles[bomb].life = 0;
	EXPECT_EQ(CallGraphics(renderer, sim->particles[bomb]).pixelMode, int(PMODE_FLAT | PMODE_FLARE));
}

// [SECTION] VIBR and BVBR

TEST_F(Explosives, VibraniumStoresHeatAndPressure)
{
	struct Case
	{
		float temp, pressure;
		int tmp;
		int tmpAfter;
		float tempAfter, pressureAfter;
	};
	// Heat is traded at 3 degrees a unit, but only outside 1.5 degrees around 273.15: 280 drops to
	// 277 for one unit, 270 takes one back, and both edges do nothing. The pressure rows sit at
	// 273.15 to keep heat out: 3.0 gives up 1 for 7 units, and -3.0 gains 1 for 2 units.
	const Case cases[] = {
		{280.0f, 0.0f, 0, 1, 277.0f, 0.0f},     {274.65f, 0.0f, 0, 0, 274.65f, 0.0f},
		{271.65f, 0.0f, 5, 5, 271.65f, 0.0f},   {270.0f, 0.0f, 5, 4, 273.0f, 0.0f},
		{273.15f, 3.0f, 0, 7, 273.15f, 2.0f},   {273.15f, -3.0f, 10, 8, 273.15f, -2.0f},
		{273.15f, -3.0f, 1, 0, 273.15f, -2.0f}, // the store never goes below 0
	};
	for (const Case& c : cases)
	{
		sim->Clear();
		int vibr = PlaceWith(PT_VIBR, 100, 100, c.temp);
		sim->particles[vibr].tmp = c.tmp;
		PressureAt(100, 100) = c.pressure;
		EXPECT_EQ(CallUpdate(sim, vibr), 0);
		EXPECT_EQ(sim->particles[vibr].tmp, c.tmpAfter) << c.temp << " " << c.pressure;
		EXPECT_FLOAT_EQ(sim->particles[vibr].temp, c.tempAfter);
		EXPECT_FLOAT_EQ(PressureAt(100, 100), c.pressureAfter);
		EXPECT_EQ(sim->particles[vibr].life, 0);
	}

	sim->Clear();
	int full = PlaceWith(PT_VIBR, 100, 100, 280.0f);
	sim->particles[full].tmp = 1000;
	CallUpdate(sim, full);
	EXPECT_EQ(sim->particles[full].life, 750) << "1001 starts the countdown";
}

TEST_F(Explosives, VibraniumSwallowsEnergyParticles)
{
	// At 273.15 neither heat nor pressure adds to the store, so the 20 can come only from the
	// photon.
	int vibr = PlaceWith(PT_VIBR, 100, 100, 273.15f);
	int photon = Place(PT_PHOT, 101, 100);
	CallUpdate(sim, vibr);
	EXPECT_EQ(sim->particles[photon].type, 0);
	EXPECT_EQ(sim->particles[vibr].tmp, 20);
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
}

TEST_F(Explosives, DischargingVibraniumReleasesHeatThenSparks)
{
	int vibr = PlaceWith(PT_VIBR, 100, 100, 273.15f);
	sim->particles[vibr].life = 400;
	sim->particles[vibr].tmp = 100;
	int metal = PlaceWith(PT_METL, 101, 100, 300.0f);
	sim->rng.Script({25}); // 25 % 7 - 3 = 1, (25 >> 3) % 7 - 3 = 0
	CallUpdate(sim, vibr);
	// The store is paid out at the rate it was filled, 3 degrees a unit: 100 units add 300 degrees
	// and leave the store empty.
	EXPECT_FLOAT_EQ(sim->particles[metal].temp, 600.0f);
	EXPECT_EQ(sim->particles[vibr].tmp, 0);
	EXPECT_EQ(sim->particles[metal].type, PT_METL) << "no sparks before 300";

	sim->particles[vibr].life = 250;
	sim->rng.Script({2, 1, 0}); // a spark at (+1, 0); the heat goes to an empty pixel
	CallUpdate(sim, vibr);
	EXPECT_EQ(sim->particles[metal].type, PT_SPRK);
	EXPECT_EQ(sim->particles[metal].ctype, PT_METL);
	EXPECT_EQ(sim->particles[metal].life, 4);
}

TEST_F(Explosives, VibraniumExplodesIntoExoticMatterAndRadiation)
{
	int vibr = PlaceWith(PT_VIBR, 100, 100, 273.15f);
	sim->particles[vibr].life = 1;
	// The draw is split into two-bit fields, each less 1 as an offset. Bits 4 to 7 put the
	// electron at (0, 0), bits 8 to 11 the photon at (+1, 0), and bits 12 and 13 the BREC one
	// column to the right. Its row comes from the last draw in the script.
	const int r = (1 << 4) | (1 << 6) | (2 << 8) | (1 << 10) | (2 << 12);
	// Spark and heat tries on empty pixels, then the explosion: its layout, the EXOT's charge,
	// the electron's and the photon's start angles, the BREC's row.
	sim->rng.Script({1, 1, 0, r, 123, 0, 0, 1});
	EXPECT_EQ(CallUpdate(sim, vibr), 1);
	EXPECT_EQ(sim->rng.ScriptedRemaining(), 0u);
	const Particle& exot = sim->particles[vibr];
	EXPECT_EQ(exot.type, PT_EXOT);
	EXPECT_EQ(exot.tmp2, 123);
	EXPECT_EQ(exot.temp, 9000.0f);
	// Energy particles have a map of their own. That lets the electron share its pixel with the
	// EXOT and the photon share one with the BREC, so both maps must be looked at.
	int electron = sim->photonMap[100][100];
	ASSERT_EQ(MapType(electron), PT_ELEC);
	EXPECT_EQ(sim->particles[MapIndex(electron)].temp, 7000.0f);
	int photon = sim->photonMap[100][101];
	ASSERT_EQ(MapType(photon), PT_PHOT);
	EXPECT_EQ(sim->particles[MapIndex(photon)].temp, 7000.0f);
	ASSERT_EQ(TypeAt(101, 100), PT_BREC);
	EXPECT_EQ(At(101, 100)->temp, 7000.0f);
	EXPECT_FLOAT_EQ(PressureAt(100, 100), 50.0f);
	EXPECT_TRUE(CheckSimulationInvariants(*sim, {.counts = false}));
}

TEST_F(Explosives, VibraniumSharesItsStoreAndAnarchyMakesItBlue)
{
	struct Case
	{
		int mine, theirs;
		int mineAfter, theirsAfter;
	};
	// Half the difference flows to the poorer neighbour: 10 and 4 both become 7. A difference of 1
	// still moves one whole unit, so 5 and 4 swap. The particle being updated does not take from a
	// richer one, so 4 and 10 stay as they are.
	for (Case c : {Case{10, 4, 7, 7}, Case{5, 4, 4, 5}, Case{4, 10, 4, 10}})
	{
		sim->Clear();
		int a = PlaceWith(PT_VIBR, 100, 100, 273.15f);
		int b = PlaceWith(PT_VIBR, 101, 100, 273.15f);
		sim->particles[a].tmp = c.mine;
		sim->particles[b].tmp = c.theirs;
		sim->rng.Script({25}); // the first try lands on the neighbour
		CallUpdate(sim, a);
		EXPECT_EQ(sim->particles[a].tmp, c.mineAfter) << c.mine << " " << c.theirs;
		EXPECT_EQ(sim->particles[b].tmp, c.theirsAfter);
	}

	sim->Clear();
	int vibr = PlaceWith(PT_VIBR, 100, 100, 273.15f);
	Place(PT_ANAR, 101, 100);
	CallUpdate(sim, vibr);
	EXPECT_EQ(sim->particles[vibr].type, PT_BVBR);
	EXPECT_FLOAT_EQ(PressureAt(100, 100), -1.0f);
}

TEST_F(Explosives, HeldVibraniumWaitsForTheVacuumToLetGo)
{
	int held = PlaceWith(PT_BVBR, 100, 100, 273.15f);
	// A ctype of 1 marks the particle as held. A pressure of -3 keeps it so, and at -2 it turns
	// back and the mark is cleared.
	sim->particles[held].ctype = 1;
	PressureAt(100, 100) = -3.0f;
	CallUpdate(sim, held);
	EXPECT_EQ(sim->particles[held].type, PT_BVBR);
	EXPECT_EQ(sim->particles[held].ctype, 1);
	PressureAt(100, 100) = -2.0f;
	CallUpdate(sim, held);
	EXPECT_EQ(sim->particles[held].type, PT_VIBR);
	EXPECT_EQ(sim->particles[held].ctype, 0);
}

TEST_F(Explosives, VibraniumGlowsWithItsCharge)
{
	int vibr = PlaceWith(PT_VIBR, 100, 100, 273.15f);
	const int colour = sim->elements[PT_VIBR].Colour;
	sim->particles[vibr].tmp = 500;
	GraphicsOutcome charging = CallGraphics(renderer, sim->particles[vibr]);
	// A store of 500 adds 100 to the red of the element colour, and the glow is half as strong as
	// the body.
	EXPECT_EQ(charging.colourR, ((colour >> 16) & 0xFF) + 100);
	EXPECT_EQ(charging.glowA, 30);
	EXPECT_EQ(charging.glowR, charging.colourR / 2);
	EXPECT_EQ(charging.pixelMode, int(PMODE_FLAT | FIRE_BLEND));

	sim->particles[vibr].life = 750;
	GraphicsOutcome counting = CallGraphics(renderer, sim->particles[vibr]);
	// The red pulses with a sine once the countdown runs. At life 750 the phase is 1, which gives
	// 168 after truncation.
	EXPECT_EQ(counting.colourR, int(std::sin(1.0) * 200.0));
	EXPECT_EQ(counting.colourG, 255);
	EXPECT_EQ(counting.glowA, 90);
	EXPECT_EQ(counting.pixelMode, int(FIRE_BLEND));
}

// [SECTION] EXOT

TEST_F(Explosives, ColdExoticMatterFreezesInPlace)
{
	int exot = PlaceWith(PT_EXOT, 100, 100, 200.0f);
	sim->particles[exot].vx = 1.0f;
	CallUpdate(sim, exot);
	EXPECT_EQ(sim->particles[exot].vx, 0.0f);
	// The default tmp is 244, so two steps down give 242.
	EXPECT_EQ(sim->particles[exot].tmp, 242) << "one a frame, one more when cold";
	EXPECT_EQ(sim->particles[exot].tmp2, 1);
	EXPECT_FLOAT_EQ(PressureAt(100, 100), -0.01f);
}

TEST_F(Explosives, ChargedExoticMatterTurnsIntoWarp)
{
	struct Case
	{
		int life, tmp2;
		float pressure, temp;
		int becomes;
		int tmp2After;
	};
	// A charge of 7000 is lifted to 10000 and turns the particle into WARP, unless its life marks
	// it as excited. The last two rows take the other way, by heat together with pressure: 201 is
	// enough and 199 is not, and there the charge merely fades by one.
	const Case cases[] = {
		{1000, 7000, 0.0f, 300.0f, PT_WARP, 10000},
		{1500, 7000, 0.0f, 300.0f, PT_EXOT, 10000}, // excited matter holds its charge
		{1500, 300, 201.0f, 9500.0f, PT_WARP, 6000},
		{1000, 300, 199.0f, 9500.0f, PT_EXOT, 299},
	};
	for (const Case& c : cases)
	{
		sim->Clear();
		int exot = PlaceWith(PT_EXOT, 100, 100, c.temp);
		sim->particles[exot].life = c.life;
		sim->particles[exot].tmp2 = c.tmp2;
		PressureAt(100, 100) = c.pressure;
		EXPECT_EQ(CallUpdate(sim, exot), 0);
		EXPECT_EQ(sim->particles[exot].type, c.becomes) << c.life << " " << c.tmp2;
		EXPECT_EQ(sim->particles[exot].tmp2, c.tmp2After);
	}
}

TEST_F(Explosives, ExoticMatterMakesVibraniumOfMoltenTitaniumAndCopiesWhenExcited)
{
	int exot = Place(PT_EXOT, 100, 100);
	int lava = Place(PT_LAVA, 101, 100);
	sim->particles[lava].ctype = PT_TTAN;
	sim->rng.Script({0});
	// The exotic matter is used up by the change, so its slot is freed and 1 is returned. The lava
	// stays lava; only what it will solidify into changes.
	EXPECT_EQ(CallUpdate(sim, exot), 1);
	EXPECT_EQ(sim->particles[exot].type, 0);
	EXPECT_EQ(sim->particles[lava].ctype, PT_VIBR);

	// The values sit on both sides of the limit: only above 245 does excited matter take on the
	// type of its neighbour.
	for (int tmp : {246, 245})
	{
		sim->Clear();
		exot = Place(PT_EXOT, 100, 100);
		sim->particles[exot].life = 1500;
		sim->particles[exot].tmp = tmp;
		Place(PT_DUST, 101, 100);
		CallUpdate(sim, exot);
		EXPECT_EQ(sim->particles[exot].type, tmp > 245 ? PT_DUST : PT_EXOT) << tmp;
	}
}

TEST_F(Explosives, ExoticMatterSharesItsCharge)
{
	int a = Place(PT_EXOT, 100, 100);
	int b = Place(PT_EXOT, 101, 100);
	sim->particles[a].tmp2 = 500;
	sim->particles[b].tmp2 = 100;
	// The offsets are drawn from 0 to 4 less 2, so this is the neighbour at (+1, 0). The charge
	// has already faded to 499 by then; half the difference of 399 is 199 in whole numbers.
	sim->rng.Script({3, 2});
	CallUpdate(sim, a);
	EXPECT_EQ(sim->particles[a].tmp2, 499 - 199);
	EXPECT_EQ(sim->particles[b].tmp2, 100 + 199);
}

TEST_F(Explosives, DrawingExoticMatterDrawsFromTheSimulationsRandomNumbers)
{
	int exot = Place(PT_EXOT, 100, 100);
	sim->particles[exot].tmp2 = 500;
	// A draw of 0 gives the flare and 600 the plain glow, whose strength is tmp / 6, so 244 gives
	// 40.
	sim->rng.Script({0});
	GraphicsOutcome flare = CallGraphics(renderer, sim->particles[exot]);
	EXPECT_EQ(sim->rng.ScriptedRemaining(), 0u);
	EXPECT_EQ(flare.glowA, 100);
	EXPECT_EQ(flare.glowR, 0);
	EXPECT_EQ(flare.pixelMode, int(PMODE_FLAT | PMODE_FLARE));

	sim->rng.Script({600});
	GraphicsOutcome plain = CallGraphics(renderer, sim->particles[exot]);
	EXPECT_EQ(sim->rng.ScriptedRemaining(), 0u);
	EXPECT_EQ(plain.colourA, 244 / 6);
	EXPECT_EQ(plain.glowA, 244 / 6);
	EXPECT_EQ(plain.glowR, plain.colourR);
	EXPECT_EQ(plain.pixelMode, int(PMODE_FLAT | FIRE_ADD | PMODE_BLUR));

	sim->particles[exot].life = 1500;
	int before = int(sim->rng.ScriptedRemaining());
	GraphicsOutcome excited = CallGraphics(renderer, sim->particles[exot]);
	EXPECT_EQ(int(sim->rng.ScriptedRemaining()), before);
	EXPECT_EQ(excited.colourR, excited.colourB);
}

// [SECTION] Explosives without callbacks

TEST_F(Explosives, PowderAndLiquidExplosivesWorkThroughTheirData)
{
	struct Case
	{
		int element;
		int flammable;
		bool burstsUnderPressure; // Explosive bit 2
	};
	// These elements have no update of their own, so the numbers in the element table are all that
	// makes them explosive. The last frame test below shows the effect of the pressure bit.
	for (Case c : {Case{PT_GUNP, 600, false}, Case{PT_NITR, 1000, true}, Case{PT_PLEX, 1000, true}})
	{
		const Element& element = sim->elements[c.element];
		EXPECT_EQ(element.Update, nullptr) << c.element;
		EXPECT_EQ(element.Graphics, &Element::DefaultGraphics);
		EXPECT_EQ(element.Flammable, c.flammable);
		EXPECT_NE(element.Explosive, 0) << "catches fire beside a flame even with no free neighbour";
		EXPECT_EQ((element.Explosive & 2) != 0, c.burstsUnderPressure);
		EXPECT_EQ(element.HighTemperatureTransition, PT_FIRE);
	}
}

// [SECTION] Whole frames

TEST_F(Explosives, BangChargeTouchedByOneSparkGoesOffAsAWhole)
{
	for (int x = 100; x < 110; ++x)
		for (int y = 100; y < 110; ++y)
			Place(PT_BANG, x, y);
	// The spark touches a single particle in the left column, so the rest of the block can only go
	// off by the mark being handed on.
	PlaceSpark(PT_METL, 99, 104);
	// Mode 1 switches the pull off, so nothing falls out of place between frames.
	sim->gravityMode = 1;
	auto charge = [&] {
		int count = 0;
		for (int i = 0; i <= sim->lastActiveParticle; ++i)
			count += sim->particles[i].type == PT_BANG;
		return count;
	};
	int frames = 0;
	// The limit of 10 makes a charge that never goes off fail the test instead of hanging it.
	while (charge() > 0 && frames < 10)
	{
		sim->StepFrame();
		frames++;
	}
	EXPECT_EQ(charge(), 0);
	EXPECT_EQ(frames, 4) << "lit; marked and fused; the later half goes off, then the rest";
	// Cell 26 covers pixels 104 to 107, inside the block.
	EXPECT_GT(sim->airPressure[26][26], 0.0f);
	// Re-created slots leave the element counts to the next frame's recount.
	EXPECT_TRUE(CheckSimulationInvariants(*sim, {.counts = false}));
}

TEST_F(Explosives, VibraniumChargesByTheFrame)
{
	int vibr = PlaceWith(PT_VIBR, 200, 200, 300.0f);
	for (int frame = 0; frame < 5; ++frame)
		sim->StepFrame();
	// One unit and 3 degrees a frame, for five frames. It ends at 285, still above the point where
	// charging stops, so no frame is wasted.
	EXPECT_EQ(sim->particles[vibr].tmp, 5);
	EXPECT_FLOAT_EQ(sim->particles[vibr].temp, 285.0f);
}

TEST_F(Explosives, VibraniumCountdownHeatsSparksAndBursts)
{
	// The metal fills offsets -3 to +3, the full range of the heat draw, so unscripted draws land
	// on metal or on the vibranium itself.
	for (int x = 197; x <= 203; ++x)
		for (int y = 197; y <= 203; ++y)
			if (x != 200 || y != 200)
				PlaceWith(PT_METL, x, y, 300.0f);
	int vibr = PlaceWith(PT_VIBR, 200, 200, 273.15f);
	sim->particles[vibr].tmp = 100;
	// A life of 12 is already in the sparking part of the countdown, so heat, sparks and burst fit
	// into a dozen frames.
	sim->particles[vibr].life = 12;
	sim->gravityMode = 1;
	float hottest = 0.0f;
	bool sparked = false;
	for (int frame = 0; frame < 12 && sim->particles[vibr].type == PT_VIBR; ++frame)
	{
		sim->StepFrame();
		for (int i = 0; i <= sim->lastActiveParticle; ++i)
		{
			const Particle& part = sim->particles[i];
			if (part.type == PT_METL)
				hottest = std::max(hottest, part.temp);
			sparked |= part.type == PT_SPRK;
		}
	}
	EXPECT_GT(hottest, 320.0f) << "the store of 100 went into the metal";
	EXPECT_TRUE(sparked);
	EXPECT_EQ(sim->particles[vibr].type, PT_EXOT);
	// The electron and photon of the burst land in the metal, which conducts again once its
	// sparks have ended, and are spent in the same frame; the burst shows in its pressure.
	EXPECT_GE(sim->airPressure[200 / CELL][200 / CELL], 50.0f);
	EXPECT_TRUE(CheckSimulationInvariants(*sim, {.counts = false}));
}

TEST_F(Explosives, NitroAndPlasticExplosiveBurstUnderPressureGunpowderDoesNot)
{
	// Cells 20 to 29 cover pixels 80 to 119. The wide patch keeps the pressure around the three
	// particles from being smoothed away at once, and their spacing of 4 pixels is beyond the
	// two-pixel reach of a flame, so gunpowder is not lit by the others.
	for (int cx = 20; cx < 30; ++cx)
		for (int cy = 20; cy < 30; ++cy)
			sim->airPressure[cy][cx] = 3.0f;
	int nitro = Place(PT_NITR, 96, 100);
	int plastic = Place(PT_PLEX, 100, 100);
	int gunpowder = Place(PT_GUNP, 104, 100);
	sim->gravityMode = 1;
	sim->StepFrame();
	EXPECT_EQ(sim->particles[nitro].type, PT_FIRE);
	EXPECT_EQ(sim->particles[plastic].type, PT_FIRE);
	EXPECT_EQ(sim->particles[gunpowder].type, PT_GUNP);
}

} // namespace
