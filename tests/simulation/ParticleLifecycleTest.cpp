/*
 * The life of a particle is followed from creation through type changes, sparks and brush settings
 * to its removal. Place or CreateParticle returns a slot number or -1, and the tests then read the
 * particle, its entry in the particle or photon map, the element counts and the head of the free
 * list, which must agree with one another. Many of them end in CheckSimulationInvariants for that
 * reason. Slot numbers are predictable because a cleared world hands them out from 0 and a freed
 * slot is the next to be reused.
 */
#include "SimulationFixture.h"

#include "simulation/SimTools.h"

#include <cmath>
#include <memory>
#include <string>

namespace {

class Lifecycle : public SimulationTest
{
};

// [SECTION] Construction and clearing

TEST_F(Lifecycle, ConstructionFillsTheTablesAndStartsEmpty)
{
	EXPECT_STREQ(sim->elements[PT_NONE].Identifier, "DEFAULT_PT_NONE");
	EXPECT_STREQ(sim->elements[PT_ERAY].Identifier, "DEFAULT_PT_ERAY");
	// Element numbers from 171 upwards are unassigned, yet their table rows are filled in, so that
	// looking one up finds a named, disabled entry.
	for (int t = 171; t < PT_NUM; ++t)
	{
		EXPECT_STREQ(sim->elements[t].Identifier, "DEFAULT_INVALID") << t;
		EXPECT_FALSE(sim->elements[t].Enabled) << t;
	}
	// The size is asserted first because the next line reads an element of the vector.
	ASSERT_EQ(sim->tools.size(), 6u);
	EXPECT_EQ(sim->tools[0]->Identifier, "DEFAULT_TOOL_HEAT");
	EXPECT_EQ(sim->neighbourDx[0], -1);
	EXPECT_EQ(sim->neighbourDy[3], 0);
	EXPECT_FLOAT_EQ(sim->airHeat[50][50], 295.15f);
	EXPECT_EQ(sim->firstFreeParticle, 0);
	// The steps of 37 and 41 sample the grid instead of reading every pixel.
	for (int y = 0; y < YRES; y += 37)
		for (int x = 0; x < XRES; x += 41)
			EXPECT_EQ(sim->golGrid[y][x], 0);
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
}

TEST(SimulationConstruction, DefaultsAndAFlagOfItsOwn)
{
	// Two worlds exist at the same time, which is what shows that ppipChanged belongs to each of
	// them and is not shared.
	auto first = std::make_unique<Simulation>();
	auto second = std::make_unique<Simulation>();
	EXPECT_EQ(first->paused, 0);
	EXPECT_EQ(first->legacyHeat, 0);
	EXPECT_EQ(first->ambientHeat, 0);
	EXPECT_EQ(first->gravityMode, 0);
	EXPECT_EQ(first->edgeMode, 0);
	EXPECT_EQ(first->particleCount, 0);
	EXPECT_FALSE(first->gravityWallChanged);
	EXPECT_FALSE(first->player.spawned);
	EXPECT_EQ(first->player.command, 0);
	// The PPIP trigger of one world is not seen by another (the save renderer's).
	EXPECT_EQ(first->ppipChanged, 0);
	first->ppipChanged = 1;
	EXPECT_EQ(second->ppipChanged, 0);
}

TEST_F(Lifecycle, AfterClearCreationHandsOutSlotsInOrder)
{
	for (int k = 0; k < 5; ++k)
	{
		// The returned slot equals the loop counter, and lastActiveParticle follows it. After
		// Clear the count starts from slot 0 again although five slots had been used.
		EXPECT_EQ(Place(PT_DUST, 10 + k, 10), k);
		EXPECT_EQ(sim->lastActiveParticle, k);
	}
	sim->CreateWallBox(40, 40, 50, 50, WL_WALL);
	sim->signs.emplace_back("hello", 5, 5, Sign::Left);
	sim->Clear();
	EXPECT_TRUE(sim->signs.empty());
	EXPECT_EQ(sim->wallMap[10][10], 0);
	EXPECT_EQ(Place(PT_WATR, 100, 100), 0);
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
}

TEST_F(Lifecycle, ClearAreaClearsOneCellAndOneParticlePerPixel)
{
	sim->CreateWallBox(0, 0, 7, 3, WL_WALL); // cells (0, 0) and (1, 0)
	for (int y = 0; y < 4; ++y)
		for (int x = 0; x < 4; ++x)
			Place(PT_DUST, x, y);
	Place(PT_DUST, 4, 0);
	int photon = Place(PT_PHOT, 2, 2);
	// A charge is planted in the cell so that its removal can be told from a map that was empty
	// all along.
	sim->electricityMap[0][0] = 5;

	// The extents are inclusive: 3 means columns 0 to 3. Of the 18 particles 16 go, one per pixel,
	// which leaves the DUST under the photon and the one at (4, 0).
	sim->ClearArea(0, 0, 3, 3);
	EXPECT_EQ(sim->wallMap[0][0], 0);
	EXPECT_EQ(sim->electricityMap[0][0], 0);
	EXPECT_EQ(sim->wallMap[0][1], WL_WALL);
	EXPECT_EQ(sim->particles[photon].type, 0);
	EXPECT_EQ(TypeAt(2, 2), PT_DUST) << "the photon goes first; the DUST under it stays";
	EXPECT_EQ(TypeAt(1, 1), 0);
	EXPECT_EQ(TypeAt(4, 0), PT_DUST);
	EXPECT_EQ(LiveCount(), 2);
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
}

TEST_F(Lifecycle, ClearAreaRemovesSignsWithTextAndNotesGravityWalls)
{
	sim->CreateWallBox(20, 20, 20, 20, WL_GRAV);
	// Building the gravity wall raises this flag, so it is lowered before the call under test.
	sim->gravityWallChanged = false;
	sim->signs.emplace_back("corner", 10, 10, Sign::Left);
	sim->signs.emplace_back("", 12, 12, Sign::Left);
	sim->signs.emplace_back("outside", 40, 40, Sign::Left);
	// The area covers pixels 10 to 20 and so reaches the wall, whose pixel 20 belongs to cell 5.
	// The sign without text lies inside the area and stays.
	sim->ClearArea(10, 10, 10, 10);
	ASSERT_EQ(sim->signs.size(), 2u);
	EXPECT_EQ(sim->signs[0].text, "");
	EXPECT_EQ(sim->signs[1].text, "outside");
	EXPECT_TRUE(sim->gravityWallChanged);
}

TEST_F(Lifecycle, ClearAreaOutsideTheGridIsCut)
{
	Place(PT_DUST, 610, 382);
	// The first area runs past the right and bottom edges and is cut there, still taking the DUST.
	// The second lies wholly outside and must change nothing.
	sim->ClearArea(600, 380, 100, 100);
	sim->ClearArea(-50, -50, 10, 10);
	EXPECT_EQ(LiveCount(), 0);
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
}

// [SECTION] Sparks

struct SparkCase
{
	const char* name;
	int conductor; // 0 for an empty pixel
	float temp;
	// Charge the conductor still holds before the spark; any value other than 0 here makes it
	// refuse.
	int life;
	int legacyHeat;
	int expectedType; // of the pixel afterwards
	float expectedTemp;
	// Tells whether the call should return the conductor's own slot; otherwise it returns -1.
	bool created;
};

TEST_F(Lifecycle, SparkingConductors)
{
	// A spark replaces the conductor in place and keeps its former type in ctype. The case at 665
	// K stays unwarmed although it is below 673 K, because 665 + 10 = 675 would pass the limit.
	const SparkCase cases[] = {
		{"metal warms by 10 K", PT_METL, 300.0f, 0, 0, PT_SPRK, 310.0f, true},
		{"no warming at 673 K or more", PT_METL, 665.0f, 0, 0, PT_SPRK, 665.0f, true},
		{"no warming without heat simulation", PT_METL, 300.0f, 0, 1, PT_SPRK, 300.0f, true},
		{"PSCN warms", PT_PSCN, 300.0f, 0, 0, PT_SPRK, 310.0f, true},
		{"TESC conducts but does not warm", PT_TESC, 300.0f, 0, 0, PT_SPRK, 300.0f, true},
		{"a charged conductor is refused", PT_METL, 300.0f, 3, 0, PT_METL, 300.0f, false},
		{"a non-conductor is refused", PT_DUST, 300.0f, 0, 0, PT_DUST, 300.0f, false},
		{"an empty pixel is refused", 0, 0, 0, 0, 0, 0, false},
	};
	for (const SparkCase& c : cases)
	{
		SCOPED_TRACE(c.name);
		sim->Clear();
		sim->legacyHeat = c.legacyHeat;
		int j = -1;
		if (c.conductor)
		{
			j = Place(c.conductor, 50, 50);
			sim->particles[j].temp = c.temp;
			sim->particles[j].life = c.life;
		}
		// This is read after the conductor is placed, so that any change seen later comes from the
		// spark alone.
		int free = sim->firstFreeParticle;
		int result = sim->CreateParticle(CREATE_BY_BRUSH, 50, 50, PT_SPRK);
		EXPECT_EQ(result, c.created ? j : -1);
		EXPECT_EQ(sim->firstFreeParticle, free) << "a spark never takes a slot";
		EXPECT_EQ(TypeAt(50, 50), c.expectedType);
		// The map stores the type beside the slot, so it has to change together with the particle.
		EXPECT_EQ(MapType(sim->particleMap[50][50]), c.expectedType);
		if (c.conductor)
		{
			EXPECT_FLOAT_EQ(sim->particles[j].temp, c.expectedTemp);
		}
		if (c.created)
		{
			EXPECT_EQ(sim->particles[j].ctype, c.conductor);
			EXPECT_EQ(sim->particles[j].life, 4);
		}
		EXPECT_TRUE(CheckSimulationInvariants(*sim, {.counts = false}));
	}
	sim->legacyHeat = 0;
}

TEST_F(Lifecycle, SparkingWireOnlyMarksIt)
{
	int wire = Place(PT_WIRE, 30, 30);
	// The result is -1 although the call has an effect: WIRE keeps its type and records the spark
	// as ctype 1.
	EXPECT_EQ(sim->CreateParticle(CREATE_BY_BRUSH, 30, 30, PT_SPRK), -1);
	EXPECT_EQ(sim->particles[wire].type, PT_WIRE);
	EXPECT_EQ(sim->particles[wire].ctype, 1);
}

TEST_F(Lifecycle, BrushSparkOnInstSparksTheWholeBody)
{
	for (int x = 20; x <= 40; ++x)
		Place(PT_INST, x, 60);
	int first = MapIndex(sim->particleMap[60][20]);
	// One spark at the left end spreads through all 21 touching INST particles, and the result is
	// the slot of the one that was hit.
	EXPECT_EQ(sim->CreateParticle(CREATE_BY_BRUSH, 20, 60, PT_SPRK), first);
	for (int x = 20; x <= 40; ++x)
	{
		EXPECT_EQ(TypeAt(x, 60), PT_SPRK) << x;
		EXPECT_EQ(At(x, 60)->ctype, PT_INST);
	}
	EXPECT_TRUE(CheckSimulationInvariants(*sim, {.counts = false}));
}

// [SECTION] The brush configures occupants

struct ConfigureCase
{
	const char* name;
	int occupant;
	// Holds an element number in the low 8 bits and may carry a variant above them, such as the
	// kind of LIFE.
	int painted;
	int expectedCtype;
	int expectedTmp;
	int expectedTmp2;
};

TEST_F(Lifecycle, BrushConfiguresClonesDetectorsAndRaysInsteadOfCreating)
{
	// The shift binds tighter than the bitwise or, so this is PT_LIFE with 5 in the bits from 8
	// upwards.
	const int life5 = PT_LIFE | 5 << 8;
	// The kind of LIFE lands in tmp for clones and detectors but in tmp2 for a ray. A detector
	// starts with tmp2 at 2, which is why its rows expect 2 even when the painted type is refused.
	const ConfigureCase cases[] = {
		{"water onto a clone", PT_CLNE, PT_WATR, PT_WATR, 0, 0},
		{"PSCN onto PCLN is refused", PT_PCLN, PT_PSCN, 0, 0, 0},
		{"a solid onto STOR is refused", PT_STOR, PT_METL, 0, 0, 0},
		{"a liquid onto STOR", PT_STOR, PT_WATR, PT_WATR, 0, 0},
		{"a clone onto a clone is refused", PT_CLNE, PT_BCLN, 0, 0, 0},
		{"LIFE kind onto a clone", PT_CLNE, life5, PT_LIFE, 5, 0},
		{"LIFE is a solid: STOR refuses it", PT_STOR, life5, 0, 0, 0},
		{"LIFE kind onto a detector", PT_DTEC, life5, PT_LIFE, 5, 2},
		{"LIFE kind onto a ray", PT_CRAY, life5, PT_LIFE, 0, 5},
		{"DTEC onto DTEC is refused", PT_DTEC, PT_DTEC, 0, 0, 2},
		{"anything onto another occupant", PT_DUST, PT_WATR, 0, 0, 0},
	};
	for (const ConfigureCase& c : cases)
	{
		SCOPED_TRACE(c.name);
		sim->Clear();
		int j = Place(c.occupant, 70, 70);
		int free = sim->firstFreeParticle;
		// The result is -1 whether the occupant took the setting or refused it, so only its fields
		// tell the two apart.
		EXPECT_EQ(sim->CreateParticle(CREATE_BY_BRUSH, 70, 70, c.painted), -1);
		EXPECT_EQ(sim->firstFreeParticle, free);
		EXPECT_EQ(sim->particles[j].type, c.occupant);
		EXPECT_EQ(sim->particles[j].ctype, c.expectedCtype);
		EXPECT_EQ(sim->particles[j].tmp, c.expectedTmp);
		EXPECT_EQ(sim->particles[j].tmp2, c.expectedTmp2);
		EXPECT_EQ(LiveCount(), 1);
	}
}

TEST_F(Lifecycle, BrushRefusesEnergyOverEnergy)
{
	Place(PT_PHOT, 80, 80);
	EXPECT_EQ(sim->CreateParticle(CREATE_BY_BRUSH, 80, 80, PT_PHOT), -1);
	// Slot 0 is a valid result, so success is tested as 0 or more.
	EXPECT_GE(sim->CreateParticle(CREATE_BY_BRUSH, 80, 80, PT_DUST), 0) << "matter may go under a photon";
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
}

// [SECTION] Creation modes and refusals

TEST_F(Lifecycle, WhereMovableFollowsTheMoveTable)
{
	Place(PT_WATR, 90, 90);
	// DUST could trade places with WATR, but a new particle has no place to trade. A photon may
	// share the pixel, so it is accepted.
	EXPECT_EQ(sim->CreateParticle(CREATE_WHERE_MOVABLE, 90, 90, PT_DUST), -1) << "a swap is not enough";
	EXPECT_GE(sim->CreateParticle(CREATE_WHERE_MOVABLE, 90, 90, PT_PHOT), 0) << "a pass is";
	sim->CreateWallBox(100, 100, 100, 100, WL_WALL);
	EXPECT_EQ(sim->CreateParticle(CREATE_WHERE_MOVABLE, 100, 100, PT_DUST), -1);
	// The same walled pixel accepts DUST in this mode, which does not ask the walls.
	EXPECT_GE(sim->CreateParticle(CREATE_ANYWHERE, 100, 100, PT_DUST), 0);
	sim->CreateWallBox(108, 100, 108, 100, WL_ALLOWLIQUID);
	EXPECT_GE(sim->CreateParticle(CREATE_WHERE_MOVABLE, 108, 100, PT_WATR), 0);
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
}

TEST_F(Lifecycle, RefusesOutsideTheGridElementZeroAndDisabledElements)
{
	EXPECT_EQ(sim->CreateParticle(CREATE_ANYWHERE, -1, 5, PT_DUST), -1);
	EXPECT_EQ(sim->CreateParticle(CREATE_ANYWHERE, 5, YRES, PT_DUST), -1);
	EXPECT_EQ(sim->CreateParticle(CREATE_ANYWHERE, 5, 5, 0), -1);
	// Element 146 is disabled and 200 is an unassigned number; both are refused in the same way as
	// element 0.
	EXPECT_EQ(sim->CreateParticle(CREATE_ANYWHERE, 5, 5, 146), -1);
	EXPECT_EQ(sim->CreateParticle(CREATE_ANYWHERE, 5, 5, 200), -1);
	EXPECT_EQ(LiveCount(), 0);
}

TEST_F(Lifecycle, ReCreatingRefusesBadSlots)
{
	int a = Place(PT_DUST, 10, 10);
	Place(PT_DUST, 11, 10);
	sim->KillParticle(a);
	// A first argument of 0 or more names the slot to create in. The slot must be in range and
	// must not be on the free list, or it would be handed out a second time while in use.
	EXPECT_EQ(sim->CreateParticle(PARTICLE_CAPACITY, 20, 20, PT_WATR), -1);
	EXPECT_EQ(sim->CreateParticle(-4, 20, 20, PT_WATR), -1);
	EXPECT_EQ(sim->CreateParticle(a, 20, 20, PT_WATR), -1) << "slot a is on the free list";
	EXPECT_EQ(sim->CreateParticle(5000, 20, 20, PT_WATR), -1) << "slot 5000 is on the free list";
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
	// Handing slot a out now gives it to exactly one particle.
	int b = Place(PT_SAND, 30, 30);
	// The slot freed last is handed out first, so SAND gets the one DUST left.
	EXPECT_EQ(b, a);
	EXPECT_TRUE(CheckSimulationInvariants(*sim));

	// A slot freed by a direct `type = 0` is off the free list until the next map rebuild, so
	// it may be re-created.
	sim->particles[b].type = 0;
	sim->particleMap[30][30] = 0;
	sim->elementCount[PT_SAND]--;
	EXPECT_EQ(sim->CreateParticle(b, 40, 40, PT_WATR), b);
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
}

TEST_F(Lifecycle, ReCreatingAPlacedParticleMovesIt)
{
	int i = Place(PT_DUST, 10, 10);
	EXPECT_EQ(sim->CreateParticle(i, 20, 30, PT_WATR), i);
	// The old pixel has to be emptied as well, or the map would show the same slot in two places.
	EXPECT_EQ(TypeAt(10, 10), 0);
	EXPECT_EQ(TypeAt(20, 30), PT_WATR);
	// The DUST count still includes the replaced particle, which is why the check below leaves the
	// counts out.
	EXPECT_EQ(sim->elementCount[PT_DUST], 1) << "the recount corrects the old element";
	EXPECT_TRUE(CheckSimulationInvariants(*sim, {.counts = false}));
}

TEST_F(Lifecycle, FreeListAfterKillsAndReCreations)
{
	for (int k = 0; k < 6; ++k)
		Place(PT_DUST, 10 + k, 20);
	// After freeing 1 and then 3 the free list reads 3, 1, 6, and the next three creations take
	// the slots in just that order.
	sim->KillParticle(1);
	sim->KillParticle(3);
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
	EXPECT_EQ(Place(PT_WATR, 50, 50), 3) << "the last freed slot comes first";
	EXPECT_EQ(Place(PT_WATR, 51, 50), 1);
	EXPECT_EQ(Place(PT_WATR, 52, 50), 6);
	EXPECT_EQ(sim->lastActiveParticle, 6);
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
}

TEST_F(Lifecycle, KillingTwiceOrOutOfRangeChangesNothing)
{
	int a = Place(PT_DUST, 10, 10);
	Place(PT_DUST, 11, 10);
	sim->KillParticle(a);
	// Freeing a slot twice would put it on the list twice and later give it to two particles, so
	// the head must stay as it was.
	int head = sim->firstFreeParticle;
	sim->KillParticle(a);
	sim->KillParticle(-1);
	sim->KillParticle(PARTICLE_CAPACITY);
	sim->KillParticle(12345);
	EXPECT_EQ(sim->firstFreeParticle, head);
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
}

TEST_F(Lifecycle, FullArrayRefusesEveryCreation)
{
	// A head of -1 means that no slot is free. Setting it by hand avoids filling the whole array,
	// and Clear afterwards builds a usable list again.
	sim->firstFreeParticle = -1;
	EXPECT_EQ(sim->CreateParticle(CREATE_ANYWHERE, 10, 10, PT_DUST), -1);
	EXPECT_EQ(sim->CreateParticle(CREATE_BY_BRUSH, 10, 10, PT_DUST), -1);
	sim->Clear();
}

// [SECTION] Stick figures and spawn points

TEST_F(Lifecycle, OnePlayerFigureAndItsSpawnPoint)
{
	int figure = Place(PT_STKM, 100, 50);
	EXPECT_EQ(sim->particles[figure].life, 100);
	EXPECT_TRUE(sim->player.spawned);
	EXPECT_EQ(sim->player.emitElement, PT_DUST);
	EXPECT_EQ(TypeAt(100, 50), PT_SPAWN) << "the figure has no map entry; its spawn point has";
	// One foot starts 3 pixels to the left of the figure and 12 below it: 100 - 3 = 97 and 50 + 12
	// = 62.
	EXPECT_FLOAT_EQ(sim->player.legs[4], 97.0f);
	EXPECT_FLOAT_EQ(sim->player.legs[5], 62.0f);
	int free = sim->firstFreeParticle;
	EXPECT_EQ(sim->CreateParticle(CREATE_ANYWHERE, 120, 50, PT_STKM), -1);
	EXPECT_EQ(sim->firstFreeParticle, free) << "a refused figure takes no slot";
	EXPECT_TRUE(CheckSimulationInvariants(*sim));

	sim->KillParticle(figure);
	EXPECT_FALSE(sim->player.spawned);
	// The figure gets its old slot back, as that was the last one freed. The spawn point outlives
	// the figure, so no new one is made.
	EXPECT_EQ(sim->CreateParticle(CREATE_ANYWHERE, 120, 50, PT_STKM), figure);
	EXPECT_EQ(sim->elementCount[PT_SPAWN], 1) << "no second spawn point";
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
}

TEST_F(Lifecycle, SecondSpawnPointIsRefusedInEveryMode)
{
	Place(PT_SPAWN, 10, 10);
	// The limit of one is checked apart from the placement rules, so even the mode that ignores
	// walls and occupants refuses.
	for (int mode : {CREATE_WHERE_MOVABLE, CREATE_BY_BRUSH, CREATE_ANYWHERE})
		EXPECT_EQ(sim->CreateParticle(mode, 30, 30, PT_SPAWN), -1) << mode;
	Place(PT_SPAWN2, 12, 10);
	EXPECT_EQ(sim->CreateParticle(CREATE_ANYWHERE, 32, 30, PT_SPAWN2), -1);
}

TEST_F(Lifecycle, AtMostOneHundredFighters)
{
	for (int k = 0; k < MAX_FIGHTERS; ++k)
	{
		// Fighters stand 4 pixels apart in rows of 50, so number 50 starts the second row at (10,
		// 40) and no two share a pixel.
		int i = sim->CreateParticle(CREATE_ANYWHERE, 10 + k % 50 * 4, 20 + k / 50 * 20, PT_FIGH);
		ASSERT_GE(i, 0) << k;
		// tmp holds the number of the fighter's record, and the records are given out from 0
		// upwards.
		EXPECT_EQ(sim->particles[i].tmp, k);
	}
	EXPECT_EQ(sim->fighterCount, MAX_FIGHTERS);
	int free = sim->firstFreeParticle;
	EXPECT_EQ(sim->CreateParticle(CREATE_ANYWHERE, 300, 300, PT_FIGH), -1);
	EXPECT_EQ(sim->firstFreeParticle, free);
	EXPECT_TRUE(CheckSimulationInvariants(*sim));

	// Freeing record 7 lets the next fighter take exactly that record.
	int seventh = -1;
	for (int i = 0; i <= sim->lastActiveParticle; ++i)
		if (sim->particles[i].type == PT_FIGH && sim->particles[i].tmp == 7)
			seventh = i;
	// With all the other records in use, record 7 is the one gap, so the new fighter must land in
	// it.
	sim->KillParticle(seventh);
	EXPECT_EQ(sim->fighterCount, MAX_FIGHTERS - 1);
	int again = sim->CreateParticle(CREATE_ANYWHERE, 300, 300, PT_FIGH);
	ASSERT_GE(again, 0);
	EXPECT_EQ(sim->particles[again].tmp, 7);
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
}

// [SECTION] Initial values

TEST_F(Lifecycle, InitialValuesWithScriptedDraws)
{
	sim->gravityMode = 1; // no gravity, so the bolt direction comes from the draws

	// Script fixes the next random draws in order, so the values below depend on how many draws a
	// creation makes and in what order. FIRE adds its draw to 120, giving 127.
	sim->rng.Script({7});
	int fire = Place(PT_FIRE, 10, 10);
	EXPECT_EQ(sim->particles[fire].life, 127);

	// Draw 0 gives a speed of 128 / 127, draw 90 is an angle in degrees that puts all of it into
	// vy, and draw 5 gives a life of 480 + 5 = 485.
	sim->rng.Script({0, 90, 5});
	int neut = Place(PT_NEUT, 11, 10);
	EXPECT_EQ(sim->particles[neut].life, 485);
	EXPECT_NEAR(sim->particles[neut].vx, 0.0f, 1e-4f);
	EXPECT_NEAR(sim->particles[neut].vy, 128 * 0.007874016f, 1e-4f);

	sim->rng.Script({2});
	int phot = Place(PT_PHOT, 12, 10);
	EXPECT_EQ(sim->particles[phot].ctype, 0x3FFFFFFF);
	EXPECT_EQ(sim->particles[phot].life, 680);
	EXPECT_NEAR(sim->particles[phot].vy, 3.0f, 1e-4f);

	// The second draw goes into the bits from 5 and the first into those from 7, above the flag in
	// bit 0: 1 + 96 + 12800 = 12897.
	sim->rng.Script({100, 3});
	int tron = Place(PT_TRON, 13, 10);
	EXPECT_EQ(sim->particles[tron].tmp, 1 + (3 << 5) + (100 << 7));
	EXPECT_EQ(sim->particles[tron].tmp2, 4);

	sim->rng.Script({0, 5});
	int bolt = Place(PT_LIGH, 14, 10);
	EXPECT_EQ(sim->particles[bolt].tmp, 345);
	EXPECT_EQ(sim->particles[bolt].tmp2, 4);
	EXPECT_EQ(sim->particles[bolt].life, 30);
	// The heat follows the life: 30 x 150 = 4500, the same ratio as 55 and 8250 for a bolt from a
	// wide stroke.
	EXPECT_FLOAT_EQ(sim->particles[bolt].temp, 4500.0f);
	sim->rng.Script({0, 5});
	// The brush makes a bolt with life 0 and the element's own temperature, but it uses up both
	// draws all the same.
	int brushed = sim->CreateParticle(CREATE_BY_BRUSH, 15, 10, PT_LIGH);
	EXPECT_EQ(sim->particles[brushed].life, 0);
	EXPECT_FLOAT_EQ(sim->particles[brushed].temp, sim->elements[PT_LIGH].Temperature);
	EXPECT_EQ(sim->rng.ScriptedRemaining(), 0u);

	int life = Place(PT_LIFE | 5 << 8, 16, 10);
	EXPECT_EQ(sim->particles[life].ctype, 5);
	// The row in golRules is one above the kind, so kind 5 reads row 6. A new cell starts at the
	// highest state, the number of states less 1.
	EXPECT_EQ(sim->particles[life].tmp, sim->golRules[6][GOL_STATES_COLUMN] - 1);

	int soap = Place(PT_SOAP, 17, 10);
	// SOAP keeps slot numbers in these two fields, and 0 would be a real slot, so -1 stands for no
	// link.
	EXPECT_EQ(sim->particles[soap].tmp, -1);
	EXPECT_EQ(sim->particles[soap].tmp2, -1);
	// The size of 500 given as the variant is capped at 300.
	int tesc = Place(PT_TESC | 500 << 8, 18, 10);
	EXPECT_EQ(sim->particles[tesc].tmp, 300);
	EXPECT_EQ(sim->particles[Place(PT_ICEI, 19, 10)].ctype, PT_WATR);
	EXPECT_EQ(sim->particles[Place(PT_BIZR, 20, 10)].ctype, 0x47FFFF);
	EXPECT_EQ(sim->particles[Place(PT_DTEC, 21, 10)].tmp2, 2);
	EXPECT_FLOAT_EQ(sim->particles[Place(PT_MORT, 22, 10)].vx, 2.0f);
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
}

TEST_F(Lifecycle, NewParticlesDoNotInheritTheSlot)
{
	int i = Place(PT_DUST, 10, 10);
	// The reference names the slot, not the particle, so after the kill it shows what the next
	// occupant of that slot holds.
	Particle& part = sim->particles[i];
	part.dcolour = 0xFF123456;
	part.flags = 0xFF;
	part.tmp = part.tmp2 = 9;
	part.aux1 = part.aux2 = 3;
	sim->KillParticle(i);
	ASSERT_EQ(Place(PT_WATR, 11, 10), i);
	EXPECT_EQ(part.dcolour, 0u);
	EXPECT_EQ(part.flags, 0u);
	EXPECT_EQ(part.tmp, 0);
	EXPECT_EQ(part.aux1, 0.0f);
	EXPECT_FLOAT_EQ(part.temp, sim->elements[PT_WATR].Temperature);
}

TEST_F(Lifecycle, GlassRemembersTheCellPressure)
{
	sim->airPressure[5][5] = 2.5f;
	int i = Place(PT_DUST, 20, 20);
	// A value is left in the slot before it is freed, so that GLAS can be seen to keep it. Pixels
	// 20 and 21 share cell 5, where the pressure was set.
	sim->particles[i].aux1 = 7;
	sim->KillParticle(i);
	ASSERT_EQ(Place(PT_GLAS, 21, 21), i);
	EXPECT_FLOAT_EQ(sim->particles[i].aux2, 2.5f);
	EXPECT_FLOAT_EQ(sim->particles[i].aux1, 7.0f) << "GLAS keeps the slot's aux1";
}

TEST_F(Lifecycle, SandEffectShadesPowdersOnly)
{
	sim->sandEffect = 1;
	// The first draw counts from 15 and the others from 10, so these four give a shade of 0 and
	// offsets of 0, 2 and -2.
	sim->rng.Script({15, 10, 12, 8}); // shade 0; channel offsets 0, +2, -2
	int dust = Place(PT_DUST, 10, 10);
	int colour = sim->elements[PT_DUST].Colour;
	unsigned expected = 0xFF000000u | unsigned((colour >> 16) & 0xFF) << 16 |
		unsigned(((colour >> 8) & 0xFF) + 2) << 8 | unsigned((colour & 0xFF) - 2);
	EXPECT_EQ(sim->particles[dust].dcolour, expected);
	int water = Place(PT_WATR, 11, 10);
	EXPECT_EQ(sim->particles[water].dcolour, 0u);
	sim->sandEffect = 0;
}

TEST_F(Lifecycle, TeslaCoilSizeFromTheRadius)
{
	int big = sim->CreateParticleWithRadius(CREATE_BY_BRUSH, 10, 10, PT_TESC, 40, 40);
	// Radii of 40 and 40 reach the cap of 300, while 2 and 3 give 27, the same as 3 and 2 in a
	// painted stroke.
	EXPECT_EQ(sim->particles[big].tmp, 300);
	int small = sim->CreateParticleWithRadius(CREATE_BY_BRUSH, 11, 10, PT_TESC, 2, 3);
	EXPECT_EQ(sim->particles[small].tmp, 27);
	int variant = sim->CreateParticleWithRadius(CREATE_BY_BRUSH, 12, 10, PT_TESC | 9 << 8, 2, 3);
	EXPECT_EQ(sim->particles[variant].tmp, 9) << "an explicit size is kept";
}

TEST_F(Lifecycle, ToolCodesActOnlyWhenAScriptEnablesThem)
{
	// The result is -1 before and after enabling, since no particle is made either way; the
	// pressure shows whether the tool acted.
	EXPECT_EQ(sim->CreateParticle(CREATE_BY_BRUSH, 40, 40, PT_TOOL_AIR), -1);
	EXPECT_EQ(sim->airPressure[10][10], 0.0f);
	sim->elements[PT_TOOL_AIR].Enabled = 1;
	EXPECT_EQ(sim->CreateParticle(CREATE_BY_BRUSH, 40, 40, PT_TOOL_AIR), -1);
	// One use adds 0.03 to its own cell and to the neighbours right, below and diagonally below
	// right, so all four are checked.
	EXPECT_FLOAT_EQ(sim->airPressure[10][10], 0.03f);
	EXPECT_FLOAT_EQ(sim->airPressure[11][10], 0.03f);
	EXPECT_FLOAT_EQ(sim->airPressure[10][11], 0.03f);
	EXPECT_FLOAT_EQ(sim->airPressure[11][11], 0.03f);
	// At the right edge there is no cell to the right.
	sim->CreateParticle(CREATE_BY_BRUSH, XRES - 1, 40, PT_TOOL_AIR);
	EXPECT_FLOAT_EQ(sim->airPressure[10][XCELLS - 1], 0.03f);
	EXPECT_FLOAT_EQ(sim->airPressure[11][XCELLS - 1], 0.03f);
	sim->elements[PT_TOOL_NGRV].Enabled = 1;
	sim->CreateParticle(CREATE_BY_BRUSH, 40, 40, PT_TOOL_NGRV);
	EXPECT_FLOAT_EQ(sim->gravityMass[10][10], -5.0f);
	EXPECT_EQ(LiveCount(), 0);
}

// [SECTION] Type changes and small queries

TEST_F(Lifecycle, ChangeParticleType)
{
	int i = Place(PT_DUST, 10, 10);
	EXPECT_TRUE(sim->ChangeParticleType(i, 10, 10, PT_PHOT));
	EXPECT_EQ(sim->particleMap[10][10], 0);
	// Energy particles are kept in the photon map and matter in the particle map, so a change
	// between the two kinds has to move the entry.
	EXPECT_EQ(sim->photonMap[10][10], MapEntry(PT_PHOT, i));
	EXPECT_TRUE(sim->ChangeParticleType(i, 10, 10, PT_WATR));
	EXPECT_EQ(sim->photonMap[10][10], 0);
	EXPECT_EQ(TypeAt(10, 10), PT_WATR);
	EXPECT_TRUE(CheckSimulationInvariants(*sim, {.counts = false}));

	EXPECT_FALSE(sim->ChangeParticleType(i, -1, 10, PT_DUST));
	EXPECT_FALSE(sim->ChangeParticleType(-1, 10, 10, PT_DUST));
	EXPECT_FALSE(sim->ChangeParticleType(i, 10, 10, 256));
	// Changing to a disabled element kills the particle and still returns true, whereas 256 is out
	// of range and changes nothing.
	EXPECT_TRUE(sim->ChangeParticleType(i, 10, 10, 146)) << "a disabled element removes it";
	EXPECT_EQ(sim->particles[i].type, 0);
	// Reviving a free slot would leave a live particle on the free list, so the call refuses.
	EXPECT_FALSE(sim->ChangeParticleType(i, 10, 10, PT_DUST)) << "a free slot stays free";
	EXPECT_EQ(sim->particles[i].type, 0);
	EXPECT_TRUE(CheckSimulationInvariants(*sim, {.counts = false}));

	int j = Place(PT_METL, 20, 20);
	sim->ChangeParticleType(j, 20, 20, PT_NONE);
	EXPECT_EQ(sim->particles[j].type, 0);
	EXPECT_TRUE(CheckSimulationInvariants(*sim, {.counts = false}));
}

TEST_F(Lifecycle, KillingSoapCutsItsLinks)
{
	int a = Place(PT_SOAP, 10, 10);
	int b = Place(PT_SOAP, 11, 10);
	// Bit 2 of ctype says that tmp holds the next slot, and bit 4 that tmp2 holds the previous
	// one.
	sim->particles[a].ctype = 2; // linked forward to b
	sim->particles[a].tmp = b;
	sim->particles[b].ctype = 4; // linked back to a
	sim->particles[b].tmp2 = a;
	sim->KillParticle(a);
	// Only the link back to the killed particle was set in b, so clearing its bit leaves 0.
	EXPECT_EQ(sim->particles[b].ctype, 0);
	// A link to a slot outside the array is not followed.
	sim->particles[b].ctype = 6;
	sim->particles[b].tmp = -5;
	sim->particles[b].tmp2 = PARTICLE_CAPACITY;
	sim->DetachLinkedParticle(b);
	EXPECT_EQ(sim->particles[b].ctype, 0);
}

TEST_F(Lifecycle, SparkParticleAt)
{
	int pscn = Place(PT_PSCN, 10, 10);
	// The type asked for must match the one on the pixel, so a request for NSCN leaves PSCN
	// unsparked.
	EXPECT_EQ(sim->SparkParticleAt(10, 10, PT_NSCN), 0);
	EXPECT_EQ(sim->SparkParticleAt(11, 10, PT_PSCN), 0);
	EXPECT_EQ(sim->SparkParticleAt(10, 10, PT_PSCN), 1);
	EXPECT_EQ(sim->particles[pscn].type, PT_SPRK);
	EXPECT_EQ(sim->particles[pscn].ctype, PT_PSCN);
	EXPECT_EQ(sim->particles[pscn].life, 4);
	// An empty pixel has type 0, so a plain comparison would match the type asked for here.
	EXPECT_EQ(sim->SparkParticleAt(11, 10, 0), 0) << "an empty pixel never sparks, whatever the type asked";
	EXPECT_EQ(sim->SparkParticleAt(-1, 10, PT_PSCN), 0);
}

TEST_F(Lifecycle, MidpointType)
{
	int a = Place(PT_ETRD, 10, 10);
	int b = Place(PT_ETRD, 20, 10);
	EXPECT_EQ(sim->MidpointType(a, b, PT_INSL), 0);
	Place(PT_INSL, 15, 10);
	EXPECT_EQ(sim->MidpointType(a, b, PT_INSL), PT_INSL);
	// Asking for a type that is not at the midpoint gives 0.
	EXPECT_EQ(sim->MidpointType(a, b, PT_DUST), 0);
	sim->KillParticle(MapIndex(sim->particleMap[10][15]));
	Place(PT_METL, 15, 10);
	// From the float positions: (10 + 20 + 1) * 0.5 = 15.5 is column 15.
	EXPECT_EQ(sim->MidpointType(a, b, PT_METL), PT_METL);
	EXPECT_EQ(sim->MidpointType(a, b, PT_INSL), PT_METL) << "for INSL the type there is returned";
}

TEST_F(Lifecycle, FindNearestParticle)
{
	int from = Place(PT_ETRD, 100, 100);
	int exactlyFive = Place(PT_ETRD, 103, 102);
	// The distance is the sum of both offsets, 3 + 2 = 5, and the limit is exclusive: 5 misses it
	// and 6 finds it. A straight-line distance of about 3.6 would have passed both.
	EXPECT_EQ(sim->FindNearestParticle(from, PT_ETRD, 5), -1);
	EXPECT_EQ(sim->FindNearestParticle(from, PT_ETRD, 6), exactlyFive);
	int tieLow = Place(PT_METL, 98, 100);
	Place(PT_METL, 102, 100);
	// Both METL particles are 2 away, and the lower slot wins. A limit of -1 means no limit, and a
	// type of -1 means any type.
	EXPECT_EQ(sim->FindNearestParticle(from, PT_METL, -1), tieLow);
	EXPECT_EQ(sim->FindNearestParticle(from, -1, -1), tieLow);
	sim->particles[tieLow].life = 3;
	EXPECT_NE(sim->FindNearestParticle(from, PT_METL, -1), tieLow) << "only particles with life 0";
	EXPECT_EQ(sim->FindNearestParticle(from, PT_GLAS, -1), -1);
}

TEST(SimulationBytes, PackAndUnpackAreInverse)
{
	// The top bit of a is set, so the value is negative; its highest byte must still come out as
	// 0xFE and not as a negative number.
	int a = int(0xFEDCBA98u), b = 0x01020304;
	int outA[4], outB[4];
	Simulation::UnpackBytes(a, b, outA, outB);
	EXPECT_EQ(outA[0], 0x98);
	EXPECT_EQ(outA[3], 0xFE);
	EXPECT_EQ(outB[0], 0x04);
	int packedA = 0, packedB = 0;
	Simulation::PackBytes(packedA, packedB, outA, outB);
	EXPECT_EQ(packedA, a);
	EXPECT_EQ(packedB, b);
	// Packing keeps the low 8 bits of each entry, so 0x1FF, 0x2FF and 0x3FF all count as 0xFF and
	// nothing spills into the next byte.
	const int wide[4] = {0x1FF, 0x2FF, 0x3FF, 0x7F};
	Simulation::PackBytes(packedA, packedB, wide, wide);
	EXPECT_EQ(packedA, 0x7FFFFFFF);
}

} // namespace
