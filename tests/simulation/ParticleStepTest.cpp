#include "SimulationFixture.h"

#include "simulation/AirField.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

class Step : public SimulationTest
{
protected:
	void SetUp() override
	{
		SimulationTest::SetUp();
		sim->air->airMode = AirField::AIR_ON;
	}
	void TearDown() override
	{
		// The suite shares one Simulation: leave nothing of a test's set-up behind, also after
		// a failed assertion.
		sim->air->airMode = AirField::AIR_ON;
		sim->scriptHooks = nullptr;
	}

	// One frame whose random draws start with the given values. The first draw of a frame is
	// the pile-up check's (1: no check); the others follow in the order the particles take them.
	void Frame(std::vector<int> draws = {})
	{
		draws.insert(draws.begin(), 1);
		sim->rng.Script(draws);
		sim->StepFrame();
	}

	// Still air that the air step leaves alone, with this pressure everywhere.
	void FreezeAir(float pressure)
	{
		sim->air->airMode = AirField::AIR_NO_UPDATE;
		for (auto& row : sim->air->pressure)
			for (float& cell : row)
				cell = pressure;
	}

	int PlaceAt(int type, int x, int y, float temp)
	{
		int i = Place(type, x, y);
		sim->particles[i].temp = temp;
		return i;
	}
};

// A conduction roll that fails for every element (rand() % 250 = 249 is never below
// HeatConduct up to 249... except 250 and 251, which no test here relies on).
constexpr int NO_CONDUCTION = 249;
constexpr int CONDUCTION = 0;

TEST_F(Step, BorderAndWallsRemoveWhatTheyExclude)
{
	struct Case
	{
		int wall, type;
		bool survives;
	};
	const Case cases[] = {
		{WL_WALL, PT_DUST, false},
		{WL_WALLELEC, PT_METL, false},
		{WL_ALLOWAIR, PT_WATR, false},
		{WL_DESTROYALL, PT_GAS, false},
		{WL_ALLOWLIQUID, PT_WATR, true},
		{WL_ALLOWLIQUID, PT_DUST, false},
		{WL_ALLOWPOWDER, PT_DUST, true},
		{WL_ALLOWPOWDER, PT_WATR, false},
		{WL_ALLOWGAS, PT_GAS, true},
		{WL_ALLOWGAS, PT_OIL, false},
		{WL_ALLOWENERGY, PT_PHOT, true},
		{WL_ALLOWENERGY, PT_DUST, false},
		{WL_DETECT, PT_METL, false},
		{WL_DETECT, PT_STNE, true},
		{WL_EWALL, PT_DUST, false},
		{WL_STREAM, PT_DUST, true},
	};
	for (const Case& c : cases)
	{
		sim->Clear();
		sim->wallMap[25][25] = static_cast<unsigned char>(c.wall);
		int i = Place(c.type, 101, 101);
		Frame();
		EXPECT_EQ(sim->particles[i].type != 0, c.survives) << "wall " << c.wall << ", element " << c.type;
	}

	// Outside the live band, whatever the walls.
	sim->Clear();
	int left = Place(PT_METL, 3, 100);
	int bottom = Place(PT_METL, 100, 380);
	int inside = Place(PT_METL, 4, 379);
	Frame();
	EXPECT_EQ(sim->particles[left].type, 0);
	EXPECT_EQ(sim->particles[bottom].type, 0);
	EXPECT_EQ(sim->particles[inside].type, PT_METL);
}

TEST_F(Step, FiguresIgnoreSolidWallsAndDetectorsArePowered)
{
	sim->wallMap[25][25] = WL_WALL;
	int figure = Place(PT_STKM, 101, 101);
	sim->wallMap[30][30] = WL_DETECT;
	Place(PT_STNE, 121, 121);
	Frame();
	EXPECT_EQ(sim->particles[figure].type, PT_STKM);
	EXPECT_EQ(sim->electricityMap[30][30], 16) << "powered during this frame's step";
}

TEST_F(Step, EWallRemovesOnlyWhileUnpowered)
{
	sim->wallMap[25][25] = WL_EWALL;
	sim->electricityMap[25][25] = 5;
	int i = Place(PT_METL, 101, 101);
	Frame();
	EXPECT_EQ(sim->particles[i].type, PT_METL);
}

TEST_F(Step, AirCouplingDampingAndGravity)
{
	int dust = Place(PT_DUST, 100, 100);
	sim->particles[dust].vx = 1.0f;
	Frame({NO_CONDUCTION});
	const Element& e = sim->elements[PT_DUST];
	// The particle drags the air with its velocity before damping.
	EXPECT_FLOAT_EQ(sim->airVelocityX[25][25], 1.0f * e.AirDrag);
	EXPECT_FLOAT_EQ(sim->particles[dust].vx, 1.0f * e.Loss + e.AirDrag * e.Advection);
	EXPECT_FLOAT_EQ(sim->particles[dust].vy, e.Gravity);
	EXPECT_FLOAT_EQ(sim->particles[dust].x, 100.0f + sim->particles[dust].vx);
}

TEST_F(Step, HotAirRaisesPressureAroundTheParticle)
{
	FreezeAir(3.0f);
	sim->elements[PT_METL].HotAir = 0.5f;
	sim->elements[PT_NBLE].HotAir = 0.5f;
	Place(PT_METL, 101, 101);
	int gas = Place(PT_NBLE, 201, 101);
	sim->particles[gas].vy = 0; // noble gas drifts; only its first step matters here
	sim->air->pressure[25][51] = 4.0f;
	Frame({NO_CONDUCTION});
	for (auto [cx, cy] : {std::pair{25, 25}, {26, 25}, {25, 26}, {26, 26}})
		EXPECT_FLOAT_EQ(sim->air->pressure[cy][cx], 3.5f) << cx << ", " << cy;
	EXPECT_FLOAT_EQ(sim->air->pressure[25][27], 3.0f);
	// NBLE and GAS push toward 3.5 and no further.
	EXPECT_FLOAT_EQ(sim->air->pressure[25][50], 3.25f);
	EXPECT_FLOAT_EQ(sim->air->pressure[25][51], 4.0f);
}

TEST_F(Step, GravityModes)
{
	struct Case
	{
		int mode;
		int x, y;
		float expectVx, expectVy; // the sign that each component must have (0: exactly 0)
	};
	const Case cases[] = {
		{0, 100, 100, 0, 1},
		{1, 100, 100, 0, 0},
		{2, 100, 192, 1, 0},  // left of the centre: pulled right
		{2, 306, 300, 0, -1}, // below the centre: pulled up
	};
	for (const Case& c : cases)
	{
		sim->Clear();
		sim->gravityMode = c.mode;
		int dust = Place(PT_DUST, c.x, c.y);
		Frame({NO_CONDUCTION});
		const Particle& p = sim->particles[dust];
		auto sign = [](float v) { return v > 0 ? 1.0f : v < 0 ? -1.0f : 0.0f; };
		EXPECT_EQ(sign(p.vx), c.expectVx) << "mode " << c.mode;
		EXPECT_EQ(sign(p.vy), c.expectVy) << "mode " << c.mode;
	}
	// Radial pull strength: Gravity / distance.
	sim->Clear();
	sim->gravityMode = 2;
	int dust = Place(PT_DUST, 206, 192);
	Frame({NO_CONDUCTION});
	EXPECT_NEAR(sim->particles[dust].vx, sim->elements[PT_DUST].Gravity * 100.0 / (100.0 - 0.01), 1e-6);
}

TEST_F(Step, NewtonianFieldPullsMostPushesAnarAndSparesSolidsAndFigures)
{
	struct Case
	{
		int type;
		float expectVx;
	};
	const Case cases[] = {{PT_WATR, 0.5f}, {PT_ANAR, -0.5f}, {PT_METL, 0.0f}};
	for (const Case& c : cases)
	{
		sim->Clear();
		sim->gravityMode = 1;
		sim->gravityX[25][25] = 0.5f;
		int i = Place(c.type, 101, 101);
		Frame({NO_CONDUCTION});
		const Element& e = sim->elements[c.type];
		EXPECT_NEAR(sim->particles[i].vx, c.expectVx + sim->airVelocityX[25][25] * e.Advection, 1e-6)
			<< "element " << c.type;
	}
	sim->gravityX[25][25] = 0.0f;
}

TEST_F(Step, MovableSpongeKeepsItsVelocity)
{
	sim->gravityMode = 1;
	sim->elements[PT_SPNG].Loss = 0.5f;
	int plain = Place(PT_SPNG, 100, 100);
	int movable = Place(PT_SPNG, 200, 100);
	for (int i : {plain, movable})
		sim->particles[i].vx = 0.4f;
	sim->particles[movable].flags |= FLAG_MOVABLE;
	Frame({NO_CONDUCTION, NO_CONDUCTION});
	EXPECT_FLOAT_EQ(sim->particles[plain].vx, 0.2f);
	EXPECT_FLOAT_EQ(sim->particles[movable].vx, 0.4f);
}

TEST_F(Step, DiffusionKicksBothComponents)
{
	sim->gravityMode = 1;
	int gas = Place(PT_H2, 100, 100);
	// 0 gives a kick of -Diffusion, 32767 one of +Diffusion.
	Frame({0, 32767, NO_CONDUCTION});
	const float d = sim->elements[PT_H2].Diffusion;
	EXPECT_FLOAT_EQ(sim->particles[gas].vx, -d);
	EXPECT_FLOAT_EQ(sim->particles[gas].vy, d);
}

TEST_F(Step, HotAndColdBlocksMeetInTheMiddle)
{
	// Two touching blocks of metal, 900 K and 300 K: conduction averages them toward one
	// temperature and keeps the total heat.
	std::vector<int> hot, cold;
	for (int x = 100; x < 110; ++x)
		for (int y = 100; y < 110; ++y)
		{
			hot.push_back(PlaceAt(PT_METL, x, y, 900.0f));
			cold.push_back(PlaceAt(PT_METL, x + 10, y, 300.0f));
		}
	auto mean = [&](const std::vector<int>& block) {
		double sum = 0;
		for (int i : block)
			sum += sim->particles[i].temp;
		return sum / block.size();
	};
	for (int frame = 0; frame < 3; ++frame)
		sim->StepFrame();
	EXPECT_LT(mean(hot), 899.0);
	EXPECT_GT(mean(cold), 301.0);
	EXPECT_GT(mean(hot), mean(cold) + 100.0);
	EXPECT_NEAR(mean(hot) + mean(cold), 1200.0, 0.1) << "heat is kept";
	for (int frame = 0; frame < 60; ++frame)
		sim->StepFrame();
	EXPECT_NEAR(mean(hot), 600.0, 15.0);
	EXPECT_NEAR(mean(cold), 600.0, 15.0);
}

TEST_F(Step, WarmLiquidRisesByConvection)
{
	int lower = PlaceAt(PT_WATR, 100, 102, 350.0f);
	int upper = PlaceAt(PT_WATR, 100, 100, 300.0f);
	Frame({NO_CONDUCTION, NO_CONDUCTION});
	EXPECT_FLOAT_EQ(sim->particles[lower].temp, 300.0f);
	EXPECT_FLOAT_EQ(sim->particles[upper].temp, 350.0f);
}

TEST_F(Step, GelWithoutWaterNeitherConvectsNorConducts)
{
	int a = PlaceAt(PT_GEL, 100, 100, 500.0f);
	int b = PlaceAt(PT_GEL, 101, 100, 300.0f);
	int c = PlaceAt(PT_GEL, 100, 98, 200.0f);
	for (int frame = 0; frame < 10; ++frame)
		sim->StepFrame();
	EXPECT_FLOAT_EQ(sim->particles[a].temp, 500.0f);
	EXPECT_FLOAT_EQ(sim->particles[b].temp, 300.0f);
	EXPECT_FLOAT_EQ(sim->particles[c].temp, 200.0f);
}

TEST_F(Step, HeatSwitchConductsOnlyWhenPowered)
{
	int hswc = PlaceAt(PT_HSWC, 100, 100, 500.0f);
	int metl = PlaceAt(PT_METL, 101, 100, 300.0f);
	Frame({CONDUCTION, CONDUCTION});
	EXPECT_FLOAT_EQ(sim->particles[hswc].temp, 500.0f) << "life 0: no conduction";
	EXPECT_FLOAT_EQ(sim->particles[metl].temp, 300.0f) << "and the unpowered switch is not a neighbour";
	sim->particles[hswc].life = 10;
	Frame({CONDUCTION, CONDUCTION});
	EXPECT_FLOAT_EQ(sim->particles[hswc].temp, 400.0f);
	EXPECT_FLOAT_EQ(sim->particles[metl].temp, 400.0f);
}

TEST_F(Step, NeighboursOfTheSameElementShareHeatUnlessSwitchedOff)
{
	// The first particle is stepped first; the second conducts and meets the first.
	struct Case
	{
		int type;
		int firstLife, secondLife;
		float firstTemp, secondTemp; // after one frame
	};
	const Case cases[] = {
		{PT_METL, 0, 0, 400.0f, 400.0f},
		{PT_FILT, 0, 0, 400.0f, 400.0f},  // a filter refuses rays, not other filters
		{PT_HSWC, 10, 10, 400.0f, 400.0f},
		{PT_HSWC, 0, 10, 300.0f, 500.0f}, // a switch that is on does not heat one that is off
	};
	for (const Case& c : cases)
	{
		sim->Clear();
		int first = PlaceAt(c.type, 100, 100, 300.0f);
		int second = PlaceAt(c.type, 101, 100, 500.0f);
		sim->particles[first].life = c.firstLife;
		sim->particles[second].life = c.secondLife;
		Frame({CONDUCTION, CONDUCTION});
		EXPECT_FLOAT_EQ(sim->particles[first].temp, c.firstTemp) << sim->elements[c.type].Name;
		EXPECT_FLOAT_EQ(sim->particles[second].temp, c.secondTemp) << sim->elements[c.type].Name;
	}
}

TEST_F(Step, IceMeltsUnlessItsWaterWouldRefreeze)
{
	struct Case
	{
		int ctype;
		float temp;
		int becomes;
	};
	const Case cases[] = {
		{0, 300.0f, PT_WATR},       // no ctype: water
		{PT_OIL, 300.0f, PT_OIL},   // OIL does not freeze back into ice
		{PT_WATR, 260.0f, PT_ICEI}, // above ice's threshold, but water would refreeze at once
		{PT_WATR, 250.0f, PT_ICEI}, // below the threshold
		{-5, 300.0f, PT_WATR},      // a negative ctype (a script's) means water too
	};
	for (const Case& c : cases)
	{
		sim->Clear();
		int ice = PlaceAt(PT_ICEI, 100, 100, c.temp);
		sim->particles[ice].ctype = c.ctype;
		sim->particles[ice].life = 7;
		Frame({CONDUCTION});
		EXPECT_EQ(sim->particles[ice].type, c.becomes) << "ctype " << c.ctype << " at " << c.temp;
		if (c.becomes != PT_ICEI)
		{
			EXPECT_EQ(sim->particles[ice].ctype, 0);
			EXPECT_EQ(sim->particles[ice].life, 0);
		}
	}
}

TEST_F(Step, TargetsOutsideTheTableAreIgnored)
{
	// A script may store any number as a target; only 0..255 and the coded rules mean anything.
	sim->elements[PT_METL].HighTemperatureTransition = 300;
	sim->elements[PT_METL].HighPressureTransition = 1000;
	sim->elements[PT_METL].HighPressure = 1.0f;
	FreezeAir(2.0f);
	int metal = PlaceAt(PT_METL, 100, 100, 5000.0f);
	sim->particles[metal].life = 3;
	Frame({CONDUCTION});
	EXPECT_EQ(sim->particles[metal].type, PT_METL);
	EXPECT_EQ(sim->particles[metal].life, 2) << "only the countdown, no transition's reset";
}

TEST_F(Step, TransitionsAreTestedOnlyInFramesThatConduct)
{
	int ice = PlaceAt(PT_ICEI, 100, 100, 300.0f);
	Frame({NO_CONDUCTION});
	EXPECT_EQ(sim->particles[ice].type, PT_ICEI);
	sim->elements[PT_ICEI].HeatConduct = 0;
	Frame({CONDUCTION});
	EXPECT_EQ(sim->particles[ice].type, PT_ICEI) << "0 > rand() % 250 never holds";
}

TEST_F(Step, PressureShiftsTheBoilingPoint)
{
	for (float pressure : {1.0f, 0.0f})
	{
		sim->Clear();
		FreezeAir(pressure);
		int water = PlaceAt(PT_WATR, 100, 100, 373.16f);
		Frame({CONDUCTION});
		if (pressure > 0)
			EXPECT_EQ(sim->particles[water].type, PT_WATR) << "371.16 is below the threshold";
		else
		{
			EXPECT_EQ(sim->particles[water].type, PT_WTRV);
			EXPECT_FLOAT_EQ(sim->air->pressure[25][25], 0.5f) << "boiling into a gas adds pressure";
		}
	}
}

TEST_F(Step, GasCondensesWhenPressureLowersItsDewPoint)
{
	// WTRV condenses below its threshold (into DSTW above 273 K); a pressure of 10 lowers
	// the temperature it compares by 20 K.
	sim->elements[PT_WTRV].HotAir = 0; // it would raise the pressure a little first
	for (float above : {19.0f, 20.0f})
	{
		sim->Clear();
		FreezeAir(10.0f);
		const float threshold = sim->elements[PT_WTRV].LowTemperature;
		int vapour = PlaceAt(PT_WTRV, 100, 100, threshold + above);
		Frame({16384, 16384, CONDUCTION}); // two diffusion draws come first
		if (above < 20.0f)
			EXPECT_EQ(sim->particles[vapour].type, PT_DSTW) << "tLow = temp - 20 is below the threshold";
		else
			EXPECT_EQ(sim->particles[vapour].type, PT_WTRV) << "tLow equals the threshold";
	}
}

TEST_F(Step, SaltWaterBoilsIntoSaltOneTimeInFour)
{
	for (int draw : {0, 1})
	{
		sim->Clear();
		int brine = PlaceAt(PT_SLTW, 100, 100, 400.0f);
		Frame({CONDUCTION, draw});
		EXPECT_EQ(sim->particles[brine].type, draw == 0 ? PT_SALT : PT_WTRV);
	}
}

TEST_F(Step, LavaSolidifiesByWhatItWas)
{
	struct Case
	{
		int ctype;
		float temp;
		int becomes;
		int life; // of a LAVA that stays
	};
	const Case cases[] = {
		{0, 972.0f, PT_STNE, 0},
		{0, 974.0f, PT_LAVA, 39},
		{PT_GLAS, 1500.0f, PT_GLAS, 0},  // below glass's melting point
		{PT_GLAS, 2000.0f, PT_LAVA, 185}, // above it
		{PT_SAND, 1500.0f, PT_SAND, 0},  // made as molten sand, it sets as sand
		{PT_THRM, 900.0f, PT_BMTL, 0},
		{PT_THRM, 1000.0f, PT_LAVA, 42}, // thermite has no melting point: the rock rule
		{PT_BRCK, 1200.0f, PT_BRCK, 0}, // BRCK melts into LAVA at 1223 K: below it, back to BRCK
		{0, 3500.0f, PT_LAVA, 400},
		{0, 1000.0f, PT_LAVA, 42},
	};
	for (const Case& c : cases)
	{
		sim->Clear();
		int lava = PlaceAt(PT_LAVA, 100, 100, c.temp);
		sim->particles[lava].ctype = c.ctype;
		Frame({CONDUCTION});
		EXPECT_EQ(sim->particles[lava].type, c.becomes) << "ctype " << c.ctype << " at " << c.temp;
		if (c.becomes == PT_LAVA)
		{
			EXPECT_EQ(sim->particles[lava].life, c.life) << c.temp;
		}
		else
			EXPECT_EQ(sim->particles[lava].ctype, 0);
	}
}

TEST_F(Step, MeltingIntoLavaRemembersTheSolid)
{
	int brick = PlaceAt(PT_BRMT, 100, 100, 5000.0f);
	int sand = PlaceAt(PT_SAND, 120, 100, 5000.0f);
	Frame({CONDUCTION, CONDUCTION});
	ASSERT_EQ(sim->particles[brick].type, PT_LAVA);
	EXPECT_EQ(sim->particles[brick].ctype, PT_BMTL) << "broken metal melts back as metal";
	ASSERT_EQ(sim->particles[sand].type, PT_LAVA);
	EXPECT_EQ(sim->particles[sand].ctype, PT_GLAS);
	EXPECT_EQ(sim->particles[sand].life, 400);
}

TEST_F(Step, PlasticExplosiveBurstsUnderPressure)
{
	FreezeAir(2.6f);
	int plex = Place(PT_PLEX, 100, 100);
	Frame({NO_CONDUCTION, 0});
	EXPECT_EQ(sim->particles[plex].type, PT_FIRE);
	EXPECT_FLOAT_EQ(sim->air->pressure[25][25], 2.85f);
	EXPECT_EQ(sim->particles[plex].life, 180);
	EXPECT_FLOAT_EQ(sim->particles[plex].temp,
		sim->elements[PT_FIRE].Temperature + sim->elements[PT_PLEX].Flammable / 2);
}

TEST_F(Step, PressureTransitions)
{
	struct Case
	{
		int type;
		float pressure, newtonian;
		int tmp;
		int becomes;
	};
	const Case cases[] = {
		{PT_BRCK, 9.0f, 0, 0, PT_STNE},
		{PT_BRCK, 8.0f, 0, 0, PT_BRCK},
		{PT_BRCK, 0.0f, 2.3f, 0, PT_STNE}, // the Newtonian field counts against a quarter of it
		{PT_BMTL, 2.6f, 0, 0, PT_BRMT},
		{PT_BMTL, 1.5f, 0, 0, PT_BMTL},
		{PT_BMTL, 1.5f, 0, 1, PT_BRMT},
		{PT_BMTL, 0.0f, 0.7f, 0, PT_BRMT},
		{PT_BMTL, 0.0f, 0.3f, 0, PT_BMTL},
		{PT_BMTL, 0.0f, 0.3f, 1, PT_BRMT},
	};
	for (const Case& c : cases)
	{
		sim->Clear();
		FreezeAir(c.pressure);
		sim->gravityX[25][25] = c.newtonian;
		int i = Place(c.type, 101, 101);
		sim->particles[i].tmp = c.tmp;
		sim->particles[i].life = 3;
		Frame({NO_CONDUCTION});
		EXPECT_EQ(sim->particles[i].type, c.becomes)
			<< "element " << c.type << " at pressure " << c.pressure << ", field " << c.newtonian;
		if (c.becomes != c.type)
		{
			EXPECT_EQ(sim->particles[i].life, 0);
		}
	}
	sim->gravityX[25][25] = 0.0f;
}

TEST_F(Step, ConductorsSparkFromChargedWalls)
{
	struct Case
	{
		int x, y;     // pixel of the metal
		int cx, cy;   // cell it touches
		int life;
		bool sparks;
	};
	const Case cases[] = {
		{100, 101, 24, 25, 0, true}, // x % 4 == 0: the cell to the left
		{103, 101, 26, 25, 0, true}, // x % 4 == 3: to the right
		{101, 100, 25, 24, 0, true}, // y % 4 == 0: above
		{100, 100, 24, 24, 0, true}, // both: diagonal
		{101, 101, 25, 25, 0, true},  // inside the cell: its own cell
		{101, 101, 24, 25, 0, false}, // and not the one beside it
		{100, 101, 24, 25, 3, false},
	};
	for (const Case& c : cases)
	{
		sim->Clear();
		sim->electricityMap[c.cy][c.cx] = 13; // the frame counts it down to 12 first
		int metal = Place(PT_METL, c.x, c.y);
		sim->particles[metal].life = c.life;
		Frame({NO_CONDUCTION});
		EXPECT_EQ(sim->particles[metal].type == PT_SPRK, c.sparks) << c.x << ", " << c.y;
		if (c.sparks)
		{
			EXPECT_EQ(sim->particles[metal].ctype, PT_METL);
			EXPECT_EQ(sim->particles[metal].life, 4);
		}
	}
}

// With SPRK disabled the change removes the conductor; the slot then heads the free list, and
// its life is the list's link, which the spark's life must not overwrite.
TEST_F(Step, AConductorSparkedIntoADisabledSparkLeavesTheFreeListWhole)
{
	for (bool shortcuts : {true, false})
	{
		sim->Clear();
		sim->plainShortcuts = shortcuts;
		sim->elements[PT_SPRK].Enabled = 0;
		sim->electricityMap[25][24] = 13; // the frame counts it down to 12 first
		const int metal = Place(PT_METL, 100, 101);
		Place(PT_DUST, 200, 200);
		Frame({NO_CONDUCTION, NO_CONDUCTION});
		EXPECT_EQ(sim->particles[metal].type, 0) << shortcuts;
		EXPECT_TRUE(CheckSimulationInvariants(*sim, {.counts = false})) << shortcuts;
		sim->elements[PT_SPRK].Enabled = 1;
	}
	sim->plainShortcuts = true;
}

TEST_F(Step, SparksPowerConductiveWalls)
{
	sim->wallMap[25][24] = WL_WALLELEC;
	Place(PT_METL, 100, 101);
	ASSERT_GE(sim->CreateParticle(CREATE_BY_BRUSH, 100, 101, PT_SPRK), 0);
	Frame({NO_CONDUCTION});
	EXPECT_EQ(sim->electricityMap[25][24], 16);
}

TEST_F(Step, LegacyModeReactsInsteadOfConducting)
{
	sim->legacyHeat = 1;
	// Lava, not fire: water's own update puts fire out before the legacy reaction is reached.
	int water = PlaceAt(PT_WATR, 100, 100, 300.0f);
	int fire = PlaceAt(PT_LAVA, 101, 100, 1000.0f);
	int life = PlaceAt(PT_LIFE | (18 << 8), 200, 100, 300.0f); // MYST survives alone
	int metal = PlaceAt(PT_METL, 300, 100, 800.0f);
	PlaceAt(PT_METL, 301, 100, 200.0f);
	Frame({0}); // the water's first reaction draw: 0 % 10 < 1
	EXPECT_EQ(sim->particles[water].type, PT_WTRV);
	EXPECT_FLOAT_EQ(sim->particles[life].temp, 250.0f) << "LIFE cools with heat off too";
	EXPECT_FLOAT_EQ(sim->particles[metal].temp, 800.0f) << "no conduction";
	EXPECT_NE(sim->particles[fire].type, 0);
}

TEST_F(Step, LegacyPressureReactions)
{
	sim->legacyHeat = 1;
	FreezeAir(7.0f);
	int gas = Place(PT_GAS, 100, 100);
	int vapour = Place(PT_WTRV, 200, 100);
	Frame();
	EXPECT_EQ(sim->particles[gas].type, PT_OIL);
	EXPECT_EQ(sim->particles[vapour].type, PT_DSTW);
	FreezeAir(-7.0f);
	int oil = Place(PT_OIL, 300, 100);
	Frame();
	EXPECT_EQ(sim->particles[oil].type, PT_GAS);
}

// [SECTION] Behaviours and script hooks

struct Calls
{
	int update = 0, script = 0;
	int updateResult = 0, scriptResult = 0;
	int order = 0, updateOrder = 0, scriptOrder = 0;
	int scriptX = -1, scriptY = -1;
};
Calls calls;

int CountingUpdate(Simulation*, int, int, int, int, int, Particle*, int[YRES][XRES])
{
	calls.update++;
	calls.updateOrder = ++calls.order;
	return calls.updateResult;
}

int CountingScript(Simulation* sim, int i, int x, int y, int, int, Particle* parts, int pmap[YRES][XRES])
{
	EXPECT_EQ(parts, sim->particles);
	EXPECT_EQ(pmap, sim->particleMap);
	EXPECT_NE(parts[i].type, 0);
	calls.script++;
	calls.scriptOrder = ++calls.order;
	calls.scriptX = x;
	calls.scriptY = y;
	return calls.scriptResult;
}

TEST_F(Step, ScriptHooksRunAfterOrInsteadOfTheElementsUpdate)
{
	static ScriptHooks hooks;
	hooks.LuaRunElementUpdate = &CountingScript;
	sim->elements[PT_DUST].Update = &CountingUpdate;
	struct Case
	{
		bool hooked;
		int mode;
		int updates, scripts;
	};
	const Case cases[] = {
		{false, 1, 1, 0}, // no table: nothing of the script side runs
		{true, 0, 1, 0},
		{true, 1, 1, 1},
		{true, 2, 0, 1},
	};
	for (const Case& c : cases)
	{
		sim->Clear();
		calls = {};
		hooks.LuaElementUpdateModes[PT_DUST] = c.mode;
		sim->scriptHooks = c.hooked ? &hooks : nullptr;
		Place(PT_DUST, 100, 100);
		Frame({NO_CONDUCTION});
		EXPECT_EQ(calls.update, c.updates) << "mode " << c.mode;
		EXPECT_EQ(calls.script, c.scripts) << "mode " << c.mode;
		if (c.updates && c.scripts)
		{
			EXPECT_LT(calls.updateOrder, calls.scriptOrder);
		}
		if (c.scripts)
		{
			EXPECT_EQ(calls.scriptX, 100);
			EXPECT_EQ(calls.scriptY, 100);
		}
	}
	sim->scriptHooks = nullptr;
}

TEST_F(Step, ABehaviourThatReportsAChangeEndsTheStep)
{
	static ScriptHooks hooks;
	hooks.LuaRunElementUpdate = &CountingScript;
	hooks.LuaElementUpdateModes[PT_DUST] = 1;
	sim->scriptHooks = &hooks;
	sim->elements[PT_DUST].Update = &CountingUpdate;

	// The element's update reports a change: no script, no movement.
	calls = {};
	calls.updateResult = 1;
	int dust = Place(PT_DUST, 100, 100);
	sim->particles[dust].vy = 1.0f;
	Frame({NO_CONDUCTION});
	EXPECT_EQ(calls.script, 0);
	EXPECT_FLOAT_EQ(sim->particles[dust].y, 100.0f);

	// The script reports a change: no movement either.
	calls = {};
	calls.scriptResult = 1;
	Frame({NO_CONDUCTION});
	EXPECT_EQ(calls.script, 1);
	EXPECT_FLOAT_EQ(sim->particles[dust].y, 100.0f);

	// Both let it go on: it falls.
	calls = {};
	Frame({NO_CONDUCTION});
	EXPECT_GT(sim->particles[dust].y, 100.0f);
	sim->scriptHooks = nullptr;
}

int ThrowOffTheGrid(Simulation*, int i, int, int, int, int, Particle* parts, int[YRES][XRES])
{
	parts[i].x = -50.0f;
	return 0;
}

TEST_F(Step, ABehaviourThatThrowsTheParticleOffTheGridIsSafe)
{
	static ScriptHooks hooks;
	hooks.LuaRunElementUpdate = &ThrowOffTheGrid;
	hooks.LuaElementUpdateModes[PT_DUST] = 2;
	sim->scriptHooks = &hooks;
	int dust = Place(PT_DUST, 100, 100);
	Frame({NO_CONDUCTION});
	sim->scriptHooks = nullptr;
	EXPECT_EQ(sim->particles[dust].type, PT_DUST) << "no movement from a pixel it is not on";
	Frame();
	EXPECT_EQ(sim->particles[dust].type, 0) << "the border check removes it";
	sim->RebuildParticleMaps();
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
}

// [SECTION] Determinism

uint64_t HashParticles(const Simulation& sim)
{
	// FNV-1a over the live range of the particle array.
	uint64_t hash = 1469598103934665603ull;
	const auto* bytes = reinterpret_cast<const unsigned char*>(sim.particles);
	const size_t length = size_t(sim.lastActiveParticle + 1) * sizeof(Particle);
	for (size_t k = 0; k < length; ++k)
		hash = (hash ^ bytes[k]) * 1099511628211ull;
	return hash;
}

TEST_F(Step, SameSeedSameFramesSameWorld)
{
	auto run = [&](uint64_t seed) {
		sim->Clear();
		sim->rng.Script({});
		sim->rng.Seed(seed);
		sim->CreateParticleBox(100, 50, 120, 70, PT_DUST, 0);
		sim->CreateParticleBox(200, 50, 220, 70, PT_WATR, 0);
		sim->CreateParticleBox(300, 300, 320, 320, PT_GAS, 0);
		sim->CreateParticleBox(400, 300, 410, 310, PT_LAVA, 0);
		sim->CreateParticleBox(411, 300, 420, 310, PT_ICEI, 0);
		for (int frame = 0; frame < 20; ++frame)
			sim->StepFrame();
		return HashParticles(*sim);
	};
	const uint64_t first = run(42);
	EXPECT_EQ(run(42), first);
	EXPECT_NE(run(43), first);
	EXPECT_TRUE(CheckSimulationInvariants(*sim, {.counts = false}));
}

} // namespace
