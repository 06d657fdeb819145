// Ice, vapour, gases and phase changes: steam, ice, snow, rime, fog, freeze powder and freeze
// water, carbon dioxide and Boyle gas.
#include "simulation/SimulationFixture.h"
#include "simulation/elements/ElementCallbacks.h"

#include "simulation/AirField.h"

#include "simulation/elements/ElementClasses.h"

#include <vector>

namespace
{

// Checks how steam, ice, snow, rime, fog, freezing agents and gases react to neighbours, heat and
// pressure, mostly by running one particle's update by hand and reading back the simulation. The
// usual path is to place particles at pixel positions, set their state, script the random rolls,
// call the update and look at type, life, ctype and temperature. Rolls are consumed in order, so a
// script must match the order in which an update scans its surroundings; ScriptedRemaining then
// tells whether a branch got as far as rolling. The IceFrames tests instead run whole frames
// inside a walled box, where movement and heat flow take part too.
class IceAndGases : public SimulationTest
{
protected:
	// Takes pixel coordinates and returns a reference into the air grid, so tests can set pressure
	// as well as read it. All pixels of one cell share the value, and the grid is indexed row
	// first.
	float& PressureAt(int x, int y) { return sim->airPressure[y / CELL][x / CELL]; }

	// A spark on a metal particle, the way sparks are made.
	int Spark(int x, int y)
	{
		// The metal is placed first and then changed, so the spark keeps PT_METL in ctype as the
		// material it runs on. Its life is set last, after the type change.
		int i = Place(PT_METL, x, y);
		sim->particles[i].ctype = PT_METL;
		sim->ChangeParticleType(i, x, y, PT_SPRK);
		sim->particles[i].life = 4;
		return i;
	}

	// Scans the particle slots directly, so it reflects the types as they are now.
	// lastActiveParticle is itself a valid index, hence the inclusive bound.
	int CountOf(int type)
	{
		int count = 0;
		for (int i = 0; i <= sim->lastActiveParticle; ++i)
			count += sim->particles[i].type == type;
		return count;
	}
};

// [SECTION] Steam

TEST_F(IceAndGases, SteamAndRubidium)
{
	struct Case
	{
		float temp;
		int legacy;
		bool burns;
	};
	// Each case that must not burn differs from the burning one in a single point: 10 K less heat,
	// or the legacy heat mode switched on.
	for (Case c : {Case{290.0f, 0, true}, Case{280.0f, 0, false}, Case{290.0f, 1, false}})
	{
		SCOPED_TRACE(testing::Message() << c.temp << " K, legacy " << c.legacy);
		sim->Clear();
		sim->legacyHeat = c.legacy;
		int steam = Place(PT_WTRV, 100, 100);
		sim->particles[steam].temp = c.temp;
		// Two right and two up is a corner of the area the steam searches, so the reaction is
		// tested at its full reach.
		Place(PT_LRBD, 102, 98);
		sim->rng.Script({0});
		EXPECT_EQ(CallUpdate(sim, steam), 0);
		const Particle& s = sim->particles[steam];
		EXPECT_EQ(s.type, c.burns ? PT_FIRE : PT_WTRV);
		if (c.burns)
		{
			EXPECT_EQ(s.life, 4);
			EXPECT_EQ(s.ctype, PT_WATR);
		}
		// A roll left over proves that temperature and legacy mode are tested before the random
		// chance, not after it.
		EXPECT_EQ(sim->rng.ScriptedRemaining(), c.burns ? 0u : 1u);
	}
}

// The steam looks two pixels every way, corners included, and no further; near the grid's edge
// the look is cut off by the edge.
TEST_F(IceAndGases, SteamFindsRubidiumAnywhereInItsFiveByFiveBlockOnly)
{
	struct Case
	{
		int steamX, steamY, dx, dy;
		bool burns;
	};
	// The first four rows are the corners, the next two are direct neighbours, and the three at
	// distance 3 lie just outside. The last three put the steam so near an edge that part of its
	// block falls off the grid, with the rubidium still on it.
	const Case cases[] = {
		{100, 100, -2, -2, true}, {100, 100, 2, -2, true}, {100, 100, -2, 2, true},
		{100, 100, 2, 2, true}, {100, 100, 0, 1, true}, {100, 100, -1, 0, true},
		{100, 100, 3, 0, false}, {100, 100, 0, -3, false}, {100, 100, -3, 3, false},
		{1, 100, -1, 2, true}, {100, 2, 1, -1, true}, {XRES - 2, YRES - 2, 1, 1, true},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(testing::Message() << "steam at " << c.steamX << "," << c.steamY << ", rubidium at +"
										<< c.dx << ",+" << c.dy);
		sim->Clear();
		const int steam = Place(PT_WTRV, c.steamX, c.steamY);
		sim->particles[steam].temp = 290.0f;
		// The placement has to succeed, or the cases that expect no fire would pass with no
		// rubidium there at all.
		ASSERT_GE(Place(PT_RBDM, c.steamX + c.dx, c.steamY + c.dy), 0);
		sim->rng.Script({0});
		CallUpdate(sim, steam);
		EXPECT_EQ(sim->particles[steam].type, c.burns ? PT_FIRE : PT_WTRV);
	}
}

TEST_F(IceAndGases, SteamFromAHydrogenFlameCoolsWhileVeryHot)
{
	struct Case
	{
		int ctype;
		float temp, after;
	};
	// Only steam whose ctype is PT_FIRE cools, by 2 K per update: 2000 becomes 1998. At exactly
	// 1273 K nothing happens, so the limit is exclusive, and the last case shows that heat alone
	// is not enough.
	for (Case c : {Case{PT_FIRE, 2000.0f, 1998.0f}, Case{PT_FIRE, 1273.0f, 1273.0f}, Case{0, 2000.0f, 2000.0f}})
	{
		sim->Clear();
		int steam = Place(PT_WTRV, 100, 100);
		sim->particles[steam].ctype = c.ctype;
		sim->particles[steam].temp = c.temp;
		CallUpdate(sim, steam);
		EXPECT_FLOAT_EQ(sim->particles[steam].temp, c.after) << c.ctype << " at " << c.temp;
	}
}

// [SECTION] Ice and snow

TEST_F(IceAndGases, SaltThawsIceOnlyAboveSaltWatersFreezingPoint)
{
	// Pins the value that the temperatures below are built around; if the element's data changes,
	// this fails first and explains the other failures.
	EXPECT_FLOAT_EQ(sim->elements[PT_SLTW].LowTemperature, 252.05f);
	// The first value sits exactly on the freezing point and must stay ice, the second is just
	// above and thaws. A winning roll is offered both times, and at the limit it must remain
	// unused.
	for (float temp : {252.05f, 252.1f})
	{
		SCOPED_TRACE(temp);
		sim->Clear();
		int ice = Place(PT_ICEI, 100, 100);
		sim->particles[ice].temp = temp;
		int salt = Place(PT_SLTW, 101, 100);
		sim->rng.Script({0});
		CallUpdate(sim, ice);
		bool thaws = temp > 252.05f;
		EXPECT_EQ(sim->particles[ice].type, thaws ? PT_SLTW : PT_ICEI);
		EXPECT_EQ(sim->particles[salt].type, PT_SLTW);
		EXPECT_EQ(sim->rng.ScriptedRemaining(), thaws ? 0u : 1u);
	}

	// Snow has no such limit.
	sim->Clear();
	int snow = Place(PT_SNOW, 100, 100);
	sim->particles[snow].temp = 100.0f;
	int salt = Place(PT_SALT, 100, 102);
	// A roll of 1 misses and 0 hits. The hit turns both partners into salt water, even at 100 K
	// and with the salt two pixels away.
	sim->rng.Script({1});
	CallUpdate(sim, snow);
	EXPECT_EQ(sim->particles[snow].type, PT_SNOW);
	sim->rng.Script({0});
	CallUpdate(sim, snow);
	EXPECT_EQ(sim->particles[snow].type, PT_SLTW);
	EXPECT_EQ(sim->particles[salt].type, PT_SLTW);
}

TEST_F(IceAndGases, IceFromFreezeWaterKeepsCoolingAndFreezesFreezePowder)
{
	int ice = Place(PT_ICEI, 100, 100);
	EXPECT_EQ(sim->particles[ice].ctype, PT_WATR);
	CallUpdate(sim, ice);
	EXPECT_FLOAT_EQ(sim->particles[ice].temp, sim->elements[PT_ICEI].Temperature) << "plain ice keeps its heat";

	int powder = Place(PT_FRZZ, 101, 101);
	// The roll decides only whether the powder freezes. Touching it marks the ice as made from
	// freeze water even when that roll misses.
	sim->rng.Script({1});
	CallUpdate(sim, ice);
	EXPECT_EQ(sim->particles[ice].ctype, PT_FRZW);
	EXPECT_EQ(sim->particles[powder].type, PT_FRZZ);
	// Read after the first contact, so that the difference below is the cooling of exactly one
	// update.
	float temp = sim->particles[ice].temp;
	sim->rng.Script({0});
	CallUpdate(sim, ice);
	EXPECT_FLOAT_EQ(sim->particles[ice].temp, temp - 1.0f);
	EXPECT_EQ(sim->particles[powder].type, PT_ICEI);

	// The cooling stops at 0 K; snow made from freeze water cools the same way.
	sim->particles[ice].temp = 0.5f;
	// One more step of 1 K would give -0.5 K, so this shows the clamp at zero.
	CallUpdate(sim, ice);
	EXPECT_FLOAT_EQ(sim->particles[ice].temp, 0.0f);
	int snow = Place(PT_SNOW, 110, 100);
	sim->particles[snow].ctype = PT_FRZW;
	sim->particles[snow].temp = 200.0f;
	CallUpdate(sim, snow);
	EXPECT_FLOAT_EQ(sim->particles[snow].temp, 199.0f);
}

// [SECTION] Rime and fog

TEST_F(IceAndGases, RimeHoldsStillAndThawsIntoFog)
{
	int rime = Place(PT_RIME, 100, 100);
	sim->particles[rime].vx = 1.0f;
	sim->particles[rime].vy = -2.0f;
	CallUpdate(sim, rime);
	EXPECT_EQ(sim->particles[rime].vx, 0.0f);
	EXPECT_EQ(sim->particles[rime].vy, 0.0f);

	int fog = Place(PT_FOG, 101, 100);
	CallUpdate(sim, rime);
	EXPECT_EQ(sim->particles[rime].type, PT_RIME) << "uncharged fog does not thaw rime";
	// The thawed rime takes over the fog's life, so the charge is passed on unchanged.
	sim->particles[fog].life = 33;
	CallUpdate(sim, rime);
	EXPECT_EQ(sim->particles[rime].type, PT_FOG);
	EXPECT_EQ(sim->particles[rime].life, 33);

	sim->Clear();
	rime = Place(PT_RIME, 100, 100);
	Spark(99, 99);
	// The roll sets the charge of the new fog: 49 ends up as a life of 109, which is 60 more.
	sim->rng.Script({49});
	CallUpdate(sim, rime);
	EXPECT_EQ(sim->particles[rime].type, PT_FOG);
	EXPECT_EQ(sim->particles[rime].life, 109);
}

TEST_F(IceAndGases, FogFreezesOnSolidsAndSparksChargeIt)
{
	struct Case
	{
		const char* what;
		int neighbour, life;
		std::vector<int> script;
		int becomes;
		size_t remaining;
	};
	// A roll of 5 freezes and 6 does not. Charged fog and clones still use up the roll, so those
	// checks come after it, while gas is ruled out before any roll is made.
	const Case cases[] = {
		{"on metal", PT_METL, 0, {5}, PT_RIME, 0},
		{"on metal (miss)", PT_METL, 0, {6}, PT_FOG, 0},
		{"charged fog does not freeze", PT_METL, 3, {0}, PT_FOG, 0},
		{"not on clones", PT_CLNE, 0, {0}, PT_FOG, 0},
		{"not next to gas", PT_GAS, 0, {0}, PT_FOG, 1},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		sim->Clear();
		int fog = Place(PT_FOG, 100, 100);
		sim->particles[fog].life = c.life;
		Place(c.neighbour, 101, 100);
		sim->rng.Script(c.script);
		CallUpdate(sim, fog);
		EXPECT_EQ(sim->particles[fog].type, c.becomes);
		EXPECT_EQ(sim->rng.ScriptedRemaining(), c.remaining);
	}

	sim->Clear();
	int fog = Place(PT_FOG, 100, 100);
	sim->particles[fog].life = 2;
	Spark(101, 101);
	// The 0 would freeze uncharged fog, but the life of 2 prevents that. The 7 is then added to
	// the charge: 2 + 7 = 9.
	sim->rng.Script({0, 7});
	CallUpdate(sim, fog);
	EXPECT_EQ(sim->particles[fog].type, PT_FOG);
	EXPECT_EQ(sim->particles[fog].life, 9);
}

// [SECTION] Freeze powder and freeze water

TEST_F(IceAndGases, FreezePowderTurnsWaterIntoFreezeWaterAndIsUsedUp)
{
	int powder = Place(PT_FRZZ, 100, 100);
	int a = Place(PT_WATR, 99, 100);
	int b = Place(PT_WATR, 100, 101);
	int c = Place(PT_WATR, 101, 99);
	// The three waters are visited column by column from the left, which is the order a, b, c. A
	// roll of 5 misses for each of them.
	sim->rng.Script({5, 5, 5});
	EXPECT_EQ(CallUpdate(sim, powder), 0);
	EXPECT_EQ(sim->particles[powder].type, PT_FRZZ);
	// Now 4 and 0 hit and the 5 in between misses. Since c is converted after a, the powder
	// finishes its scan before it is removed, and the return value of 1 reports that it is gone.
	sim->rng.Script({4, 5, 0});
	EXPECT_EQ(CallUpdate(sim, powder), 1);
	EXPECT_EQ(sim->particles[powder].type, 0);
	EXPECT_EQ(sim->particles[a].type, PT_FRZW);
	EXPECT_EQ(sim->particles[a].life, 100);
	EXPECT_EQ(sim->particles[b].type, PT_WATR);
	EXPECT_EQ(sim->particles[c].type, PT_FRZW);
	EXPECT_TRUE(CheckSimulationInvariants(*sim, {.counts = false}));
}

TEST_F(IceAndGases, FreezeWaterSpreadsAndFreezes)
{
	struct Case
	{
		const char* what;
		int life;
		std::vector<int> script;
		bool freezes;
	};
	// The first test runs only at life 0 and passes up to 12. The second passes when the roll is
	// below 100 minus life: at life 40 the limit is 60, so 59 freezes and 60 does not; at life 100
	// no roll is low enough.
	const Case cases[] = {
		{"first test", 0, {12}, true},
		{"second test", 0, {13, 99}, true},
		{"neither test", 0, {13, 100}, false},
		{"made by powder: only the second test, which never passes", 100, {0}, false},
		{"partly charged", 40, {59}, true},
		{"partly charged (miss)", 40, {60}, false},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		sim->Clear();
		int frzw = Place(PT_FRZW, 100, 100);
		sim->particles[frzw].life = c.life;
		sim->particles[frzw].temp = 150.0f;
		sim->rng.Script(c.script);
		EXPECT_EQ(CallUpdate(sim, frzw), 0);
		const Particle& f = sim->particles[frzw];
		EXPECT_EQ(f.type, c.freezes ? PT_ICEI : PT_FRZW);
		if (c.freezes)
		{
			EXPECT_EQ(f.ctype, PT_FRZW);
			EXPECT_FLOAT_EQ(f.temp, 0.0f) << "200 K colder, but not below 0 K";
		}
		EXPECT_EQ(sim->rng.ScriptedRemaining(), 0u);
	}

	// It turns touching water into freeze water, keeping the water's life.
	sim->Clear();
	int frzw = Place(PT_FRZW, 100, 100);
	// With this life the freeze water cannot freeze itself, so it stays around for both updates.
	// The first roll in each script is for the water, the second for its own freezing test.
	sim->particles[frzw].life = 100;
	int water = Place(PT_WATR, 101, 100);
	sim->particles[water].life = 7;
	sim->rng.Script({5, 0});
	CallUpdate(sim, frzw);
	EXPECT_EQ(sim->particles[water].type, PT_WATR);
	sim->rng.Script({4, 0});
	CallUpdate(sim, frzw);
	EXPECT_EQ(sim->particles[water].type, PT_FRZW);
	EXPECT_EQ(sim->particles[water].life, 7);
}

// [SECTION] Carbon dioxide

TEST_F(IceAndGases, CarbonatedGasGivesItsWaterBack)
{
	int gas = Place(PT_CO2, 100, 100);
	sim->particles[gas].ctype = 5;
	// One roll per position around it; the eighth position, (-1, 0), wins. The new water is
	// then a neighbour like any other (a roll of 1 does not carbonate it).
	std::vector<int> script(7, 20);
	// 19 is the highest roll seen to win here, as 20 loses. Once the water is released ctype is 0,
	// so the remaining positions ask for no roll.
	script.insert(script.end(), {19, 1});
	sim->rng.Script(script);
	CallUpdate(sim, gas);
	EXPECT_EQ(sim->particles[gas].ctype, 0);
	EXPECT_EQ(TypeAt(99, 100), PT_WATR);
	EXPECT_EQ(sim->rng.ScriptedRemaining(), 0u) << "plain CO2 rolls no more";

	// A failed creation keeps the water in the gas.
	sim->Clear();
	gas = Place(PT_CO2, 100, 100);
	sim->particles[gas].ctype = 5;
	// The wall cell spans pixels 96 to 99 both ways, so the winning roll at (98, 98) cannot create
	// a particle there.
	sim->wallMap[98 / CELL][98 / CELL] = WL_WALL; // covers the first position, (98, 98)
	// One roll for each position of the five by five block except the gas's own: 25 - 1 = 24. Only
	// the first one wins.
	script.assign(24, 20);
	script[0] = 0;
	sim->rng.Script(script);
	CallUpdate(sim, gas);
	EXPECT_EQ(TypeAt(98, 98), 0);
	EXPECT_EQ(sim->particles[gas].ctype, 5);
}

TEST_F(IceAndGases, CarbonDioxideSmothersFireAndCarbonatesWater)
{
	int gas = Place(PT_CO2, 100, 100);
	int fire = Place(PT_FIRE, 101, 100);
	// The fire goes out whatever this roll is; the roll decides whether the gas is used up with
	// it. 1 keeps the gas, 0 removes it.
	sim->rng.Script({1});
	EXPECT_EQ(CallUpdate(sim, gas), 0);
	EXPECT_EQ(sim->particles[fire].type, 0);
	EXPECT_EQ(sim->particles[gas].type, PT_CO2);
	Place(PT_FIRE, 101, 100);
	sim->rng.Script({0});
	EXPECT_EQ(CallUpdate(sim, gas), 1);
	EXPECT_EQ(sim->particles[gas].type, 0);

	// Plain CO2 is used up by carbonating water.
	sim->Clear();
	gas = Place(PT_CO2, 100, 100);
	int water = Place(PT_DSTW, 100, 101);
	sim->rng.Script({0});
	EXPECT_EQ(CallUpdate(sim, gas), 1);
	EXPECT_EQ(sim->particles[water].type, PT_CBNW);
	EXPECT_EQ(sim->particles[gas].type, 0);

	// Gas that carries water turns back into water instead.
	sim->Clear();
	gas = Place(PT_CO2, 100, 100);
	sim->particles[gas].ctype = 5;
	water = Place(PT_WATR, 101, 100);
	// Counting by columns: 5 and 5 for the two on the left, 4 for the middle one without the gas
	// itself, and 3 down to the water's row make 17. The 0 after them is the carbonation roll.
	std::vector<int> script(17, 20); // positions before the water's, and its own
	script.push_back(0);
	sim->rng.Script(script);
	EXPECT_EQ(CallUpdate(sim, gas), 0);
	EXPECT_EQ(sim->particles[water].type, PT_CBNW);
	EXPECT_EQ(sim->particles[gas].type, PT_WATR);
	EXPECT_EQ(sim->particles[gas].ctype, 0);
	EXPECT_EQ(sim->rng.ScriptedRemaining(), 0u) << "after it the scan rolls nothing for a water particle";
	EXPECT_TRUE(CheckSimulationInvariants(*sim, {.counts = false}));
}

TEST_F(IceAndGases, CarbonDioxideFusesIntoOxygen)
{
	int gas = Place(PT_CO2, 100, 100);
	sim->particles[gas].temp = 9999.0f;
	PressureAt(100, 100) = 210.0f;
	// These rolls let the fusion happen and place the neutron one pixel up and to the left of the
	// gas. All seven must be used.
	sim->rng.Script({0, 0, 0, 0, 0, 0, 1});
	CallUpdate(sim, gas);
	EXPECT_EQ(sim->particles[gas].type, PT_O2);
	EXPECT_FLOAT_EQ(sim->particles[gas].temp, 15000.0f);
	// Fusion adds 100 to the pressure of the gas's cell: 210 + 100.
	EXPECT_FLOAT_EQ(PressureAt(100, 100), 310.0f);
	// Neutrons are looked up in photonMap rather than among ordinary particles. The assertion
	// stops the test before an index is taken from an entry that holds something else.
	ASSERT_EQ(MapType(sim->photonMap[99][99]), PT_NEUT);
	EXPECT_FLOAT_EQ(sim->particles[MapIndex(sim->photonMap[99][99])].temp, 15000.0f);
	EXPECT_EQ(CountOf(PT_ELEC), 0);
	EXPECT_EQ(sim->rng.ScriptedRemaining(), 0u);

	// Below 200 pressure it does not.
	sim->Clear();
	gas = Place(PT_CO2, 100, 100);
	sim->particles[gas].temp = 9999.0f;
	// Exactly 200 is still too low, so the limit is exclusive.
	PressureAt(100, 100) = 200.0f;
	CallUpdate(sim, gas);
	EXPECT_EQ(sim->particles[gas].type, PT_CO2);
}

// [SECTION] Boyle gas

TEST_F(IceAndGases, BoyleGasPushesThePressureTowardsItsTemperature)
{
	int boyl = Place(PT_BOYL, 102, 102); // cell (25, 25)
	// The level is temperature / 100. An update moves a cell by a thousandth of its distance to
	// that level: from 0 it rises by 0.001 * 3 = 0.003, from 5 it falls by 0.001 * 2 = 0.002.
	sim->particles[boyl].temp = 300.0f;  // level 3
	float(*air)[XCELLS] = sim->airPressure;
	for (int cy = 24; cy <= 26; ++cy)
		for (int cx = 24; cx <= 26; ++cx)
			air[cy][cx] = 5.0f;
	air[26][25] = 0.0f; // below: raised
	air[25][24] = 0.0f; // left: raised
	CallUpdate(sim, boyl);
	EXPECT_FLOAT_EQ(air[25][25], 5.0f) << "its own cell is never lowered";
	EXPECT_FLOAT_EQ(air[24][25], 5.0f) << "nor the cell above";
	EXPECT_FLOAT_EQ(air[26][25], 0.003f);
	EXPECT_FLOAT_EQ(air[25][26], 5.0f - 0.002f) << "the cell to the right moves both ways";
	EXPECT_FLOAT_EQ(air[26][26], 5.0f - 0.002f);
	EXPECT_FLOAT_EQ(air[25][24], 0.003f);
	EXPECT_FLOAT_EQ(air[24][24], 5.0f - 0.002f);
	EXPECT_FLOAT_EQ(air[26][24], 5.0f) << "below-left is not touched";
	EXPECT_FLOAT_EQ(air[24][26], 5.0f) << "above-right is not touched";

	// The gas's own cell can still be raised, which the first update could not show because it
	// started above the level.
	air[25][25] = 0.0f;
	CallUpdate(sim, boyl);
	EXPECT_FLOAT_EQ(air[25][25], 0.003f);
}

TEST_F(IceAndGases, BoyleGasMakesFogAndWater)
{
	int boyl = Place(PT_BOYL, 100, 100);
	int water = Place(PT_WATR, 101, 100);
	sim->rng.Script({1});
	CallUpdate(sim, boyl);
	EXPECT_EQ(sim->particles[water].type, PT_WATR);
	sim->rng.Script({0});
	CallUpdate(sim, boyl);
	EXPECT_EQ(sim->particles[water].type, PT_FOG);

	int oxygen = Place(PT_O2, 99, 99);
	float before = PressureAt(100, 100);
	sim->rng.Script({0});
	CallUpdate(sim, boyl);
	EXPECT_EQ(sim->particles[oxygen].type, 0);
	EXPECT_EQ(sim->particles[boyl].type, PT_WATR);
	// The reaction adds 4, but the same update also nudges this cell slightly towards the gas's
	// level, so the comparison needs a tolerance.
	EXPECT_NEAR(PressureAt(100, 100), before + 4.0f, 0.01f);
}

// [SECTION] Data-only elements

TEST_F(IceAndGases, NitrogenIceAndDryIceChangeStateThroughTheirDataAlone)
{
	struct Case
	{
		int type;
		int lowTarget, highTarget;
	};
	// PT_NONE as a target is a real transition that makes the particle vanish, which is how liquid
	// nitrogen boils away. NO_TRANSITION means that nothing happens on that side.
	for (Case c :
		{Case{PT_LNTG, PT_NICE, PT_NONE}, Case{PT_NICE, NO_TRANSITION, PT_LNTG}, Case{PT_DRIC, NO_TRANSITION, PT_CO2}})
	{
		const Element& e = sim->elements[c.type];
		SCOPED_TRACE(e.Name);
		EXPECT_EQ(e.Update, nullptr);
		EXPECT_EQ(e.Graphics, &Element::DefaultGraphics);
		EXPECT_EQ(e.LowTemperatureTransition, c.lowTarget);
		EXPECT_EQ(e.HighTemperatureTransition, c.highTarget);
		EXPECT_GT(e.HeatConduct, 0) << "transitions are only tested in frames where it conducts";
	}
}

// [SECTION] Whole frames

class IceFrames : public IceAndGases
{
protected:
	void SetUp() override
	{
		IceAndGases::SetUp();
		// A closed box of wall, cells 70..80 by 40..50: pixels 284..319 by 164..199 inside.
		for (int cx = 70; cx <= 80; ++cx)
			for (int cy = 40; cy <= 50; ++cy)
				if (cx == 70 || cx == 80 || cy == 40 || cy == 50)
					sim->wallMap[cy][cx] = WL_WALL;
	}

	// Steps up to the given number of frames and stops at the first one that ends with such a
	// particle present. Looking after every frame also catches a product that would soon change
	// again. The state before the first step is not examined.
	bool Within(int frames, int type)
	{
		for (int frame = 0; frame < frames; ++frame)
		{
			sim->StepFrame();
			if (CountOf(type))
				return true;
		}
		return false;
	}
};

TEST_F(IceFrames, WarmIceMeltsIntoTheWaterItWasMadeFrom)
{
	// Row 199 is the lowest one inside the box, so the ice already lies on the floor when the
	// frames start.
	int ice = Place(PT_ICEI, 300, 199);
	sim->particles[ice].temp = 300.0f;
	EXPECT_TRUE(Within(60, PT_WATR));
	EXPECT_EQ(CountOf(PT_ICEI), 0);
}

TEST_F(IceFrames, WaterFreezesAroundFreezeWater)
{
	// Fills the bottom 14 rows across the full inner width of 36 pixels, with the powder touching
	// the surface from above.
	for (int x = 284; x < 320; ++x)
		for (int y = 186; y < 200; ++y)
			Place(PT_WATR, x, y);
	Place(PT_FRZZ, 300, 185);
	const int water = CountOf(PT_WATR);
	for (int frame = 0; frame < 150; ++frame)
		sim->StepFrame();
	int fromFreezeWater = 0, fromWater = 0;
	for (int i = 0; i <= sim->lastActiveParticle; ++i)
	{
		const Particle& p = sim->particles[i];
		if (p.type != PT_ICEI)
			continue;
		// The ctype of ice names the liquid it froze from, which separates freeze water that froze
		// from ordinary water that was chilled by it.
		fromFreezeWater += p.ctype == PT_FRZW;
		fromWater += p.ctype == PT_WATR;
	}
	EXPECT_GT(CountOf(PT_FRZW) + fromFreezeWater, 20) << "freeze water spread through the water";
	EXPECT_GT(fromFreezeWater, 0) << "and froze";
	EXPECT_GT(fromWater, 0) << "cooling the water around it until that froze too";
	EXPECT_LT(CountOf(PT_WATR), water / 2);
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
}

TEST_F(IceFrames, NitrogenIceAndDryIceChangeStateByTheirTransitions)
{
	{
		SCOPED_TRACE("warm liquid nitrogen boils away");
		int nitrogen = Place(PT_LNTG, 300, 199);
		sim->particles[nitrogen].temp = 100.0f;
		// Ends early once nothing is alive, since boiling leaves no product to wait for.
		for (int frame = 0; frame < 60 && LiveCount(); ++frame)
			sim->StepFrame();
		EXPECT_EQ(LiveCount(), 0);
	}
	{
		SCOPED_TRACE("nitrogen ice melts");
		sim->Clear();
		int ice = Place(PT_NICE, 300, 199);
		sim->particles[ice].temp = 70.0f;
		EXPECT_TRUE(Within(60, PT_LNTG));
	}
	{
		SCOPED_TRACE("cold liquid nitrogen freezes");
		sim->Clear();
		int nitrogen = Place(PT_LNTG, 300, 199);
		sim->particles[nitrogen].temp = 50.0f;
		EXPECT_TRUE(Within(60, PT_NICE));
	}
	{
		SCOPED_TRACE("dry ice sublimes, slowly: it hardly conducts");
		sim->Clear();
		// 17 columns by 2 rows give 34 separate grains with gaps between them. As dry ice changes
		// slowly, many grains over 100 frames are a steadier test than waiting for a single one.
		for (int x = 285; x < 319; x += 2)
			for (int y = 195; y < 200; y += 4)
				sim->particles[Place(PT_DRIC, x, y)].temp = 300.0f;
		for (int frame = 0; frame < 100; ++frame)
			sim->StepFrame();
		EXPECT_GT(CountOf(PT_CO2), 4);
	}
}

} // namespace
