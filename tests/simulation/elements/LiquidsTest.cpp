// Water, solutions and other liquids: the levelling rule, the four waters, carbonated water,
// mercury, gel, sponge, the acids, goo and clay dust. Soap has a file of its own.
#include "simulation/SimulationFixture.h"
#include "simulation/elements/ElementCallbacks.h"

#include "simulation/AirField.h"

#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/Levelling.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <vector>

namespace
{

// Tests place particles, queue random rolls with rng.Script, run a single particle's update
// through CallUpdate and look at the slots afterwards. The update takes its rolls in order, so a
// script also records the order in which the element asks for its chances. A script must be
// rewritten when that order changes, even if the odds stay the same.
class Liquids : public SimulationTest
{
protected:
	// Pressure is stored per cell of CELL by CELL pixels, so writing through this reference sets
	// it for the whole cell: pixels 100 to 103 share one value.
	float& PressureAt(int x, int y) { return sim->airPressure[y / CELL][x / CELL]; }

	// The scan includes lastActiveParticle itself. Dead slots have type 0, so they do not match a
	// real element.
	int CountOf(int type)
	{
		int count = 0;
		for (int i = 0; i <= sim->lastActiveParticle; ++i)
			count += sim->particles[i].type == type;
		return count;
	}

	// The units of mercury in the world: each drop stands for tmp + 1.
	long long Mercury()
	{
		// The extra one per drop keeps the sum right when a drop splits. A drop with tmp 10 that
		// becomes one with tmp 2 and eight with tmp 0 is 11 units before and 3 + 8 = 11 after.
		long long units = 0;
		for (int i = 0; i <= sim->lastActiveParticle; ++i)
			if (sim->particles[i].type == PT_MERC)
				units += sim->particles[i].tmp + 1;
		return units;
	}
};

// [SECTION] Levelling

TEST(Levelling, TheFullerGivesHalfTheDifference)
{
	struct Case
	{
		int donor, receiver;
		bool moves;
		int donorAfter, receiverAfter;
	};
	// Half the difference is rounded down but is at least one: 11 and 4 differ by 7, so 3 move and
	// leave 8 and 7. In the last row the difference is 4294967295, which does not fit an int. Half
	// of it, 2147483647, does fit and leaves 0 and -1.
	const Case cases[] = {
		{10, 4, true, 7, 7},
		{11, 4, true, 8, 7},
		{5, 4, true, 4, 5}, // a difference of one moves the last unit
		{4, 4, false, 4, 4},
		{3, 10, false, 3, 10},
		{0, -6, false, 0, -6}, // an empty donor gives nothing
		{INT_MAX, INT_MIN, true, 0, -1},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(testing::Message() << c.donor << " to " << c.receiver);
		// LevelStores changes both of its arguments, so it gets copies and the table stays as
		// written.
		int donor = c.donor, receiver = c.receiver;
		EXPECT_EQ(LevelStores(donor, receiver), c.moves);
		EXPECT_EQ(donor, c.donorAfter);
		EXPECT_EQ(receiver, c.receiverAfter);
	}
}

// [SECTION] The four waters

TEST_F(Liquids, WatersReactWithSaltRubidiumPlantsAndFire)
{
	struct Case
	{
		const char* what;
		int water;
		// The pairs of temperatures bracket the point where rubidium starts to react: between 280
		// and 290 K for water, between 12 and 13 K for distilled water.
		float temp;
		// Goes into legacyHeat. With it set, temperature no longer holds the reaction back, so
		// water at 280 K burns as well.
		int legacy;
		// The neighbour's ctype matters for fire: PT_WATR there marks a flame that water made from
		// rubidium, which water and salt water leave alone.
		int neighbour, neighbourCtype;
		std::vector<int> script;
		// The update returns 1 when the updated particle itself died, and 0 otherwise, even if it
		// changed type. An expected type of 0 means that the particle is gone.
		int result, waterAfter, neighbourAfter;
		// Rolls left over after the update. A 1 here proves that the reaction was ruled out before
		// chance came into it, which the particle types alone could not show.
		size_t remaining;
	};
	// With two rolls, the first decides whether the liquid turns salty and the second whether the
	// salt dissolves too. Neighbouring values pin the odds: salt water kills a plant on a roll of
	// 4 and spares it on 5.
	const Case cases[] = {
		{"water turns salty and dissolves the salt", PT_WATR, 293.15f, 0, PT_SALT, 0, {0, 0}, 0, PT_SLTW, PT_SLTW, 0},
		{"water turns salty, the salt stays", PT_WATR, 293.15f, 0, PT_SALT, 0, {0, 1}, 0, PT_SLTW, PT_SALT, 0},
		{"salt left alone by chance", PT_WATR, 293.15f, 0, PT_SALT, 0, {1}, 0, PT_WATR, PT_SALT, 0},
		{"distilled water dissolves salt like water", PT_DSTW, 293.15f, 0, PT_SALT, 0, {0, 0}, 0, PT_SLTW, PT_SLTW, 0},
		{"salt water dissolves salt rarely", PT_SLTW, 293.15f, 0, PT_SALT, 0, {0}, 0, PT_SLTW, PT_SLTW, 0},
		{"salt water dissolves salt rarely (miss)", PT_SLTW, 293.15f, 0, PT_SALT, 0, {1}, 0, PT_SLTW, PT_SALT, 0},
		{"distilled water mixes into water", PT_DSTW, 293.15f, 0, PT_WATR, 0, {0}, 0, PT_WATR, PT_WATR, 0},
		{"distilled water turns salty in salt water", PT_DSTW, 293.15f, 0, PT_SLTW, 0, {1, 0}, 0, PT_SLTW, PT_SLTW, 0},
		{"salt water kills plants", PT_SLTW, 293.15f, 0, PT_PLNT, 0, {4}, 0, PT_SLTW, 0, 0},
		{"salt water spares plants by chance", PT_SLTW, 293.15f, 0, PT_PLNT, 0, {5}, 0, PT_SLTW, PT_PLNT, 0},
		{"warm water and rubidium", PT_WATR, 290.0f, 0, PT_RBDM, 0, {0}, 0, PT_FIRE, PT_RBDM, 0},
		{"cold water and rubidium", PT_WATR, 280.0f, 0, PT_RBDM, 0, {0}, 0, PT_WATR, PT_RBDM, 1},
		{"cold water and rubidium, heat off", PT_WATR, 280.0f, 1, PT_LRBD, 0, {0}, 0, PT_FIRE, PT_LRBD, 0},
		{"salt water and rubidium", PT_SLTW, 290.0f, 0, PT_RBDM, 0, {0}, 0, PT_FIRE, PT_RBDM, 0},
		{"frozen distilled water and rubidium", PT_DSTW, 13.0f, 0, PT_RBDM, 0, {0}, 0, PT_FIRE, PT_RBDM, 0},
		{"distilled water at 12 K and rubidium", PT_DSTW, 12.0f, 0, PT_RBDM, 0, {0}, 0, PT_DSTW, PT_RBDM, 1},
		{"water puts out fire", PT_WATR, 293.15f, 0, PT_FIRE, 0, {1}, 0, PT_WATR, 0, 0},
		{"water dies putting out fire", PT_WATR, 293.15f, 0, PT_FIRE, 0, {0}, 1, 0, 0, 0},
		{"water spares the fire it made from rubidium", PT_WATR, 293.15f, 0, PT_FIRE, PT_WATR, {0}, 0, PT_WATR, PT_FIRE,
			1},
		{"salt water spares that fire too", PT_SLTW, 293.15f, 0, PT_FIRE, PT_WATR, {0}, 0, PT_SLTW, PT_FIRE, 1},
		{"distilled water puts out every fire", PT_DSTW, 293.15f, 0, PT_FIRE, PT_WATR, {1}, 0, PT_DSTW, 0, 0},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		sim->Clear();
		sim->legacyHeat = c.legacy;
		int water = Place(c.water, 100, 100);
		sim->particles[water].temp = c.temp;
		int n = Place(c.neighbour, 101, 100);
		sim->particles[n].ctype = c.neighbourCtype;
		// Scripted only after both particles are placed, so that a roll made while creating them
		// could not use up the script.
		sim->rng.Script(c.script);
		EXPECT_EQ(CallUpdate(sim, water), c.result);
		EXPECT_EQ(sim->particles[water].type, c.waterAfter);
		EXPECT_EQ(sim->particles[n].type, c.neighbourAfter);
		EXPECT_EQ(sim->rng.ScriptedRemaining(), c.remaining);
		EXPECT_TRUE(CheckSimulationInvariants(*sim, {.counts = false}));
	}
}

TEST_F(Liquids, WaterMadeFireFromRubidiumHasLifeFourAndMarksItsWater)
{
	int water = Place(PT_WATR, 100, 100);
	// The rubidium sits diagonally, so this also covers a neighbour that shares only a corner with
	// the water.
	Place(PT_RBDM, 101, 101);
	sim->rng.Script({0});
	CallUpdate(sim, water);
	EXPECT_EQ(sim->particles[water].type, PT_FIRE);
	EXPECT_EQ(sim->particles[water].life, 4);
	EXPECT_EQ(sim->particles[water].ctype, PT_WATR);

	int distilled = Place(PT_DSTW, 110, 100);
	// A value other than PT_WATR, so that the check below can tell a kept ctype from one marked
	// the way ordinary water is.
	sim->particles[distilled].ctype = 7;
	Place(PT_RBDM, 111, 101);
	sim->rng.Script({0});
	CallUpdate(sim, distilled);
	EXPECT_EQ(sim->particles[distilled].type, PT_FIRE);
	EXPECT_EQ(sim->particles[distilled].life, 4);
	EXPECT_EQ(sim->particles[distilled].ctype, 7) << "distilled water keeps its ctype";
}

TEST_F(Liquids, SolidsAndPastesHaveNoBehaviourOfTheirOwn)
{
	for (int t : {PT_WAX, PT_MWAX, PT_PSTE, PT_PSTS, PT_SALT})
	{
		SCOPED_TRACE(sim->elements[t].Name);
		EXPECT_EQ(sim->elements[t].Update, nullptr);
		// Compares function addresses: these elements must use the shared default itself, not a
		// function of their own that draws the same.
		EXPECT_EQ(sim->elements[t].Graphics, &Element::DefaultGraphics);
	}
}

// [SECTION] Carbonated water

TEST_F(Liquids, CarbonatedWaterDegasses)
{
	struct Case
	{
		const char* what;
		float pressure;
		int tmp;
		// The first roll is for degassing and is drawn only while the pressure is low enough. Then
		// comes the shimmer roll, where 1 means no jump, and last the roll made when the fizz runs
		// out. The case at 3.5 therefore lists the shimmer roll alone.
		std::vector<int> script;
		int becomes;
		// Degassing through the first roll adds 0.5 to the pressure, so -0.5 ends at 0. Degassing
		// at the end of the fizz adds only 0.2.
		float pressureAfter;
	};
	const Case cases[] = {
		{"at -0.5 at once", -0.5f, 0, {1000, 1}, PT_CO2, 0.0f},
		{"at 0 by chance", 0.0f, 0, {19, 1}, PT_CO2, 0.5f},
		{"at 0 by chance (miss)", 0.0f, 0, {20, 1}, PT_CBNW, 0.0f},
		{"never above 3", 3.5f, 0, {1}, PT_CBNW, 3.5f},
		{"when the fizz reaches 1", 0.0f, 1, {20, 1, 1}, PT_CO2, 0.2f},
		{"when the fizz reaches 1 (miss)", 0.0f, 1, {20, 1, 0}, PT_CBNW, 0.0f},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		sim->Clear();
		int water = Place(PT_CBNW, 100, 100);
		sim->particles[water].tmp = c.tmp;
		PressureAt(100, 100) = c.pressure;
		sim->rng.Script(c.script);
		EXPECT_EQ(CallUpdate(sim, water), 0);
		EXPECT_EQ(sim->particles[water].type, c.becomes);
		if (c.becomes == PT_CO2)
		{
			// A ctype of 5 marks gas that still carries its water. The whole-frame test further
			// down counts carriers by the same value.
			EXPECT_EQ(sim->particles[water].ctype, 5);
		}
		EXPECT_NEAR(PressureAt(100, 100), c.pressureAfter, 1e-6);
		EXPECT_EQ(sim->rng.ScriptedRemaining(), 0u);
	}
}

TEST_F(Liquids, CarbonatedWaterFizzesShimmersAndSpreadsTheFizz)
{
	PressureAt(100, 100) = 4.0f; // no degassing roll
	int water = Place(PT_CBNW, 100, 100);
	// The reference follows the slot, not the type, so it can still be read after the water has
	// turned into gas.
	Particle& w = sim->particles[water];

	// Shimmer: a jump to a random 0..39 one time in 200, else a step towards 20.
	w.tmp2 = 25;
	sim->rng.Script({1});
	CallUpdate(sim, water);
	EXPECT_EQ(w.tmp2, 24);
	w.tmp2 = 15;
	sim->rng.Script({1});
	CallUpdate(sim, water);
	EXPECT_EQ(w.tmp2, 16);
	sim->rng.Script({0, 33});
	CallUpdate(sim, water);
	EXPECT_EQ(w.tmp2, 33);

	// A powder starts the fizz; the count runs down by one a frame.
	int dust = Place(PT_DUST, 101, 100);
	w.tmp = 0;
	// The rolls are: no shimmer jump, the powder takes effect, the fizz lasts 7. In the next
	// update the fizz is already running, so the dust costs no further roll and only the shimmer
	// is scripted.
	sim->rng.Script({1, 0, 7});
	CallUpdate(sim, water);
	EXPECT_EQ(w.tmp, 7);
	sim->rng.Script({1});
	CallUpdate(sim, water);
	EXPECT_EQ(w.tmp, 6);
	// Removed so that the dust cannot start a new fizz and shift the rolls of the next steps.
	sim->KillParticle(dust);

	// A solid degasses still water now and then (not diamond or glass).
	PressureAt(100, 100) = 0.0f;
	// Two pixels away, so the search for solids has to reach beyond the touching pixels.
	int metal = Place(PT_METL, 100, 102);
	w.tmp = 0;
	sim->rng.Script({20, 1, 2});
	CallUpdate(sim, water);
	EXPECT_EQ(w.type, PT_CBNW) << "2 - P = 2 is not above a roll of 2";
	// After the missed degassing roll and the shimmer, the solid's roll of 1 is below 2 - P = 2.
	// That leads to one more roll, which also has to succeed.
	sim->rng.Script({20, 1, 1, 1});
	CallUpdate(sim, water);
	EXPECT_EQ(w.type, PT_CO2);
	sim->KillParticle(metal);

	// The fizz spreads between touching carbonated water, running one frame behind in slots
	// visited later.
	sim->Clear();
	// Above the degassing limit again, so each update below needs just its shimmer roll. Both
	// particles lie in this cell.
	PressureAt(100, 100) = 4.0f;
	int first = Place(PT_CBNW, 100, 100);
	int second = Place(PT_CBNW, 101, 100);
	// The result depends on which slot is updated first, so the test stops here if the order is
	// not the expected one.
	ASSERT_LT(first, second);
	sim->particles[second].tmp = 5;
	sim->rng.Script({1});
	CallUpdate(sim, first);
	EXPECT_EQ(sim->particles[first].tmp, 4);
	// The first particle passes on its 6 and then counts down to 5. The second still shows 6,
	// because its own countdown comes with its own update, later in the frame.
	sim->particles[first].tmp = 6;
	sim->particles[second].tmp = 0;
	sim->rng.Script({1});
	CallUpdate(sim, first);
	EXPECT_EQ(sim->particles[first].tmp, 5);
	EXPECT_EQ(sim->particles[second].tmp, 6);

	RendererBase renderer;
	renderer.sim = sim;
	// The shimmer is 5 above its resting value of 20. It is added once to red, twice to green and
	// eight times to blue, hence 5, 10 and 40.
	sim->particles[first].tmp2 = 25;
	GraphicsOutcome look = CallGraphics(renderer, sim->particles[first]);
	int colour = sim->elements[PT_CBNW].Colour;
	EXPECT_EQ(look.colourR, (colour >> 16) + 5);
	EXPECT_EQ(look.colourG, ((colour >> 8) & 0xFF) + 10);
	EXPECT_EQ(look.colourB, (colour & 0xFF) + 40);
}

// [SECTION] Mercury

TEST_F(Liquids, MercuryCapacityFollowsTemperature)
{
	struct Case
	{
		float temp;
		int roll;
		int capacity;
	};
	const float nan = std::numeric_limits<float>::quiet_NaN();
	// Capacity is 10000 / (temp + 1) less one, plus one if the roll is below the remainder. At 295
	// K, 10000 / 296 is 33 with 232 over, so the result is 32, or 33 for a roll under 232. At 9999
	// K it is 1 - 1 = 0, and at 0 K it is 10000 - 1 = 9999.
	const Case cases[] = {
		{295.0f, 231, 33}, // 10000 % 296 = 232: the fraction counts in 232 of 296 cases
		{295.0f, 232, 32},
		{9999.0f, 0, 0},
		{0.0f, 0, 9999},
		// Out-of-range temperatures that heat simulation off, tools and scripts can leave: no
		// division by zero, and they count as the nearest bound.
		{-1.0f, 0, 9999},
		{-5000.0f, 0, 9999},
		{nan, 0, 9999},
		{1e30f, 0, 0},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.temp);
		sim->rng.Script({c.roll});
		EXPECT_EQ(Element_MERC::capacity(sim, c.temp), c.capacity);
		// One roll is drawn whatever the temperature, even at the bounds, so the scripts of the
		// other mercury tests start with it.
		EXPECT_EQ(sim->rng.ScriptedRemaining(), 0u);
	}
}

TEST_F(Liquids, HotMercuryExpandsAndColdMercuryGathers)
{
	int drop = Place(PT_MERC, 100, 100);
	Particle& d = sim->particles[drop];
	d.temp = 9999.0f;
	// A colour of its own lets the loop below check that new drops inherit it.
	d.dcolour = 0xFF336699;
	EXPECT_EQ(d.tmp, 10);
	// At 9999 K there is room for nothing extra, so the drop gives one unit to each of its eight
	// free neighbours: tmp 10 - 8 = 2, and nine drops in all. Each levelling try then draws x and
	// y from 0 to 4, where 2 and 2 point at the drop itself.
	sim->rng.Script({0, 2, 2, 2, 2, 2, 2, 2, 2}); // capacity; four levelling tries at the centre
	EXPECT_EQ(CallUpdate(sim, drop), 0);
	EXPECT_EQ(CountOf(PT_MERC), 9);
	EXPECT_EQ(d.tmp, 2);
	EXPECT_EQ(Mercury(), 11);
	for (int i = 0; i <= sim->lastActiveParticle; ++i)
	{
		const Particle& p = sim->particles[i];
		if (i == drop || p.type != PT_MERC)
			continue;
		EXPECT_EQ(p.tmp, 0);
		EXPECT_FLOAT_EQ(p.temp, 9999.0f);
		EXPECT_EQ(p.dcolour, 0xFF336699u);
	}

	// Cooled to 0 K it swallows its neighbours, each with probability about a third.
	d.temp = 0.0f;
	std::vector<int> script = {0};
	// One roll for each of the eight neighbours. Seven succeed and bring one unit each, so tmp
	// goes from 2 to 9. With the one that escapes the total is again 10 + 1 = 11.
	for (int k = 0; k < 8; ++k)
		script.push_back(k == 3 ? 327 * 33 : 0); // the fourth neighbour escapes
	script.insert(script.end(), {2, 2, 2, 2, 2, 2, 2, 2});
	sim->rng.Script(script);
	CallUpdate(sim, drop);
	EXPECT_EQ(CountOf(PT_MERC), 2);
	EXPECT_EQ(d.tmp, 9);
	EXPECT_EQ(Mercury(), 11);
	EXPECT_EQ(sim->rng.ScriptedRemaining(), 0u);
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
}

TEST_F(Liquids, MercuryLevelsWithDropsAround)
{
	int drop = Place(PT_MERC, 100, 100);
	// Two pixels to the right, the edge of the levelling reach.
	int other = Place(PT_MERC, 102, 100);
	sim->particles[drop].temp = 0.0f; // room for all of it: no expanding
	sim->particles[other].tmp = 2;
	// After the capacity roll, 4 and 2 mean an offset of +2 and 0, which finds the other drop.
	// Stores of 10 and 2 level to 6 each. Unlike the sponge, mercury goes on after a hit, so the
	// three remaining tries need rolls too.
	sim->rng.Script({0, 4, 2, 2, 2, 2, 2, 2, 2});
	CallUpdate(sim, drop);
	EXPECT_EQ(sim->particles[drop].tmp, 6);
	EXPECT_EQ(sim->particles[other].tmp, 6);
	EXPECT_EQ(sim->rng.ScriptedRemaining(), 0u);
}

TEST_F(Liquids, TheTotalOfMercuryNeverChanges)
{
	// A pool of drops in a box of wall, heated and cooled in turns.
	for (int x = 96; x < 116; x += 4)
		for (int y = 96; y < 112; y += 4)
			if (x == 96 || x == 112 || y == 96 || y == 108)
				sim->wallMap[y / CELL][x / CELL] = WL_WALL;
	for (int x = 100; x < 112; ++x)
		for (int y = 100; y < 108; y += 2)
			Place(PT_MERC, x, y);
	// 12 columns by 4 rows make 48 drops of 11 units, 528 in all.
	const long long total = Mercury();
	// A fixed seed in place of scripts: far too many rolls are drawn to list them, yet a failure
	// can still be repeated exactly.
	sim->rng.Seed(12345);
	const float temps[] = {9999.0f, 4000.0f, 295.15f, 30.0f, 0.0f, 700.0f};
	for (int round = 0; round < 60; ++round)
	{
		// Each temperature holds for ten rounds, so the six entries cover the 60 rounds exactly. A
		// change to one number needs a change to the other.
		float temp = temps[round / 10];
		// The bound is read afresh on each pass, so drops that land in higher slots during a round
		// are updated in that same round.
		for (int i = 0; i <= sim->lastActiveParticle; ++i)
		{
			Particle& p = sim->particles[i];
			if (p.type != PT_MERC)
				continue;
			p.temp = temp;
			int x = PixelOf(p.x), y = PixelOf(p.y);
			if (sim->wallMap[y / CELL][x / CELL])
				continue; // drops never reach the wall without the movement step
			CallUpdate(sim, i);
		}
		ASSERT_EQ(Mercury(), total) << "round " << round;
	}
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
}

// [SECTION] Gel and sponge

TEST_F(Liquids, GelSoaksUpWaterAndSharesIt)
{
	int gel = Place(PT_GEL, 100, 100);
	int water = Place(PT_WATR, 101, 100);
	sim->rng.Script({499});
	CallUpdate(sim, gel);
	EXPECT_EQ(sim->particles[gel].tmp, 1);
	EXPECT_EQ(sim->particles[water].type, 0);

	// A full gel absorbs nothing and draws nothing.
	sim->particles[gel].tmp = 100;
	water = Place(PT_WATR, 101, 100);
	// A roll of 0 would have led to absorption. That it is left over shows that the full gel never
	// asked for it.
	sim->rng.Script({0});
	CallUpdate(sim, gel);
	EXPECT_EQ(sim->particles[water].type, PT_WATR);
	EXPECT_EQ(sim->rng.ScriptedRemaining(), 1u);
	sim->KillParticle(water);

	// Salt water leaves its salt behind one time in four.
	sim->particles[gel].tmp = 0;
	int salty = Place(PT_SLTW, 99, 100);
	// The first roll lets the gel absorb, the second leaves the salt behind. The particle keeps
	// its slot and only changes type.
	sim->rng.Script({49, 0});
	CallUpdate(sim, gel);
	EXPECT_EQ(sim->particles[salty].type, PT_SALT);
	sim->KillParticle(salty);

	// The water content evens out with other gel and with sponges.
	sim->particles[gel].tmp = 10;
	int wetter = Place(PT_GEL, 100, 101);
	sim->particles[wetter].tmp = 5;
	// One unit moves per update, towards the emptier side: 10 and 5 become 9 and 6. The sponge,
	// holding 20 against the gel's 9, then gives one back.
	CallUpdate(sim, gel);
	EXPECT_EQ(sim->particles[gel].tmp, 9);
	EXPECT_EQ(sim->particles[wetter].tmp, 6);
	sim->KillParticle(wetter);
	int sponge = Place(PT_SPNG, 100, 99);
	sim->particles[sponge].life = 20;
	CallUpdate(sim, gel);
	EXPECT_EQ(sim->particles[sponge].life, 19);
	EXPECT_EQ(sim->particles[gel].tmp, 10);

	// Out-of-range water is clamped first.
	sim->KillParticle(sponge);
	sim->particles[gel].tmp = 500;
	CallUpdate(sim, gel);
	EXPECT_EQ(sim->particles[gel].tmp, 100);
}

TEST_F(Liquids, GelPullsItselfAndPowderTogetherUnlessFull)
{
	for (int tmp : {99, 100})
	{
		SCOPED_TRACE(tmp);
		sim->Clear();
		int gel = Place(PT_GEL, 100, 100);
		sim->particles[gel].tmp = tmp;
		int dust = Place(PT_DUST, 101, 101);
		CallUpdate(sim, gel);
		// d^2 = 2: k = (1.5 / 3.5 - 0.5) x 5 = -0.357 with the full factor below 100.
		float k = tmp < 100 ? (1.5f / 3.5f - 0.5f) * 5.0f : 0.0f;
		// k is negative, so the gel moves by +0.357 on both axes towards the dust at the lower
		// right, while the dust moves by the same amount towards the gel.
		EXPECT_NEAR(sim->particles[gel].vx, -k, 1e-5);
		EXPECT_NEAR(sim->particles[gel].vy, -k, 1e-5);
		EXPECT_NEAR(sim->particles[dust].vx, k, 1e-5);
	}

	// Liquids pull a tenth as much; pixels two away only when they are gel or fixed.
	sim->Clear();
	int gel = Place(PT_GEL, 100, 100);
	Place(PT_OIL, 101, 101);
	CallUpdate(sim, gel);
	// The same distance term, times 0.5 instead of 5, gives a pull of about 0.036.
	EXPECT_NEAR(sim->particles[gel].vx, -(1.5f / 3.5f - 0.5f) * 0.5f, 1e-5);
	sim->Clear();
	gel = Place(PT_GEL, 100, 100);
	Place(PT_DUST, 102, 100);
	CallUpdate(sim, gel);
	EXPECT_EQ(sim->particles[gel].vx, 0.0f);

	RendererBase renderer;
	renderer.sim = sim;
	sim->particles[gel].tmp = 60;
	GraphicsOutcome look = CallGraphics(renderer, sim->particles[gel]);
	EXPECT_EQ(look.colourR, 144);
	EXPECT_EQ(look.colourG, 117);
	EXPECT_EQ(look.colourB, 104);
}

TEST_F(Liquids, SpongeSoaksUpReleasesAndLevels)
{
	int sponge = Place(PT_SPNG, 100, 100);
	Particle& s = sim->particles[sponge];
	int water = Place(PT_WATR, 101, 100);
	// The first roll absorbs the water. The rest are pairs of coordinates that aim each levelling
	// try at the sponge itself, so that nothing moves.
	sim->rng.Script({499, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2});
	CallUpdate(sim, sponge);
	EXPECT_EQ(s.life, 1);
	EXPECT_EQ(sim->particles[water].type, 0);

	// At 374 K it still absorbs (and, being that hot, steams); just above it gives its water
	// back instead.
	s.life = 5;
	s.temp = 374.0f;
	water = Place(PT_WATR, 101, 100);
	// The five units held and the one absorbed leave together as six clouds of steam, which
	// empties the sponge.
	sim->rng.Script({0});
	CallUpdate(sim, sponge);
	EXPECT_EQ(CountOf(PT_WATR), 0);
	EXPECT_EQ(s.life, 0);
	EXPECT_EQ(CountOf(PT_WTRV), 6);

	sim->Clear();
	sponge = Place(PT_SPNG, 100, 100);
	sim->particles[sponge].life = 5;
	sim->particles[sponge].temp = 374.01f;
	water = Place(PT_WATR, 101, 100);
	// The water beside the sponge is not absorbed and takes one of the eight pixels around it. The
	// other seven have room for the five released units, so six water particles are present at the
	// end.
	CallUpdate(sim, sponge);
	EXPECT_EQ(sim->particles[water].type, PT_WATR);
	EXPECT_EQ(sim->particles[sponge].life, 0);
	EXPECT_EQ(CountOf(PT_WATR), 6) << "five units went into the free pixels around";
	EXPECT_EQ(CountOf(PT_WTRV), 0);

	// Squeezed by pressure it releases too.
	sim->Clear();
	sponge = Place(PT_SPNG, 100, 100);
	sim->particles[sponge].life = 3;
	PressureAt(100, 100) = 3.5f;
	CallUpdate(sim, sponge);
	EXPECT_EQ(sim->particles[sponge].life, 0);
	EXPECT_EQ(CountOf(PT_WATR), 3);

	// Sponges level their water; the first transfer ends the tries.
	sim->Clear();
	sponge = Place(PT_SPNG, 100, 100);
	int other = Place(PT_SPNG, 101, 100);
	sim->particles[sponge].life = 10;
	sim->particles[other].life = 2;
	// Rolls of 3 and 2 mean an offset of +1 and 0, where the other sponge is. Contents of 10 and 2
	// level to 6 each.
	sim->rng.Script({3, 2});
	CallUpdate(sim, sponge);
	EXPECT_EQ(sim->particles[sponge].life, 6);
	EXPECT_EQ(sim->particles[other].life, 6);
	EXPECT_EQ(sim->rng.ScriptedRemaining(), 0u);

	RendererBase renderer;
	renderer.sim = sim;
	int colour = sim->elements[PT_SPNG].Colour;
	// Each unit of water darkens the colour by 15. At 50 units that would be 750, so the floors of
	// 50, 50 and 20 take over.
	for (int life : {0, 2, 10, 50})
	{
		sim->particles[sponge].life = life;
		GraphicsOutcome look = CallGraphics(renderer, sim->particles[sponge]);
		EXPECT_EQ(look.colourR, std::max((colour >> 16) - 15 * life, 50));
		EXPECT_EQ(look.colourG, std::max(((colour >> 8) & 0xFF) - 15 * life, 50));
		EXPECT_EQ(look.colourB, std::max((colour & 0xFF) - 15 * life, 20));
	}
}

TEST_F(Liquids, BurningSpongeDriesIntoSteam)
{
	int sponge = Place(PT_SPNG, 100, 100);
	sim->particles[sponge].life = 30;
	int fire = Place(PT_FIRE, 101, 100);
	sim->particles[fire].life = 100;
	// Nine tries with two coordinates each.
	std::vector<int> script(18, 2); // every levelling try at the centre
	sim->rng.Script(script);
	CallUpdate(sim, sponge);
	EXPECT_EQ(sim->particles[fire].life, 99) << "a flame above 60 loses a sixtieth";
	// 30 less a third is 20; then one steam per free pixel, each 20 K colder.
	EXPECT_EQ(CountOf(PT_WTRV), 7);
	EXPECT_EQ(sim->particles[sponge].life, 13);
	EXPECT_FLOAT_EQ(sim->particles[sponge].temp, 295.15f - 140.0f);
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
}

// [SECTION] Acids

TEST_F(Liquids, AcidDissolvesByHardness)
{
	struct Case
	{
		const char* what;
		int life;
		// The acid dissolves its neighbour when the roll is below that neighbour's hardness, so 29
		// succeeds against 30 and 30 does not. Below a life of 50 even a roll of 0 does not help.
		int roll;
		bool dissolves, acidDies;
	};
	// DUST has Hardness 30.
	const Case cases[] = {
		{"strong acid, lucky roll", 75, 29, true, false},
		{"strong acid, unlucky roll", 75, 30, false, false},
		{"acid at 50 still dissolves", 50, 0, true, false},
		{"acid at 50 dies when it fails", 50, 30, false, true},
		{"weak acid dies at the first contact", 49, 0, false, true},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		sim->Clear();
		int acid = Place(PT_ACID, 100, 100);
		sim->particles[acid].life = c.life;
		int dust = Place(PT_DUST, 101, 100);
		// The hardness roll is followed by two levelling tries, both aimed at the acid itself.
		sim->rng.Script({c.roll, 2, 2, 2, 2});
		EXPECT_EQ(CallUpdate(sim, acid), c.acidDies ? 1 : 0);
		EXPECT_EQ(sim->particles[dust].type, c.dissolves ? 0 : PT_DUST);
		EXPECT_EQ(sim->particles[acid].type, c.acidDies ? 0 : PT_ACID);
		if (c.dissolves)
		{
			EXPECT_EQ(sim->particles[acid].life, c.life - 1);
			EXPECT_FLOAT_EQ(sim->particles[acid].temp, sim->elements[PT_ACID].Temperature + 210);
		}
	}
}

TEST_F(Liquids, AcidCannotReachThroughGlass)
{
	for (bool glass : {false, true})
	{
		SCOPED_TRACE(glass ? "glass between" : "nothing between");
		sim->Clear();
		int acid = Place(PT_ACID, 100, 100);
		if (glass)
			Place(PT_GLAS, 101, 100);
		// Two pixels away, so that there is one pixel between acid and dust for the glass to fill.
		int dust = Place(PT_DUST, 102, 100);
		if (glass)
			sim->rng.Script({999, 0, 2, 2, 2, 2}); // the glass (hardness 0) is never dissolved anyway
		else
			sim->rng.Script({0, 2, 2, 2, 2});
		CallUpdate(sim, acid);
		EXPECT_EQ(sim->particles[dust].type, glass ? PT_DUST : 0);
	}
}

TEST_F(Liquids, AcidIgnitesExplosivesTurnsCausticAndLevels)
{
	int acid = Place(PT_ACID, 100, 100);
	int gunpowder = Place(PT_GUNP, 101, 100);
	CallUpdate(sim, acid);
	EXPECT_EQ(sim->particles[acid].type, PT_FIRE);
	EXPECT_EQ(sim->particles[acid].life, 4);
	EXPECT_EQ(sim->particles[gunpowder].type, PT_FIRE);
	EXPECT_EQ(sim->particles[gunpowder].life, 4);

	sim->Clear();
	acid = Place(PT_ACID, 100, 100);
	int steam = Place(PT_WTRV, 100, 101);
	// The first roll turns the acid caustic, and a second roll of 10 gives it a life of 35. The
	// steam is used up. The last four rolls are the two levelling tries at the centre.
	sim->rng.Script({0, 10, 2, 2, 2, 2});
	CallUpdate(sim, acid);
	EXPECT_EQ(sim->particles[acid].type, PT_CAUS);
	EXPECT_EQ(sim->particles[acid].life, 35);
	EXPECT_EQ(sim->particles[steam].type, 0);

	// Clones wear acid out; other acid is left alone but shares its strength.
	sim->Clear();
	acid = Place(PT_ACID, 100, 100);
	int other = Place(PT_ACID, 102, 100);
	sim->particles[other].life = 55;
	Place(PT_CLNE, 99, 99);
	// Rolls of 4 and 2 find the acid two pixels to the right, and both end with the same strength
	// of 65. The second try points at the centre.
	sim->rng.Script({4, 2, 2, 2});
	EXPECT_EQ(CallUpdate(sim, acid), 0);
	EXPECT_EQ(sim->particles[acid].life, 65);
	EXPECT_EQ(sim->particles[other].life, 65);
	EXPECT_EQ(sim->rng.ScriptedRemaining(), 0u);
	// At 50 a contact that dissolves nothing kills the acid. The clone cannot be dissolved, so its
	// presence is enough.
	sim->particles[acid].life = 50;
	EXPECT_EQ(CallUpdate(sim, acid), 1);
	EXPECT_EQ(sim->particles[acid].type, 0);
}

TEST_F(Liquids, CausticGasDissolvesWithoutAcidsOtherReactions)
{
	int caustic = Place(PT_CAUS, 100, 100);
	int gunpowder = Place(PT_GUNP, 101, 100);
	int other = Place(PT_CAUS, 102, 100);
	sim->particles[other].life = 10;
	// Only the hardness roll is scripted: without levelling there are no coordinates to draw.
	sim->rng.Script({0});
	EXPECT_EQ(CallUpdate(sim, caustic), 0);
	EXPECT_EQ(sim->particles[gunpowder].type, 0) << "dissolved, not lit";
	EXPECT_EQ(sim->particles[caustic].life, 74);
	EXPECT_EQ(sim->particles[other].life, 10) << "caustic gas does not level";
	EXPECT_EQ(sim->rng.ScriptedRemaining(), 0u);
}

TEST_F(Liquids, AcidColour)
{
	RendererBase renderer;
	renderer.sim = sim;
	int acid = Place(PT_ACID, 100, 100);
	int colour = sim->elements[PT_ACID].Colour;
	struct Case
	{
		int life, shade;
	};
	// The shade is three times the life above 49, with life capped at 75 and the shade never below
	// 1. A life of 60 gives 3 x 11 = 33; 75 and 90 both give 3 x 26 = 78.
	for (Case c : {Case{75, 78}, Case{90, 78}, Case{60, 33}, Case{49, 1}, Case{10, 1}})
	{
		SCOPED_TRACE(c.life);
		sim->particles[acid].life = c.life;
		GraphicsOutcome look = CallGraphics(renderer, sim->particles[acid]);
		EXPECT_EQ(look.colourR, (colour >> 16) + 4 * c.shade);
		EXPECT_EQ(look.colourG, ((colour >> 8) & 0xFF) + c.shade);
		EXPECT_EQ(look.colourB, (colour & 0xFF) + 2 * c.shade);
		EXPECT_EQ(look.pixelMode, int(PMODE_FLAT | PMODE_BLUR));
	}
}

// [SECTION] Goo and clay

TEST_F(Liquids, SqueezedGooDriftsWithTheAir)
{
	int goo = Place(PT_GOO, 100, 100);
	// Cell 25, 25 is the one that holds pixel 100, 100, because a cell is 4 pixels wide.
	sim->airVelocityX[25][25] = 2.0f;
	PressureAt(100, 100) = 1.0f;
	CallUpdate(sim, goo);
	EXPECT_EQ(sim->particles[goo].life, 0);
	EXPECT_EQ(sim->particles[goo].vx, 0.0f);
	// Goo yields only above a pressure of 1; exactly 1 left it alone. The roll of 79 is added to
	// 300 for its life, and a tenth of the air's speed of 2 becomes its own.
	PressureAt(100, 100) = 1.1f;
	sim->rng.Script({79});
	CallUpdate(sim, goo);
	EXPECT_EQ(sim->particles[goo].life, 379);
	EXPECT_FLOAT_EQ(sim->particles[goo].vx, 0.2f);
}

TEST_F(Liquids, ClayMakesPasteExplodesWithNitroAndClumps)
{
	int clay = Place(PT_CLST, 100, 100);
	int water = Place(PT_WATR, 101, 100);
	sim->rng.Script({1});
	CallUpdate(sim, clay);
	EXPECT_EQ(sim->particles[clay].type, PT_CLST);
	// A roll of 0 hits where the 1 before it missed. The water is used up in making the paste.
	sim->rng.Script({0});
	CallUpdate(sim, clay);
	EXPECT_EQ(sim->particles[clay].type, PT_PSTS);
	EXPECT_EQ(sim->particles[water].type, 0);

	sim->Clear();
	clay = Place(PT_CLST, 100, 100);
	int nitro = Place(PT_NITR, 99, 101);
	CallUpdate(sim, clay);
	EXPECT_EQ(sim->particles[clay].type, PT_BANG);
	EXPECT_EQ(sim->particles[nitro].type, PT_BANG);

	// Cold clay clumps ten times as strongly as hot clay.
	float pulls[2];
	for (int k = 0; k < 2; ++k)
	{
		sim->Clear();
		clay = Place(PT_CLST, 100, 100);
		sim->particles[clay].temp = k ? 360.0f : 190.0f;
		// The neighbour is two pixels across and one down, so the pull along y must be half the
		// pull along x.
		Place(PT_CLST, 102, 101);
		CallUpdate(sim, clay);
		pulls[k] = sim->particles[clay].vx;
		EXPECT_FLOAT_EQ(sim->particles[clay].vy, pulls[k] / 2);
	}
	EXPECT_FLOAT_EQ(pulls[0], 0.1f);
	EXPECT_FLOAT_EQ(pulls[1], 0.01f);
}

TEST_F(Liquids, ClayAndQuartzAreShadedByTmp)
{
	RendererBase renderer;
	renderer.sim = sim;
	// Clay borrows the graphics function of quartz, so a change to that function alters the look
	// of both.
	EXPECT_EQ(sim->elements[PT_CLST].Graphics, &Element_QRTZ::graphics);
	for (int type : {PT_CLST, PT_QRTZ})
	{
		int i = Place(type, 100, 100);
		int red = sim->elements[type].Colour >> 16;
		// A tmp of 5 is neutral and each step away from it shifts the colour by 16: 0 gives -80
		// and 10 gives +80.
		for (int tmp : {0, 5, 6, 10})
		{
			sim->particles[i].tmp = tmp;
			GraphicsOutcome look = CallGraphics(renderer, sim->particles[i]);
			EXPECT_EQ(look.colourR, red + (tmp - 5) * 16) << type << " tmp " << tmp;
			EXPECT_EQ(look.result, 0);
		}
		sim->KillParticle(i);
	}
}

// [SECTION] Whole frames

class LiquidFrames : public Liquids
{
protected:
	// The base setup has to run first, as the lines after it change the simulation it prepares.
	// The box keeps the particles together over many frames, which the counts in these tests rely
	// on.
	void SetUp() override
	{
		Liquids::SetUp();
		sim->air->airMode = AirField::AIR_NO_UPDATE; // pressures stay as a test sets them
		// A closed box of wall, cells 70..80 by 40..50: pixels 284..319 by 164..199 inside.
		for (int cx = 70; cx <= 80; ++cx)
			for (int cy = 40; cy <= 50; ++cy)
				if (cx == 70 || cx == 80 || cy == 40 || cy == 50)
					sim->wallMap[cy][cx] = WL_WALL;
	}
	void TearDown() override { sim->air->airMode = AirField::AIR_ON; }

	void SetTemperature(int type, float temp)
	{
		for (int i = 0; i <= sim->lastActiveParticle; ++i)
			if (sim->particles[i].type == type)
				sim->particles[i].temp = temp;
	}
};

TEST_F(LiquidFrames, MercurysTotalStaysConstantWhileItExpandsAndGathers)
{
	for (int x = 290; x < 310; ++x)
		for (int y = 190; y < 200; y += 2)
			Place(PT_MERC, x, y);
	// 20 columns by 5 rows make 100 drops, 1100 units in all.
	const long long total = Mercury();
	SetTemperature(PT_MERC, 3000.0f);
	for (int frame = 0; frame < 80; ++frame)
	{
		sim->StepFrame();
		ASSERT_EQ(Mercury(), total) << "heated, frame " << frame;
	}
	const int expanded = CountOf(PT_MERC);
	// At 3000 K a drop has room for a tmp of 2 or 3, that is 3 or 4 units, so 1100 units call for
	// roughly 275 to 370 drops. At 20 K the room is over 470, and a few drops could hold
	// everything.
	EXPECT_GT(expanded, 200) << "hot mercury spreads into more drops";
	SetTemperature(PT_MERC, 20.0f);
	for (int frame = 0; frame < 80; ++frame)
	{
		sim->StepFrame();
		ASSERT_EQ(Mercury(), total) << "cooled, frame " << frame;
	}
	EXPECT_LT(CountOf(PT_MERC), expanded / 4) << "cold mercury gathers into fewer drops";
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
}

TEST_F(LiquidFrames, CarbonDioxideCarbonatesWaterThatDegassesAndGivesItBack)
{
	// Fills the box from wall to wall with ten rows of water under six rows of gas, so the two
	// meet along the full width.
	for (int x = 284; x < 320; ++x)
	{
		for (int y = 190; y < 200; ++y)
			Place(PT_WATR, x, y);
		for (int y = 184; y < 190; ++y)
			Place(PT_CO2, x, y);
	}
	for (int frame = 0; frame < 100; ++frame)
		sim->StepFrame();
	const int carbonated = CountOf(PT_CBNW);
	EXPECT_GT(carbonated, 20);

	// Low pressure takes the gas out of the water at once; the gas keeps its water. (Each
	// degassing raises the pressure a little, so start well below the threshold.)
	for (int cx = 71; cx < 80; ++cx)
		for (int cy = 41; cy < 50; ++cy)
			sim->airPressure[cy][cx] = -100.0f;
	sim->StepFrame();
	EXPECT_EQ(CountOf(PT_CBNW), 0);
	int carrying = 0;
	for (int i = 0; i <= sim->lastActiveParticle; ++i)
		carrying += sim->particles[i].type == PT_CO2 && sim->particles[i].ctype == 5;
	// (In the same frame a few of them already drop their water or carbonate more.)
	EXPECT_GT(carrying, carbonated / 2);

	// Back at normal pressure the gas drops its water again, a little at a time.
	for (int cx = 71; cx < 80; ++cx)
		for (int cy = 41; cy < 50; ++cy)
			sim->airPressure[cy][cx] = 3.5f; // no degassing of new carbonated water either
	const int water = CountOf(PT_WATR);
	for (int frame = 0; frame < 100; ++frame)
		sim->StepFrame();
	// Both kinds are counted, because water that the gas drops may be carbonated again before the
	// frames are over.
	EXPECT_GT(CountOf(PT_WATR) + CountOf(PT_CBNW), water);
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
}

} // namespace
