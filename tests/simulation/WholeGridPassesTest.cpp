#include "SimulationFixture.h"

#include "simulation/ScriptHooks.h"

#include <string>
#include <vector>

namespace {

class WholeGrid : public SimulationTest
{
protected:
	// Frames in which nothing is drawn for the pile-up check unless a test wants it.
	void SetUp() override
	{
		SimulationTest::SetUp();
		sim->rng.Seed(7);
	}

	// The live LIFE cells of the band as text rows, for a window of the grid.
	std::vector<std::string> LifeWindow(int left, int top, int width, int height)
	{
		std::vector<std::string> rows;
		for (int y = top; y < top + height; ++y)
		{
			std::string row;
			for (int x = left; x < left + width; ++x)
			{
				Particle* part = At(x, y);
				row += part && part->type == PT_LIFE ? '#' : '.';
			}
			rows.push_back(row);
		}
		return rows;
	}

	void PlaceLife(int kind, int x, int y) { Place(PT_LIFE | (kind << 8), x, y); }
};

// A script behaviour of BRCK that gives DUST one too, counting the DUST it runs for.
ScriptHooks scriptGivingDustABehaviour;
int dustScriptRuns = 0;
int GiveDustABehaviour(Simulation* sim, int i, int, int, int, int, Particle*, int[YRES][XRES])
{
	if (sim->particles[i].type == PT_BRCK)
		scriptGivingDustABehaviour.LuaElementUpdateModes[PT_DUST] = SCRIPT_UPDATE_AFTER;
	else if (sim->particles[i].type == PT_DUST)
		++dustScriptRuns;
	return 0;
}

TEST_F(WholeGrid, ElementAScriptChangesMidFrameIsSteppedAsChanged)
{
	// DUST after the brick in the array takes the full step, with its script, in the frame in
	// which the brick's script gave it one.
	scriptGivingDustABehaviour = ScriptHooks{};
	scriptGivingDustABehaviour.LuaElementUpdateModes[PT_BRCK] = SCRIPT_UPDATE_AFTER;
	scriptGivingDustABehaviour.LuaRunElementUpdate = GiveDustABehaviour;
	dustScriptRuns = 0;
	sim->scriptHooks = &scriptGivingDustABehaviour;
	Place(PT_BRCK, 100, 300);
	Place(PT_DUST, 200, 100);
	sim->StepFrame();
	EXPECT_EQ(dustScriptRuns, 1);
	sim->scriptHooks = nullptr;
}

TEST_F(WholeGrid, LightningBudgetAlternatesWithoutChargedLightning)
{
	sim->lightningBudget = 1;
	sim->StepFrame();
	EXPECT_EQ(sim->lightningBudget, 0);
	sim->StepFrame();
	EXPECT_EQ(sim->lightningBudget, 1) << "below 0 becomes 1";
	sim->StepFrame();
	EXPECT_EQ(sim->lightningBudget, 0);
}

TEST_F(WholeGrid, LightningBudgetHoldsWhileLightningIsCharged)
{
	// Both ways of seeing the charge: the frame driver's rebuild and a scan of its own when
	// the particle update runs without a rebuild before it.
	for (bool throughFrame : {true, false})
	{
		sim->Clear();
		int bolt = Place(PT_LIGH, 100, 100);
		sim->particles[bolt].tmp2 = 3;
		sim->particles[bolt].life = 30;
		sim->lightningBudget = 5;
		if (throughFrame)
			sim->StepFrame();
		else
		{
			sim->RebuildParticleMaps();
			sim->UpdateParticles();
		}
		EXPECT_EQ(sim->lightningBudget, 5) << (throughFrame ? "frame" : "update only");
		sim->particles[bolt].tmp2 = 0;
		if (throughFrame)
			sim->StepFrame();
		else
			sim->UpdateParticles();
		EXPECT_EQ(sim->lightningBudget, 4) << (throughFrame ? "frame" : "update only");
	}
	sim->lightningBudget = 40;
	sim->StepFrame();
	EXPECT_EQ(sim->lightningBudget, 21);
}

TEST_F(WholeGrid, PileUpOfSixteenHundredBecomesOneBlackHole)
{
	for (int k = 0; k < 1600; ++k)
		Place(PT_DUST, 200, 200);
	sim->forcePileUpCheck = 1;
	sim->RebuildParticleMaps();
	sim->UpdateParticles();
	EXPECT_EQ(sim->forcePileUpCheck, 0);
	EXPECT_EQ(LiveCount(), 1);
	ASSERT_EQ(TypeAt(200, 200), PT_NBHL);
	EXPECT_EQ(At(200, 200)->tmp, 1600);
	EXPECT_FLOAT_EQ(At(200, 200)->temp, 9999.0f);
}

TEST_F(WholeGrid, PileUpMassIsCapped)
{
	for (int k = 0; k < 60000; ++k)
		Place(PT_DUST, 300, 200);
	sim->forcePileUpCheck = 1;
	sim->RebuildParticleMaps();
	sim->UpdateParticles();
	ASSERT_EQ(TypeAt(300, 200), PT_NBHL);
	EXPECT_EQ(At(300, 200)->tmp, 51200);
	EXPECT_EQ(LiveCount(), 1);
}

TEST_F(WholeGrid, PileUpOnEHoleNeedsMoreThanFifteenHundred)
{
	sim->wallMap[50][50] = WL_EHOLE;
	for (int k = 0; k < 1500; ++k)
		Place(PT_DUST, 201, 201);
	sim->forcePileUpCheck = 1;
	sim->RebuildParticleMaps();
	sim->UpdateParticles();
	int dust = 0;
	for (int i = 0; i <= sim->lastActiveParticle; ++i)
		dust += sim->particles[i].type == PT_DUST;
	EXPECT_EQ(dust, 1500) << "nothing collapses, nothing is removed by the wall";
}

TEST_F(WholeGrid, SmallPilesCollapseByChance)
{
	// Five on a pixel are never looked at; six collapse when the draw is at most 6 + 100.
	for (int k = 0; k < 5; ++k)
		Place(PT_DUST, 100, 100);
	for (int k = 0; k < 6; ++k)
		Place(PT_DUST, 110, 100);
	for (int k = 0; k < 6; ++k)
		Place(PT_DUST, 120, 100);
	sim->forcePileUpCheck = 1;
	sim->rng.Script({106, 107}); // one draw per pile of six, in row order
	sim->RebuildParticleMaps();
	sim->UpdateParticles();
	EXPECT_EQ(TypeAt(110, 100), PT_NBHL);
	EXPECT_EQ(At(110, 100)->tmp, 6);
	int dust = 0;
	for (int i = 0; i <= sim->lastActiveParticle; ++i)
		dust += sim->particles[i].type == PT_DUST;
	EXPECT_EQ(dust, 5 + 6);
}

TEST_F(WholeGrid, PilesAreCheckedInRowOrderUpToTheRowsEnd)
{
	// Piles of six on both sides of the column boundaries the check may take in blocks, and in
	// the last columns (where the particles' own steps then remove them); one draw each, in
	// row order, marks the ones given 106.
	const int piles[][2] = {{15, 60}, {16, 60}, {607, 60}, {608, 60}, {611, 60}, {20, 61}};
	for (const auto& pile : piles)
		for (int k = 0; k < 6; ++k)
			Place(PT_DUST, pile[0], pile[1]);
	sim->forcePileUpCheck = 1;
	sim->rng.Script({106, 107, 106, 107, 107, 106});
	sim->RebuildParticleMaps();
	sim->UpdateParticles();
	EXPECT_EQ(TypeAt(15, 60), PT_NBHL);
	EXPECT_NE(TypeAt(16, 60), PT_NBHL);
	EXPECT_EQ(TypeAt(607, 60), PT_NBHL);
	EXPECT_EQ(TypeAt(20, 61), PT_NBHL) << "the draws of the last columns were taken";
	int holes = 0;
	for (int i = 0; i <= sim->lastActiveParticle; ++i)
		holes += sim->particles[i].type == PT_NBHL;
	EXPECT_EQ(holes, 3);
}

TEST_F(WholeGrid, PileUpCheckRunsOnOneFrameInTen)
{
	for (int k = 0; k < 1600; ++k)
		Place(PT_DUST, 200, 200);
	sim->RebuildParticleMaps();
	sim->rng.Script({1}); // 1 % 10: no check
	sim->UpdateParticles();
	EXPECT_GT(LiveCount(), 1);
	sim->RebuildParticleMaps();
	sim->rng.Script({20}); // 20 % 10 == 0
	sim->UpdateParticles();
	EXPECT_EQ(LiveCount(), 1);
}

TEST_F(WholeGrid, LoveDrawsItsHeartAndRemovesItself)
{
	Place(PT_LOVE, 20, 20);
	Place(PT_LOVE, 5, 20);
	sim->RebuildParticleMaps();
	sim->UpdateParticles();
	EXPECT_EQ(TypeAt(20, 20), 0) << "the heart has no pixel at (20, 20)";
	const std::vector<std::string> heart = {
		"..##.##..", ".#..#..#.", "#.......#", "#.......#", ".#.....#.",
		".#.....#.", "..#...#..", "...#.#...", "....#....",
	};
	for (int row = 0; row < 9; ++row)
		for (int column = 0; column < 9; ++column)
			EXPECT_EQ(TypeAt(18 + column, 18 + row) == PT_LOVE, heart[row][column] == '#')
				<< "at (" << 18 + column << ", " << 18 + row << ")";
	EXPECT_EQ(TypeAt(5, 20), 0) << "too close to the edge";
	int lovers = 0;
	for (int i = 0; i <= sim->lastActiveParticle; ++i)
		lovers += sim->particles[i].type == PT_LOVE;
	EXPECT_EQ(lovers, 20);
}

TEST_F(WholeGrid, LolzRedrawsItsPatternOverWhatIsMissing)
{
	// A complete block stays complete; a stray LOLZ where the pattern has none goes.
	const std::vector<std::string> lolz = {
		".........", "#.....#..", "#.....#..", "#..##..#.", "#.#..#.#.",
		"#.#..#.#.", ".#.##..#.", ".#.....#.", ".#.....#.",
	};
	Place(PT_LOLZ, 90 + 1, 45 + 1);
	Place(PT_DUST, 90 + 2, 45 + 2); // not LOLZ: the pattern leaves it alone
	sim->RebuildParticleMaps();
	sim->UpdateParticles();
	for (int row = 0; row < 9; ++row)
		for (int column = 0; column < 9; ++column)
			EXPECT_EQ(TypeAt(90 + column, 45 + row) == PT_LOLZ, lolz[row][column] == '#')
				<< "at (" << 90 + column << ", " << 45 + row << ")";
	EXPECT_EQ(TypeAt(92, 47), PT_DUST);
}

TEST_F(WholeGrid, WireRemembersItsLastState)
{
	int wire = Place(PT_WIRE, 60, 60);
	sim->particles[wire].ctype = 2;
	sim->particles[wire].tmp = 0;
	sim->RebuildParticleMaps();
	sim->UpdateParticles();
	EXPECT_EQ(sim->particles[wire].tmp, 2);
}

TEST_F(WholeGrid, PipeTriggerBitsShiftDownOnce)
{
	// The pass alone: the pipe's own update would act on the shifted bits in the same frame.
	sim->elements[PT_PPIP].Update = nullptr;
	int pipe = Place(PT_PPIP, 60, 60);
	sim->particles[pipe].tmp = int(0xA0000000u | 0x00000055u);
	sim->ppipChanged = 0;
	sim->RebuildParticleMaps();
	sim->UpdateParticles();
	EXPECT_EQ(unsigned(sim->particles[pipe].tmp), 0xA0000055u) << "no trigger, no shift";
	sim->ppipChanged = 1;
	sim->UpdateParticles();
	EXPECT_EQ(unsigned(sim->particles[pipe].tmp), 0x14000055u);
	EXPECT_EQ(sim->ppipChanged, 0);
}

TEST_F(WholeGrid, GliderMovesOneCellDiagonallyEveryFourFrames)
{
	// B3/S23 glider heading down and to the right.
	const int left = 100, top = 100;
	for (auto [dx, dy] : {std::pair{1, 0}, {2, 1}, {0, 2}, {1, 2}, {2, 2}})
		PlaceLife(0, left + dx, top + dy);
	const auto start = LifeWindow(left, top, 6, 6);
	for (int frame = 0; frame < 4; ++frame)
		sim->StepFrame();
	sim->RebuildParticleMaps();
	EXPECT_EQ(LifeWindow(left + 1, top + 1, 6, 6), start);
	for (int frame = 0; frame < 4; ++frame)
		sim->StepFrame();
	sim->RebuildParticleMaps();
	EXPECT_EQ(LifeWindow(left + 2, top + 2, 6, 6), start);
	EXPECT_TRUE(CheckSimulationInvariants(*sim, {.counts = false}));
}

TEST_F(WholeGrid, LifeWrapsAroundTheBand)
{
	// A blinker across the left and right edges of the band keeps blinking.
	PlaceLife(0, 606, 200);
	PlaceLife(0, 607, 200);
	PlaceLife(0, 4, 200);
	sim->StepFrame();
	sim->RebuildParticleMaps();
	EXPECT_EQ(TypeAt(607, 199), PT_LIFE);
	EXPECT_EQ(TypeAt(607, 200), PT_LIFE);
	EXPECT_EQ(TypeAt(607, 201), PT_LIFE);
	EXPECT_EQ(TypeAt(606, 200), 0);
	EXPECT_EQ(TypeAt(4, 200), 0);
}

TEST_F(WholeGrid, ThreeStateKindLeavesAFadingCell)
{
	// FROG (kind 22, B34/S12, three states): a lone cell dies, fades for a frame, then goes.
	PlaceLife(22, 200, 200);
	Particle* cell = At(200, 200);
	ASSERT_NE(cell, nullptr);
	ASSERT_EQ(cell->tmp, 2);
	sim->StepFrame();
	EXPECT_EQ(cell->type, PT_LIFE);
	EXPECT_EQ(cell->tmp, 1) << "fading";
	sim->StepFrame();
	EXPECT_EQ(cell->type, 0);
}

TEST_F(WholeGrid, LoneCellOfEachKindGoesFadesOrStaysInItsFrame)
{
	// A cell with no neighbours: only MYST survives with none (S0); a two-state kind's cell is
	// gone at the end of the same frame, one with more states starts to fade.
	struct Case
	{
		int kind;
		int tmpAfter; // -1: removed
	};
	const Case cases[] = {{0, -1}, {1, -1}, {2, -1}, {5, -1}, {6, -1}, {12, -1}, {16, -1}, {17, -1}, {18, 1},
		{19, 2}, {20, 1}, {21, 4}, {23, 1}};
	for (const Case& c : cases)
	{
		sim->Clear();
		const int cell = Place(PT_LIFE | (c.kind << 8), 300, 200);
		sim->StepFrame();
		if (c.tmpAfter < 0)
			EXPECT_EQ(sim->particles[cell].type, 0) << "kind " << c.kind;
		else
		{
			EXPECT_EQ(sim->particles[cell].type, PT_LIFE) << "kind " << c.kind;
			EXPECT_EQ(sim->particles[cell].tmp, c.tmpAfter) << "kind " << c.kind;
		}
	}
}

TEST_F(WholeGrid, BirthNeedsHalfTheNeighboursAndTheLowerKindWinsATie)
{
	// An empty pixel whose four diagonal neighbours are live sees n = 4. ASIM (kind 2) and
	// "34" (kind 9) are both born at 4.
	struct Case
	{
		int kinds[4];
		int born;
	};
	const Case cases[] = {
		{{9, 9, 9, 2}, 9}, // ASIM has 1 of 4, fewer than half: 34 is born
		{{2, 9, 2, 9}, 2}, // two each: both may be born, the lower kind wins
		{{0, 0, 0, 5}, -1}, // GOL and AMOE are not born at 4
	};
	for (const Case& c : cases)
	{
		sim->Clear();
		const int x = 300, y = 300;
		PlaceLife(c.kinds[0], x - 1, y - 1);
		PlaceLife(c.kinds[1], x + 1, y - 1);
		PlaceLife(c.kinds[2], x - 1, y + 1);
		PlaceLife(c.kinds[3], x + 1, y + 1);
		sim->StepFrame();
		Particle* centre = At(x, y);
		if (c.born < 0)
			EXPECT_TRUE(centre == nullptr || centre->type != PT_LIFE);
		else
		{
			ASSERT_TRUE(centre != nullptr && centre->type == PT_LIFE) << "kind " << c.born;
			EXPECT_EQ(centre->ctype, c.born);
			EXPECT_EQ(centre->tmp, sim->golRules[c.born + 1][GOL_STATES_COLUMN] - 1) << "born in full state";
		}
	}
}

TEST_F(WholeGrid, LifeOfAnUnknownKindVanishes)
{
	int bad = Place(PT_LIFE, 150, 150);
	sim->particles[bad].ctype = 30;
	sim->StepFrame();
	EXPECT_EQ(sim->particles[bad].type, 0);
}

TEST_F(WholeGrid, WirelessChannelsShiftWhileRefreshing)
{
	sim->wireless[7][0] = 0;
	sim->wireless[7][1] = 1;
	sim->wirelessRefresh = 1;
	sim->StepFrame();
	EXPECT_EQ(sim->wireless[7][0], 1);
	EXPECT_EQ(sim->wireless[7][1], 0);
	EXPECT_EQ(sim->wirelessRefresh, 0);
	sim->wireless[7][1] = 1;
	sim->StepFrame();
	EXPECT_EQ(sim->wireless[7][0], 1) << "no refresh, no shift";
}

TEST_F(WholeGrid, LifeCountdownRemovesWhatTheElementSays)
{
	struct Case
	{
		int type, life;
		bool survives;
		const char* why;
	};
	const Case cases[] = {
		{PT_DUST, 1, false, "counts down to 0 and PROP_LIFE_KILL_DEC removes it"},
		{PT_DUST, 0, true, "no PROP_LIFE_KILL"},
		{PT_DUST, 5, true, "4 left"},
		{PT_PLSM, 0, false, "PROP_LIFE_KILL at 0"},
		{PT_METL, 1, true, "counts down, nothing kills it"},
	};
	std::vector<int> indices;
	int x = 50;
	for (const Case& c : cases)
	{
		int i = Place(c.type, x, 300);
		sim->particles[i].life = c.life;
		indices.push_back(i);
		x += 10;
	}
	sim->RebuildParticleMaps();
	sim->UpdateParticles();
	for (size_t k = 0; k < indices.size(); ++k)
		EXPECT_EQ(sim->particles[indices[k]].type != 0, cases[k].survives) << cases[k].why;
	EXPECT_EQ(sim->particles[indices[2]].life, 4);
}

TEST_F(WholeGrid, DisabledElementIsRemovedAndCountsAreRebuilt)
{
	int disabled = Place(PT_DUST, 80, 80);
	sim->particles[disabled].type = 146;
	int outOfTable = Place(PT_DUST, 90, 80);
	sim->particles[outOfTable].type = 300;
	Place(PT_METL, 100, 80);
	sim->elementCount[PT_METL] = 17;
	sim->StepFrame();
	EXPECT_EQ(sim->particles[disabled].type, 0);
	EXPECT_EQ(sim->particles[outOfTable].type, 0);
	EXPECT_EQ(sim->elementCount[PT_METL], 1);
	EXPECT_EQ(sim->elementCount[PT_DUST], 0);
	sim->RebuildParticleMaps();
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
}

int spawnedDuringLoop = -1;

// A behaviour that makes one DUST above itself, in a slot above the loop's starting bound.
int SpawnDustOnce(Simulation* sim, int, int x, int y, int, int, Particle*, int[YRES][XRES])
{
	if (spawnedDuringLoop < 0)
		spawnedDuringLoop = sim->CreateParticle(CREATE_WHERE_MOVABLE, x, y - 5, PT_DUST);
	return 0;
}

TEST_F(WholeGrid, ParticlesMadeDuringTheLoopAreVisitedInTheSameFrame)
{
	sim->elements[PT_METL].Update = &SpawnDustOnce;
	spawnedDuringLoop = -1;
	Place(PT_METL, 100, 100);
	sim->StepFrame();
	ASSERT_GT(spawnedDuringLoop, 0);
	EXPECT_GT(sim->particles[spawnedDuringLoop].vy, 0.0f) << "stepped in the frame it was made";
}

} // namespace
