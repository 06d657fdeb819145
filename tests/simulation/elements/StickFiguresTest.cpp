// STKM, STKM2, FIGH, SPAWN and SPAWN2: legs, commands, picking up, shooting, damage, death, the
// fighters' decisions and travel through portals.

#include "ElementStepping.h"

#include "simulation/Walls.h"
#include "simulation/elements/ElementClasses.h"

namespace {

// These are bits of one command value, so they can be joined, as in WALK_LEFT | JUMP. Tests that
// care about one bit mask the others out first.
constexpr int WALK_LEFT = 1, WALK_RIGHT = 2, JUMP = 4, SHOOT = 8;

// Helpers shared by the figure and fighter tests. They place particles through the ElementStepping
// base, and each test then steps single particles with Update, so nothing else in the scene moves
// unless the test updates it.
class StickFigures : public ElementStepping
{
protected:
	// A STKM at (x, y) with its SPAWN.
	int Figure(int x, int y, int type = PT_STKM)
	{
		int i = sim->CreateParticle(CREATE_WHERE_MOVABLE, x, y, type);
		EXPECT_GE(i, 0);
		return i;
	}

	// A floor of METL under the rest pose of a figure at (x, y): its feet stand in row y + 12.
	void Floor(int x, int y)
	{
		// For a figure at (100, 100) this fills columns 92 to 108 and rows 112 to 114, wide enough
		// to carry both feet, which rest 3 pixels left and right of the body.
		for (int fx = x - 8; fx <= x + 8; ++fx)
			for (int fy = y + 12; fy <= y + 14; ++fy)
				Place(PT_METL, fx, fy);
	}

	// A block of METL, bounds included.
	void Ground(int x0, int x1, int y0, int y1)
	{
		for (int x = x0; x <= x1; ++x)
			for (int y = y0; y <= y1; ++y)
				Place(PT_METL, x, y);
	}

	// Returns the lowest index holding the type, or -1 if there is none. The scan includes
	// lastActiveParticle itself. Where a test expects a single match, it checks the count first or
	// removes the others.
	int FirstOf(int type)
	{
		for (int i = 0; i <= sim->lastActiveParticle; ++i)
			if (sim->particles[i].type == type)
				return i;
		return -1;
	}

	// Counts live particles by type. Tests use it to prove that nothing extra was created, not
	// only that the expected particle exists.
	int CountOf(int type)
	{
		int count = 0;
		for (int i = 0; i <= sim->lastActiveParticle; ++i)
			count += sim->particles[i].type == type;
		return count;
	}
};

// [SECTION] Legs and commands

TEST_F(StickFigures, JumpingPushesTheBodyUpOnlyFromTheGround)
{
	// The same figure with and without the jump command: the jump adds -4 gy to vy.
	float vy[2][2];
	// Each of the four runs starts from a cleared simulation and differs only in floor and
	// command. Subtracting two speeds then cancels gravity and whatever the legs do, leaving the
	// effect of the jump alone.
	for (int grounded = 0; grounded < 2; ++grounded)
		for (int jump = 0; jump < 2; ++jump)
		{
			sim->Clear();
			int body = Figure(100, 100);
			if (grounded)
				Floor(100, 100);
			sim->player.command = jump ? JUMP : 0;
			EXPECT_EQ(Update(body), 0);
			vy[grounded][jump] = sim->particles[body].vy;
		}
	// Down is positive y, and with gy = 1 the jump contributes -4, which is upwards.
	EXPECT_FLOAT_EQ(vy[1][1] - vy[1][0], -4.0f);
	EXPECT_FLOAT_EQ(vy[0][1], vy[0][0]) << "in mid-air the jump does nothing";
}

TEST_F(StickFigures, WalkingKicksTheFootOnTheGround)
{
	// Vertical gravity (0, 1). Walking right, the foot away from the feet's midpoint shifted
	// across gravity (the left one here) gets (3 gy - 3 gx, -3 gx - 3 gy) and the left knee
	// (gy, -gx). Feet and knees that come close are also pushed apart, which cancels in the sums.
	int body = Figure(100, 100);
	Floor(100, 100);
	sim->player.command = WALK_RIGHT;
	Update(body);
	// The values are x, y pairs: 0 and 4 start the two knees, 2 and 6 the two feet. Each check
	// therefore adds the same joint of both legs. The pointer looks into the player's record, so
	// it shows the new values after later updates too.
	const float* a = sim->player.accelerations;
	// With gx = 0 and gy = 1 the foot formula gives (3 - 0, 0 - 3) = (3, -3) and the knee formula
	// gives (1, 0).
	EXPECT_FLOAT_EQ(a[2] + a[6], 3.0f);
	EXPECT_FLOAT_EQ(a[3] + a[7], -3.0f);
	EXPECT_FLOAT_EQ(a[0] + a[4], 1.0f);
	EXPECT_FLOAT_EQ(a[1] + a[5], 0.0f);

	sim->Clear();
	body = Figure(100, 100);
	Floor(100, 100);
	sim->player.command = WALK_LEFT;
	Update(body);
	// Walking left mirrors only the x parts. The foot is still lifted by the same -3, since a step
	// needs the foot off the ground in either direction.
	EXPECT_FLOAT_EQ(a[2] + a[6], -3.0f);
	EXPECT_FLOAT_EQ(a[3] + a[7], -3.0f);
	EXPECT_FLOAT_EQ(a[0] + a[4], -1.0f);

	// In mid-air the walk keys do nothing.
	sim->Clear();
	body = Figure(100, 100);
	sim->player.command = WALK_LEFT;
	Update(body);
	EXPECT_FLOAT_EQ(a[2] + a[6], 0.0f);
	EXPECT_FLOAT_EQ(a[0] + a[4], 0.0f);
}

// [SECTION] Picking up and shooting

struct PickUpCase
{
	// Names the case in the failure message, as all cases share the same checks.
	const char* what;
	// An element type to place diagonally next to the body, or 0 to place none.
	int touched;
	int wall;
	// What the figure should hold afterwards. A refused element leaves PT_DUST, which a new figure
	// holds from the start.
	int emits;
};

TEST_F(StickFigures, FigureTakesItsElementFromWhatItTouches)
{
	const PickUpCase cases[] = {
		{"water", PT_WATR, 0, PT_WATR},
		{"a gas", PT_GAS, 0, PT_GAS},
		{"metal is not taken", PT_METL, 0, PT_DUST},
		{"TESC gives lightning", PT_TESC, 0, PT_LIGH},
		{"a fan gives air", 0, WL_FAN, PT_TOOL_AIR},
	};
	for (const PickUpCase& c : cases)
	{
		sim->Clear();
		int body = Figure(100, 100);
		if (c.touched)
			Place(c.touched, 101, 101);
		// The wall map is indexed by row, then column, in cells instead of pixels, hence the
		// division by CELL.
		if (c.wall)
			sim->wallMap[99 / CELL][102 / CELL] = c.wall;
		Update(body);
		// The held element lives in two places, the player's record and the body's ctype, and an
		// update must leave both in agreement.
		EXPECT_EQ(sim->player.emitElement, c.emits) << c.what;
		EXPECT_EQ(sim->particles[body].ctype, c.emits) << c.what;
	}
}

// Setting ctype from outside is a way to hand the figure an element. The update either adopts it
// into emitElement or puts ctype back to what is already held.
TEST_F(StickFigures, CtypeChoosesTheElementWhenItCanBeShot)
{
	int body = Figure(100, 100);
	sim->particles[body].ctype = PT_SAND;
	Update(body);
	EXPECT_EQ(sim->player.emitElement, PT_SAND);
	sim->particles[body].ctype = PT_METL; // no Falldown: ignored
	Update(body);
	EXPECT_EQ(sim->player.emitElement, PT_SAND);
	EXPECT_EQ(sim->particles[body].ctype, PT_SAND);
}

TEST_F(StickFigures, FigureFacingRightShootsItsElementForward)
{
	int body = Figure(100, 100);
	// Facing comes from the previous command, not the current one, so a shot can go sideways
	// although command holds only SHOOT.
	sim->player.previousCommand = WALK_RIGHT;
	sim->player.command = SHOOT;
	// The scripted number picks the row of the shot: 0 gives row 99, just above the body, and 1
	// gives row 97, as the next test shows.
	sim->rng.Script({0});
	Update(body);
	ASSERT_EQ(TypeAt(103, 99), PT_DUST);
	EXPECT_FLOAT_EQ(At(103, 99)->vx, 5.0f);
	// The timer counts up in each update and returns to 0 when a particle is shot.
	EXPECT_EQ(sim->player.shotTimer, 0);

	sim->Clear();
	body = Figure(100, 100);
	sim->player.command = SHOOT; // no walk key released yet: dropped above the head
	sim->rng.Script({1});
	Update(body);
	// Without a facing the shot stays in the body's column. The same draw of 1 that gives row 97
	// to a figure facing right gives 94 here, three rows higher.
	ASSERT_EQ(TypeAt(100, 94), PT_DUST);
	EXPECT_FLOAT_EQ(At(100, 94)->vx, 0.0f);
}

TEST_F(StickFigures, ShootingIntoASolidSparksIt)
{
	int body = Figure(100, 100);
	// The wall spans rows 96 to 100, so it blocks the shot whichever row is drawn. With a draw of
	// 1 the METL hit is the one in row 97, and it turns into SPRK with no DUST left behind.
	for (int y = 96; y <= 100; ++y)
		Place(PT_METL, 103, y);
	sim->player.previousCommand = WALK_RIGHT;
	sim->player.command = SHOOT;
	sim->rng.Script({1});
	Update(body);
	EXPECT_EQ(TypeAt(103, 97), PT_SPRK);
	EXPECT_EQ(CountOf(PT_DUST), 0);
}

TEST_F(StickFigures, LightningNeedsThirtyFramesToReload)
{
	int body = Figure(100, 100);
	sim->particles[body].ctype = PT_LIGH;
	sim->player.command = SHOOT;
	Update(body);
	EXPECT_EQ(CountOf(PT_LIGH), 0) << "timer 1";
	// Skips most of the wait. The update adds one before it compares, so 28 becomes 29 and still
	// holds fire, and the following update reaches 30.
	sim->player.shotTimer = 28;
	Update(body);
	EXPECT_EQ(CountOf(PT_LIGH), 0) << "timer 29";
	Update(body);
	ASSERT_EQ(CountOf(PT_LIGH), 1) << "timer 30";
	EXPECT_EQ(sim->player.shotTimer, 0);
	int bolt = FirstOf(PT_LIGH);
	EXPECT_EQ(sim->particles[bolt].x, 100.0f);
	EXPECT_EQ(sim->particles[bolt].tmp, 0) << "straight along gravity";
	EXPECT_EQ(sim->particles[bolt].tmp2, 1);
	// The random numbers are not scripted here, so the life is checked as a range. The temperature
	// is tied to it: a life of 14 gives 560 and a life of 21 gives 840.
	EXPECT_GE(sim->particles[bolt].life, 14);
	EXPECT_LE(sim->particles[bolt].life, 21);
	EXPECT_FLOAT_EQ(sim->particles[bolt].temp, sim->particles[bolt].life * 40.0f);
}

TEST_F(StickFigures, PuffOfAirAndPhotonShots)
{
	int body = Figure(100, 100);
	sim->player.emitElement = PT_TOOL_AIR;
	sim->particles[body].ctype = PT_TOOL_AIR;
	sim->player.previousCommand = WALK_RIGHT;
	sim->player.command = SHOOT;
	sim->rng.Script({0});
	Update(body);
	// The timer went from 0 to 1 in this update and stayed there, unlike after a DUST shot.
	EXPECT_EQ(sim->player.shotTimer, 1) << "a puff does not reset the timer";

	sim->Clear();
	body = Figure(100, 100);
	sim->particles[body].ctype = PT_PHOT;
	sim->player.previousCommand = WALK_LEFT;
	sim->player.command = SHOOT;
	// Row draw, the new photon's own direction, then its speed |2 - 1| * 3.
	sim->rng.Script({0, 0, 2});
	Update(body);
	// Photons are kept in photonMap, not in particleMap. An entry of 0 means an empty pixel, so it
	// is asserted before MapIndex turns it into a particle index. Column 97 is three pixels to the
	// left, the way the figure faces.
	int entry = sim->photonMap[99][97];
	ASSERT_NE(entry, 0);
	EXPECT_EQ(sim->particles[MapIndex(entry)].vx, -3.0f);
	EXPECT_EQ(sim->particles[MapIndex(entry)].vy, 0.0f);
}

// [SECTION] Health and death

TEST_F(StickFigures, ColdHurtsAndMildTemperaturesWarm)
{
	int body = Figure(100, 100);
	// At 230 the figure loses one life and does not warm up. At 300 it gains one degree and loses
	// nothing, though the life already lost stays lost. At 309.6 warming has stopped.
	sim->particles[body].temp = 230.0f;
	Update(body);
	EXPECT_EQ(sim->particles[body].life, 99);
	EXPECT_EQ(sim->particles[body].temp, 230.0f);
	sim->particles[body].temp = 300.0f;
	Update(body);
	EXPECT_EQ(sim->particles[body].life, 99);
	EXPECT_EQ(sim->particles[body].temp, 301.0f);
	sim->particles[body].temp = 309.6f;
	Update(body);
	EXPECT_EQ(sim->particles[body].temp, 309.6f);
}

TEST_F(StickFigures, CrushingPressureBurstsTheFigureIntoItsElement)
{
	int body = Figure(100, 100);
	// Air pressure is stored per cell, and this is the cell over the body at (100, 100).
	sim->airPressure[25][25] = 4.5f;
	EXPECT_EQ(Update(body), 0) << "the update reports 0; the frame sees the body gone";
	EXPECT_EQ(sim->particles[body].type, 0);
	EXPECT_FALSE(sim->player.spawned);
	// The debris is whatever the figure held, which is the initial DUST here.
	EXPECT_EQ(CountOf(PT_DUST), 16);
	EXPECT_TRUE(CheckSimulationInvariants(*sim));

	// Holding air it survives the pressure.
	sim->Clear();
	body = Figure(100, 100);
	sim->particles[body].ctype = PT_TOOL_AIR;
	sim->airPressure[25][25] = 4.5f;
	Update(body);
	EXPECT_EQ(sim->particles[body].type, PT_STKM);
}

TEST_F(StickFigures, NeutronsHurtAndPlantsHeal)
{
	struct Case
	{
		int life;
		int touched;
		int after;
	};
	// Neutrons take more from a weakened figure: 1 at a life of 100 but 21 at 60, while 110 drops
	// by 11 to 99. Plants add 5 and stop at 100, so 97 gains only 3.
	const Case cases[] = {
		{100, PT_NEUT, 99}, {110, PT_NEUT, 99}, {60, PT_NEUT, 39}, {50, PT_PLNT, 55}, {97, PT_PLNT, 100}, {100, PT_PLNT, 100}};
	for (const Case& c : cases)
	{
		sim->Clear();
		int body = Figure(100, 100);
		sim->particles[body].life = c.life;
		int other = Place(c.touched, 101, 99);
		sim->particles[other].vx = sim->particles[other].vy = 0;
		Update(body);
		EXPECT_EQ(sim->particles[body].life, c.after) << c.touched << " at " << c.life;
		// A neutron is used up in every case, but a plant is eaten only when there is health to
		// restore, so it survives next to a figure at 100.
		bool eaten = c.touched == PT_NEUT || c.life < 100;
		EXPECT_EQ(sim->particles[other].type == 0, eaten) << c.touched << " at " << c.life;
	}
}

struct TouchCase
{
	const char* what;
	int element;
	float temp;
	int emit;
	int lifeLost;
	bool removed;
};

// Calls interact directly on a particle at (120, 120), far from the body, so only the effect of
// the touched spot is measured, without an update's other effects on life. Holding lightning swaps
// the outcome for metal: heat at 400 stops hurting, while cold at 200 starts to.
TEST_F(StickFigures, WhatAFootTouches)
{
	const TouchCase cases[] = {
		{"hot metal", PT_METL, 400.0f, PT_DUST, 2, false},
		{"hot metal, holding lightning", PT_METL, 400.0f, PT_LIGH, 0, false},
		{"cold metal, holding lightning", PT_METL, 200.0f, PT_LIGH, 2, false},
		{"mild metal", PT_METL, 300.0f, PT_DUST, 0, false},
		{"acid", PT_ACID, 300.0f, PT_DUST, 5, false},
		{"radioactive", PT_PLUT, 300.0f, PT_DUST, 1, false},
		{"black hole", PT_BHOL, 300.0f, PT_DUST, 0, true},
		{"void", PT_VOID, 300.0f, PT_DUST, 0, true},
		{"unpowered PVOD", PT_PVOD, 300.0f, PT_DUST, 0, false},
	};
	for (const TouchCase& c : cases)
	{
		sim->Clear();
		int body = Figure(100, 100);
		sim->player.emitElement = c.emit;
		int other = Place(c.element, 120, 120);
		sim->particles[other].temp = c.temp;
		Element_STKM::interact(sim, &sim->player, body, 120, 120);
		EXPECT_EQ(sim->particles[body].type == 0, c.removed) << c.what;
		// A removed figure has no life worth comparing, so its loss is checked only when it
		// survives.
		if (!c.removed)
		{
			EXPECT_EQ(100 - sim->particles[body].life, c.lifeLost) << c.what;
		}
	}

	sim->Clear();
	int body = Figure(100, 100);
	int hole = Place(PT_BHOL, 120, 120);
	sim->particles[hole].temp = 1000.0f;
	Element_STKM::interact(sim, &sim->player, body, 120, 120);
	// The black hole gains half of the swallowed figure's temperature: 309.75 / 2 = 154.875,
	// giving 1154.875.
	EXPECT_FLOAT_EQ(sim->particles[hole].temp, 1000.0f + 309.75f / 2);
}

TEST_F(StickFigures, SparksHurtUnlessHoldingLightning)
{
	int body = Figure(100, 100);
	Place(PT_METL, 120, 120);
	// Creating SPRK on the metal turns that spot into a spark, so its index is looked up through
	// the map again. The mild 300 keeps heat from adding to the damage.
	sim->CreateParticle(CREATE_ANYWHERE, 120, 120, PT_SPRK);
	sim->particles[MapIndex(sim->particleMap[120][120])].temp = 300.0f;
	sim->rng.Script({32767});
	Element_STKM::interact(sim, &sim->player, body, 120, 120);
	// The scripted draw of 32767 makes the spark cost 52. The second call, with lightning held,
	// must leave that total unchanged.
	EXPECT_EQ(sim->particles[body].life, 100 - 52);
	sim->player.emitElement = PT_LIGH;
	Element_STKM::interact(sim, &sim->player, body, 120, 120);
	EXPECT_EQ(sim->particles[body].life, 100 - 52);
}

// [SECTION] Spawn points and portals

TEST_F(StickFigures, SpawnPointBringsBackALostFigure)
{
	int spawn = Place(PT_SPAWN, 100, 100);
	Update(spawn);
	EXPECT_TRUE(sim->player.spawned);
	EXPECT_EQ(CountOf(PT_STKM), 1);
	EXPECT_EQ(CountOf(PT_SPAWN), 1) << "the figure made no second spawn point";
	// The figure now counts as present, so a second update of the spawn point must not create
	// another.
	Update(spawn);
	EXPECT_EQ(CountOf(PT_STKM), 1);

	int spawn2 = Place(PT_SPAWN2, 200, 100);
	Update(spawn2);
	EXPECT_TRUE(sim->player2.spawned);
	EXPECT_EQ(CountOf(PT_STKM2), 1);
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
}

TEST_F(StickFigures, SecondPlayerUsesItsOwnRecord)
{
	int body = Figure(100, 100, PT_STKM2);
	sim->player2.previousCommand = WALK_RIGHT;
	sim->player2.command = SHOOT;
	sim->rng.Script({0});
	Update(body);
	EXPECT_EQ(TypeAt(103, 99), PT_DUST);
	EXPECT_EQ(sim->player2.shotTimer, 0);
	EXPECT_FALSE(sim->player.spawned);
}

TEST_F(StickFigures, FigureTravelsThroughAPortalDespiteTheOneFigureRule)
{
	int body = Figure(100, 100);
	// A life unlike the initial 100 shows later that the stored figure itself came out, not a
	// fresh one.
	sim->particles[body].life = 77;
	Place(PT_PRTI, 102, 100);
	EXPECT_EQ(Update(body), 0);
	EXPECT_EQ(sim->particles[body].type, 0);
	EXPECT_TRUE(sim->player.spawned) << "it still counts as present";
	ASSERT_EQ(sim->portalStore[3][1][0].type, PT_STKM);
	// Creation fails with -1 although no STKM is on the field, because the travelling figure still
	// counts. The portal's exit has to get around this same rule.
	EXPECT_EQ(sim->CreateParticle(CREATE_ANYWHERE, 50, 50, PT_STKM), -1);

	int out = Place(PT_PRTO, 300, 100);
	// Steps the exit until the stored entry is emptied. The limit of 200 keeps a failure from
	// looping forever, and the assertion after it then reports the missing figure.
	for (int frame = 0; frame < 200 && sim->portalStore[3][1][0].type; ++frame)
		Update(out);
	ASSERT_EQ(CountOf(PT_STKM), 1);
	for (int i = 0; i <= sim->lastActiveParticle; ++i)
		if (sim->particles[i].type == PT_STKM)
		{
			EXPECT_EQ(sim->particles[i].life, 77);
			EXPECT_NEAR(sim->particles[i].x, 300.0f, 1.0f);
			EXPECT_EQ(sim->particles[i].y, 101.0f) << "out of the bucket's side";
		}
	EXPECT_TRUE(sim->player.spawned);
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
}

// [SECTION] Fighters

class Fighters : public StickFigures
{
protected:
	int Fighter(int x, int y)
	{
		// Unlike the player figures, several fighters can exist at once, each with its own slot in
		// sim->fighters.
		int i = sim->CreateParticle(CREATE_ANYWHERE, x, y, PT_FIGH);
		EXPECT_GE(i, 0);
		return i;
	}

	// A player figure whose left knee was at (x, y) a frame ago; no particle needed.
	void Target(int x, int y)
	{
		// Only the presence flag and this one leg position are set, which is enough for a fighter
		// to choose a direction and judge the distance.
		sim->player.spawned = 1;
		sim->player.legs[2] = float(x);
		sim->player.legs[3] = float(y);
	}

	// The low byte of the particle's tmp is the slot number. It returns a reference, so tests can
	// change the record in place.
	Stickman& Record(int fighter) { return sim->fighters[sim->particles[fighter].tmp & 0xFF]; }
};

TEST_F(Fighters, FighterSpawnsWithItsOwnRecord)
{
	int first = Fighter(100, 100);
	int second = Fighter(200, 100);
	EXPECT_EQ(sim->fighterCount, 2);
	EXPECT_EQ(sim->particles[first].tmp, 0);
	EXPECT_EQ(sim->particles[second].tmp, 1);
	EXPECT_TRUE(sim->fighters[1].spawned);
	// The left foot starts 3 pixels left of the body: 200 - 3 = 197.
	EXPECT_EQ(sim->fighters[1].legs[4], 197.0f);
	EXPECT_EQ(sim->fighters[1].emitElement, PT_DUST);
	Update(second);
	// Only the second fighter was updated, so the first one's foot must still be at its starting
	// row, 100 + 12.
	EXPECT_EQ(sim->fighters[0].legs[5], 112.0f) << "each fighter moves its own legs";
}

TEST_F(Fighters, FighterWithoutTargetStandsStill)
{
	int fighter = Fighter(100, 100);
	// A command is set beforehand so that the 0 afterwards proves the update clears it, not merely
	// that nothing was ever set.
	Record(fighter).command = WALK_LEFT | SHOOT;
	Update(fighter);
	EXPECT_EQ(Record(fighter).command, 0);
	EXPECT_EQ(sim->particles[fighter].tmp2, 0);
}

TEST_F(Fighters, FighterShootsOnlyWithSomethingHarmfulWithinReach)
{
	struct Case
	{
		int emit;
		int targetX;
		bool shoots;
	};
	// DUST is not fired even at 10 pixels, while ACID is fired at 10 but not at 30, so both the
	// element and the distance must fit.
	const Case cases[] = {{PT_DUST, 110, false}, {PT_ACID, 110, true}, {PT_LIGH, 110, true}, {PT_ACID, 130, false}};
	for (const Case& c : cases)
	{
		sim->Clear();
		int fighter = Fighter(100, 100);
		Floor(100, 100);
		// Both copies of the held element are set alike, so the update has no difference to settle
		// before deciding.
		sim->particles[fighter].ctype = c.emit;
		Record(fighter).emitElement = c.emit;
		Target(c.targetX, 100);
		Update(fighter);
		EXPECT_EQ(bool(Record(fighter).command & SHOOT), c.shoots) << c.emit << " at " << c.targetX;
		EXPECT_EQ(Record(fighter).previousCommand, Record(fighter).command);
		EXPECT_EQ(sim->particles[fighter].tmp2, 1);
	}
}

TEST_F(Fighters, FighterPicksTheNearerPlayer)
{
	int fighter = Fighter(300, 100);
	// The wide ground keeps a drop from turning the fighter round, so its direction depends on the
	// target alone. The first player is 200 pixels to the left, the second 100 to the right.
	Ground(250, 350, 112, 120);
	Target(100, 100);
	sim->player2.spawned = 1;
	sim->player2.legs[2] = 400.0f;
	sim->player2.legs[3] = 100.0f;
	Update(fighter);
	EXPECT_EQ(Record(fighter).command & (WALK_LEFT | WALK_RIGHT), WALK_RIGHT) << "player2 is nearer, to the right";
}

struct TerrainCase
{
	const char* what;
	int groundFrom, groundTo; // columns of a thick floor under the fighter's feet (row 112 on)
	int stepColumn;           // a wall rising in front of the left foot, 0 for none
	int targetX;
	int command;
};

TEST_F(Fighters, FighterTurnsBackAtADropAndJumpsWhereTheGroundRises)
{
	// The fighter stands at (300, 100): left foot (297, 112), right foot (303, 112).
	const TerrainCase cases[] = {
		{"heading left, a drop 10 pixels ahead", 292, 308, 0, 50, WALK_RIGHT},
		{"heading left on flat ground", 250, 350, 0, 50, WALK_LEFT},
		{"heading left, the ground rises", 250, 350, 293, 50, WALK_LEFT | JUMP},
		{"heading right, a drop ahead", 292, 308, 0, 550, WALK_LEFT},
		{"heading right on flat ground", 250, 350, 0, 550, WALK_RIGHT},
		{"heading right, the ground rises", 250, 350, 301, 550, WALK_RIGHT | JUMP},
	};
	for (const TerrainCase& c : cases)
	{
		sim->Clear();
		int fighter = Fighter(300, 100);
		Ground(c.groundFrom, c.groundTo, 112, 120);
		if (c.stepColumn)
			Ground(c.stepColumn, c.stepColumn, 105, 111);
		// Both targets are 250 pixels away, beyond shooting distance, so the whole command can be
		// compared without a SHOOT bit.
		Target(c.targetX, 100);
		Update(fighter);
		EXPECT_EQ(Record(fighter).command, c.command) << c.what;
	}
}

TEST_F(Fighters, FighterTravelsThroughAPortalAndKeepsItsRecord)
{
	int other = Fighter(10, 10); // slot 0
	int fighter = Fighter(100, 100); // slot 1
	// This life and the WATR below differ from a new fighter's values, so they reveal whether the
	// old particle and record came back.
	sim->particles[fighter].life = 60;
	sim->fighters[1].emitElement = PT_WATR;
	Place(PT_PRTI, 102, 100);
	Update(fighter);
	EXPECT_EQ(sim->particles[fighter].type, 0);
	EXPECT_EQ(sim->fighterCount, 2) << "still counted while travelling";
	EXPECT_TRUE(sim->fighters[1].spawned);

	// Slot 0 frees up meanwhile: the new particle takes it, then hands it back for its own.
	sim->KillParticle(other);
	int out = Place(PT_PRTO, 300, 100);
	for (int frame = 0; frame < 200 && sim->portalStore[3][1][0].type; ++frame)
		Update(out);
	int back = FirstOf(PT_FIGH);
	ASSERT_GE(back, 0);
	EXPECT_EQ(sim->particles[back].tmp, 1);
	EXPECT_EQ(sim->particles[back].life, 60);
	// Killing the other fighter lowers the count from 2 to 1. The particle made at the exit raises
	// it again, and giving back its temporary slot must undo that, since the traveller was counted
	// all along.
	EXPECT_EQ(sim->fighterCount, 1);
	EXPECT_TRUE(sim->fighters[1].spawned);
	EXPECT_FALSE(sim->fighters[0].spawned);
	EXPECT_EQ(sim->fighters[1].emitElement, PT_WATR);
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
}

TEST_F(Fighters, StrayFighterRecordDoesNotWrapTheCount)
{
	// A fighter record in the store while no fighter counts as present (restored from a
	// snapshot, say): letting it out must not take the count below zero.
	Particle record = {};
	record.type = PT_FIGH;
	record.tmp = 5;
	record.life = 40;
	sim->portalStore[3][4][0] = record;
	int out = Place(PT_PRTO, 300, 100);
	for (int frame = 0; frame < 200 && sim->portalStore[3][4][0].type; ++frame)
		Update(out);
	EXPECT_EQ(CountOf(PT_FIGH), 1);
	// Here the new particle's own count is the only one, so handing slot 0 back for slot 5 must
	// leave it at 1.
	EXPECT_EQ(sim->fighterCount, 1);
	EXPECT_TRUE(sim->fighters[5].spawned);
	EXPECT_FALSE(sim->fighters[0].spawned);
}

TEST_F(StickFigures, FiguresAreDrawnFromTheirRecord)
{
	int body = Figure(100, 100);
	Look look = Draw(body);
	EXPECT_EQ(look.result, 1);
	EXPECT_EQ(look.pixelMode, int(PSPEC_STICKMAN));
	EXPECT_EQ(look.colourA, 0);
	EXPECT_EQ(look.colourR, 0);
	// The other two kinds share STKM's graphics function, so the one look drawn above covers all
	// three.
	EXPECT_EQ(sim->elements[PT_FIGH].Graphics, sim->elements[PT_STKM].Graphics);
	EXPECT_EQ(sim->elements[PT_STKM2].Graphics, sim->elements[PT_STKM].Graphics);
}

} // namespace
