// Lightning (THDR, LIGH) and the ray emitters ARAY, CRAY, ERAY and FRAY with their ray
// particle BRAY.

#include "simulation/SimulationFixture.h"
#include "ElementCallbacks.h"

#include "simulation/elements/ElementClasses.h"

#include <utility>
#include <vector>

namespace {

// Fixture for tests that mostly set up a few particles by hand, run one particle's update or
// graphics function through CallUpdate or CallGraphics, and read the fields and the map
// afterwards. Random choices are fixed by scripting draws on sim->rng, so exact positions and
// lives can be compared. The last two tests step whole frames instead, where element updates and
// the per-frame countdown of life work together.
class LightningAndRays : public SimulationTest
{
protected:
	void SetUp() override
	{
		SimulationTest::SetUp();
		// Runs after the base set-up, so that graphics calls look at the same simulation the
		// updates change.
		renderer.sim = sim;
	}

	// A spark with the given life on a fresh conductor of the given kind.
	int PlaceSpark(int conductor, int x, int y, int life = 3)
	{
		// The conductor has to be in place first, because the spark is made on top of it. The life
		// is then overwritten: ARAY answers to a spark of life 3 and ignores 4 and 2, so the
		// default of 3 is what makes an emitter fire.
		Place(conductor, x, y);
		int spark = sim->CreateParticle(CREATE_WHERE_MOVABLE, x, y, PT_SPRK);
		EXPECT_GE(spark, 0);
		sim->particles[spark].life = life;
		return spark;
	}

	// A bolt segment in a chosen state.
	int PlaceBolt(int x, int y, int life, int tmp, int tmp2)
	{
		// The fields are set after Place so that they replace whatever a new bolt starts with. As
		// the tests below show, life is the strength, tmp a direction in degrees (0 right, 90 up)
		// and tmp2 the state: 3 an end touching its target, 2 a tip that forks, 1 a tip that grows
		// one branch, 0 a plain segment, -1 a segment in its last update.
		int i = Place(PT_LIGH, x, y);
		sim->particles[i].life = life;
		sim->particles[i].tmp = tmp;
		sim->particles[i].tmp2 = tmp2;
		return i;
	}

	// The elements along row y from x1 to x2, for comparing whole rays.
	std::vector<int> Row(int x1, int x2, int y)
	{
		// Both ends are included, so Row(101, 112, 100) gives 12 entries. An empty place counts as
		// 0, which lets a test show where a ray stops as well as what it is made of.
		std::vector<int> types;
		for (int x = x1; x <= x2; ++x)
			types.push_back(TypeAt(x, y));
		return types;
	}

	std::vector<int> Repeat(int type, int count) { return std::vector<int>(count, type); }

	// Air is kept per cell of CELL x CELL pixels and indexed row first. Integer division picks the
	// cell, so neighbouring positions often share one value.
	float& PressureAt(int x, int y) { return sim->airPressure[y / CELL][x / CELL]; }

	RendererBase renderer;
};

// [SECTION] THDR

TEST_F(LightningAndRays, ThunderChargesAConductorAndVanishes)
{
	int bolt = Place(PT_THDR, 100, 100);
	int metal = Place(PT_METL, 101, 101);
	EXPECT_EQ(CallUpdate(sim, bolt), 1);
	EXPECT_EQ(sim->particles[bolt].type, 0);
	EXPECT_EQ(sim->particles[metal].type, PT_SPRK);
	EXPECT_EQ(sim->particles[metal].ctype, PT_METL);
	EXPECT_EQ(sim->particles[metal].life, 4);
	// Charging a conductor uses the bolt up without the pressure wave that other matter causes in
	// the next test.
	EXPECT_FLOAT_EQ(PressureAt(100, 100), 0.0f);
	EXPECT_TRUE(CheckSimulationInvariants(*sim, {.counts = false}));
}

TEST_F(LightningAndRays, ThunderStrikingMatterMakesAPressureWave)
{
	struct Case
	{
		int neighbour;
		int legacyHeat;
		// Results handed out by sim->rng in this order. In the legacy cases the first draw decides
		// (0 turns the bolt into fire, 1 does not) and the second is asked for only when it does.
		std::vector<int> draws;
		int remains; // the bolt's type after the update, 0 when it is gone
	};
	const Case cases[] = {
		{PT_STNE, 0, {}, 0},
		{PT_WATR, 0, {}, 0}, // water conducts, but thunder does not charge it
		{PT_STNE, 1, {1}, 0},
		{PT_STNE, 1, {0, 5}, PT_FIRE}, // legacy heat: 1 in 200 it turns into fire instead
	};
	for (const Case& c : cases)
	{
		sim->Clear();
		sim->legacyHeat = c.legacyHeat;
		int bolt = Place(PT_THDR, 100, 100);
		Place(c.neighbour, 102, 98);
		sim->rng.Script(c.draws);
		// The update reports 1 when the bolt is gone and 0 when it lives on as fire, so callers
		// can tell whether the index still holds a particle.
		EXPECT_EQ(CallUpdate(sim, bolt), c.remains ? 0 : 1);
		EXPECT_EQ(sim->particles[bolt].type, c.remains) << c.neighbour << " legacy " << c.legacyHeat;
		EXPECT_FLOAT_EQ(PressureAt(100, 100), 100.0f);
		if (c.remains == PT_FIRE)
		{
			// The second scripted draw is 5, and 120 + 5 = 125.
			EXPECT_EQ(sim->particles[bolt].life, 125);
		}
		// A script with draws left over would mean that the update skipped a random choice the
		// case expects.
		EXPECT_EQ(sim->rng.ScriptedRemaining(), 0u);
	}
	// The last case leaves legacy heat on, and the check below is meant for the normal mode.
	sim->legacyHeat = 0;

	sim->Clear();
	int bolt = Place(PT_THDR, 100, 100);
	Place(PT_CLNE, 101, 100);
	Place(PT_DMND, 99, 100);
	EXPECT_EQ(CallUpdate(sim, bolt), 0) << "clone and diamond do not stop it";
	EXPECT_EQ(sim->particles[bolt].type, PT_THDR);
}

TEST_F(LightningAndRays, ThunderGlowIsShared)
{
	int bolt = Place(PT_THDR, 100, 100);
	GraphicsOutcome out = CallGraphics(renderer, sim->particles[bolt]);
	// Result 1 marks a look that holds for the whole element, so one call can serve for every THDR
	// particle. BRAY returns 0 further down because its look depends on the fields of each
	// particle.
	EXPECT_EQ(out.result, 1);
	EXPECT_EQ(out.glowA, 160);
	EXPECT_EQ(out.glowB, 255);
	EXPECT_EQ(out.pixelMode, int(PMODE_FLAT | FIRE_ADD));
}

// [SECTION] LIGH helpers

TEST_F(LightningAndRays, NearestTargetIsTheClosestParticleWithLife)
{
	int bolt = PlaceBolt(100, 100, 30, 0, 4);
	Place(PT_STNE, 101, 100); // life 0: not a target
	int neutron = Place(PT_NEUT, 100, 101);
	sim->particles[neutron].life = 5; // neutrons are never targets
	// Created before the nearer targets and 10 pixels away. It has the lower index but must still
	// lose, since the index matters only between equal distances.
	int far = Place(PT_DUST, 110, 100);
	sim->particles[far].life = 1;
	int near = Place(PT_METL, 100, 106);
	sim->particles[near].life = 1;
	int tie = Place(PT_METL, 106, 100);
	sim->particles[tie].life = 1;
	EXPECT_EQ(Element_LIGH::nearestPart(sim, bolt, -1), near) << "the lower index wins a tie";
	// The range is exclusive: both near targets are 6 pixels away, so 7 finds one and 6 finds
	// nothing. The -1 above means no limit.
	EXPECT_EQ(Element_LIGH::nearestPart(sim, bolt, 7), near);
	EXPECT_EQ(Element_LIGH::nearestPart(sim, bolt, 6), -1) << "only distances below the range";

	EXPECT_EQ(Element_LIGH::contactPartOfType(sim, near, PT_LIGH), -1);
	// This bolt is 1 pixel across and 2 pixels up from the METL at (100, 106), so contact reaches
	// further than the directly adjacent places.
	int touching = PlaceBolt(101, 104, 1, 0, 0);
	EXPECT_EQ(Element_LIGH::contactPartOfType(sim, near, PT_LIGH), touching);
}

TEST_F(LightningAndRays, LineWalksTheMajorAxisAndFillsEveryPoint)
{
	struct Case
	{
		int x1, y1, x2, y2;
		std::vector<std::pair<int, int>> points;
	};
	// One point is made per step along the longer axis, and the other coordinate is rounded to the
	// nearest pixel. From (10, 10) to (12, 16), x grows by 1/3 per row: at y = 11 it is 10.33 and
	// stays 10, at y = 12 it is 10.67 and becomes 11, at y = 15 it is 11.67 and becomes 12. The
	// third case runs right to left, and equal ends still give one point.
	const Case cases[] = {
		{10, 10, 13, 10, {{10, 10}, {11, 10}, {12, 10}, {13, 10}}},
		{10, 10, 12, 16, {{10, 10}, {10, 11}, {11, 12}, {11, 13}, {11, 14}, {12, 15}, {12, 16}}},
		{15, 10, 10, 12, {{15, 10}, {14, 10}, {13, 11}, {12, 11}, {11, 12}, {10, 12}}},
		{20, 20, 20, 20, {{20, 20}}},
	};
	for (const Case& c : cases)
	{
		sim->Clear();
		Element_LIGH::createLine(sim, c.x1, c.y1, c.x2, c.y2, PT_LIGH, 3000, 12, 45, 0);
		// The count comes first because the loop below looks only at the expected points and would
		// miss an extra one.
		EXPECT_EQ(sim->elementCount[PT_LIGH], int(c.points.size())) << c.x1 << "," << c.y1;
		for (auto [x, y] : c.points)
		{
			ASSERT_EQ(TypeAt(x, y), PT_LIGH) << x << "," << y;
			EXPECT_EQ(At(x, y)->life, 12);
			EXPECT_EQ(At(x, y)->tmp, 45);
			EXPECT_EQ(At(x, y)->tmp2, 0);
			EXPECT_EQ(At(x, y)->temp, 3000.0f);
		}
	}
}

TEST_F(LightningAndRays, HolesSwallowTheLine)
{
	Place(PT_BHOL, 14, 20);
	// Segments are made from the first end to the second, so the hole at 14 cuts off everything
	// from 15 on while 10 to 13 remain.
	Element_LIGH::createLine(sim, 10, 20, 20, 20, PT_LIGH, 3000, 12, 0, 0);
	EXPECT_EQ(Row(10, 20, 20), (std::vector<int>{PT_LIGH, PT_LIGH, PT_LIGH, PT_LIGH, PT_BHOL, 0, 0, 0, 0, 0, 0}));

	// An unpowered PVOD neither takes the bolt nor stops it.
	sim->Clear();
	Place(PT_PVOD, 12, 30);
	Element_LIGH::createLine(sim, 10, 30, 14, 30, PT_LIGH, 3000, 12, 0, 0);
	EXPECT_EQ(Row(10, 14, 30), (std::vector<int>{PT_LIGH, PT_LIGH, PT_PVOD, PT_LIGH, PT_LIGH}));

	// A VOID that lets through only WATR (tmp 1: all but its ctype) swallows lightning.
	sim->Clear();
	int hole = Place(PT_VOID, 12, 40);
	sim->particles[hole].ctype = PT_WATR;
	sim->particles[hole].tmp = 1;
	// True means the segment was swallowed and the line has to end here; false lets createLine go
	// on to the next point.
	EXPECT_TRUE(Element_LIGH::createSegment(sim, 12, 40, PT_LIGH, 3000, 12, 0, 0));
	sim->particles[hole].tmp = 0;
	// With tmp 0 the VOID takes just its own ctype, WATR, so the lightning is not swallowed.
	EXPECT_FALSE(Element_LIGH::createSegment(sim, 12, 40, PT_LIGH, 3000, 12, 0, 0));
}

// [SECTION] LIGH update

TEST_F(LightningAndRays, BoltStatesLastOneUpdateEach)
{
	struct Case
	{
		int life, tmp2;
		// It is 1 in every case, also when the bolt is still there with a new state, so unlike for
		// THDR the result does not show that the particle is gone.
		int result;
		int tmp2After; // -99: the bolt is gone
	};
	// An end fades through 3, 0 and -1 before it disappears, one step per update. The last case
	// has a state that would grow, but with life 1 it goes straight to -1.
	const Case cases[] = {
		{30, 3, 1, 0},   // an end touching its target fades
		{30, 0, 1, -1},  // a segment dies next update
		{30, -1, 1, -99},
		{30, -5, 1, -99}, // a state a script wrote still ends
		{1, 1, 1, -1},    // too weak to grow
	};
	for (const Case& c : cases)
	{
		sim->Clear();
		int bolt = PlaceBolt(100, 100, c.life, 0, c.tmp2);
		EXPECT_EQ(CallUpdate(sim, bolt), c.result);
		if (c.tmp2After == -99)
		{
			EXPECT_EQ(sim->particles[bolt].type, 0) << c.tmp2;
		}
		else
		{
			EXPECT_EQ(sim->particles[bolt].type, PT_LIGH);
			EXPECT_EQ(sim->particles[bolt].tmp2, c.tmp2After) << c.tmp2;
		}
		EXPECT_EQ(sim->elementCount[PT_LIGH], c.tmp2After == -99 ? 0 : 1) << "no growth";
		EXPECT_TRUE(CheckSimulationInvariants(*sim));
	}
}

TEST_F(LightningAndRays, BoltGrowsOneBranchAndHandsGrowthToItsTip)
{
	// State 1 grows a single branch. The bolt lies far enough from the edges for the full 45
	// pixels, and with no target in the simulation the direction comes from the draws alone.
	int bolt = PlaceBolt(300, 200, 30, 0, 1);
	std::vector<int> draws = {30, 0}; // direction 0 + 30 - 30; length 0 + 30 x 1.5
	draws.insert(draws.end(), 45, 0); // each new segment's own start direction
	// The tip's life is 30 / 1.5 = 20 less the draw of 1, so 19. A draw above 60 gives it state 2,
	// which lets it fork in its own update.
	draws.insert(draws.end(), {61, 1}); // the tip may fork (61 > 60); its life 20 - 1
	sim->rng.Script(draws);
	EXPECT_EQ(CallUpdate(sim, bolt), 1);
	// All 49 draws are used: 2 for direction and length, 45 for the segments and 2 for the tip. An
	// extra or missing random call in the update shifts every later value.
	EXPECT_EQ(sim->rng.ScriptedRemaining(), 0u);
	EXPECT_EQ(sim->particles[bolt].tmp2, -1);
	// The old bolt plus 45 new ones at x = 301 to 345. The old one is now in state -1, the
	// segments between are in state 0, and only the tip can carry the growth on.
	EXPECT_EQ(sim->elementCount[PT_LIGH], 46);
	for (int x = 301; x < 345; ++x)
	{
		ASSERT_EQ(TypeAt(x, 200), PT_LIGH) << x;
		EXPECT_EQ(At(x, 200)->tmp2, 0);
		EXPECT_EQ(At(x, 200)->life, 30);
		EXPECT_EQ(At(x, 200)->tmp, 0);
	}
	const Particle* tip = At(345, 200);
	ASSERT_NE(tip, nullptr);
	EXPECT_EQ(tip->tmp2, 2);
	EXPECT_EQ(tip->life, 19);
	EXPECT_EQ(tip->tmp, 0);
	EXPECT_EQ(tip->temp, 4500.0f);
	EXPECT_EQ(TypeAt(346, 200), 0);
}

TEST_F(LightningAndRays, ForkingBoltGrowsASecondBranch)
{
	int bolt = PlaceBolt(300, 200, 30, 0, 2);
	// Both directions are drawn before the first length, and the main branch is built completely
	// before the fork's length is drawn. The script has to follow that order.
	std::vector<int> draws = {30, 10, 0}; // main direction 0, fork 0 + 100 - 10 = 90, main length 45
	draws.insert(draws.end(), 45, 0);
	draws.insert(draws.end(), {61, 0, 0}); // main tip; the fork's length 45
	draws.insert(draws.end(), 45, 0);
	draws.insert(draws.end(), {40, 1}); // fork tip: 40 is not above 40, so it cannot fork
	sim->rng.Script(draws);
	EXPECT_EQ(CallUpdate(sim, bolt), 1);
	EXPECT_EQ(sim->rng.ScriptedRemaining(), 0u);
	EXPECT_EQ(sim->elementCount[PT_LIGH], 91);
	// 90 degrees points up, towards smaller y, so the fork covers y = 199 down to its tip at 200 -
	// 45 = 155. Its segments hold 90 although each drew 0 when it was created, so the branch
	// direction replaces the drawn one.
	for (int y = 156; y < 200; ++y)
	{
		ASSERT_EQ(TypeAt(300, y), PT_LIGH) << y;
		EXPECT_EQ(At(300, y)->tmp, 90) << "the fork's segments point up";
	}
	const Particle* mainTip = At(345, 200);
	ASSERT_NE(mainTip, nullptr);
	EXPECT_EQ(mainTip->tmp2, 2);
	EXPECT_EQ(mainTip->life, 20);
	const Particle* forkTip = At(300, 155);
	ASSERT_NE(forkTip, nullptr);
	EXPECT_EQ(forkTip->tmp2, 1);
	EXPECT_EQ(forkTip->life, 19);
	EXPECT_EQ(forkTip->tmp, 0) << "the fork's tip takes the main direction";
}

TEST_F(LightningAndRays, BoltStrikesATargetAheadAndDoesNotFork)
{
	int bolt = PlaceBolt(300, 200, 30, 0, 2);
	int target = Place(PT_STNE, 320, 200);
	// Without life the stone would not count as a target, as the nearestPart test shows.
	sim->particles[target].life = 1;
	// Every draw 0: the main branch turns to 330 degrees; a fork would point to 70.
	sim->rng.Script(std::vector<int>(400, 0));
	EXPECT_EQ(CallUpdate(sim, bolt), 1);
	// The segments run along row 200 straight to the target, not along the drawn 330 degrees. The
	// line ends at 318, 2 pixels short of the stone, which already counts as contact.
	for (int x = 301; x < 318; ++x)
	{
		ASSERT_EQ(TypeAt(x, 200), PT_LIGH) << x;
		EXPECT_EQ(At(x, 200)->tmp, -90);
	}
	// The segment that touches the target ends there.
	const Particle* end = At(318, 200);
	ASSERT_NE(end, nullptr);
	EXPECT_EQ(end->tmp2, 3);
	EXPECT_EQ(end->life, 14);
	EXPECT_EQ(end->tmp, -180);
	EXPECT_EQ(TypeAt(320, 200), PT_STNE);
	// Segments keep their branch's direction in tmp, so a fork would be recognisable by 70 (-30 +
	// 100 - 0). The search covers all particles because a fork could lie anywhere.
	for (int i = 0; i <= sim->lastActiveParticle; ++i)
	{
		if (sim->particles[i].type == PT_LIGH)
		{
			EXPECT_NE(sim->particles[i].tmp, 70) << "no fork after a hit";
		}
	}
	EXPECT_EQ(sim->particles[bolt].tmp2, -1);
}

TEST_F(LightningAndRays, BoltChargesAndHeatsWhatItTouches)
{
	// State 0 does not grow, so the changes below come from contact alone. A plain segment still
	// strikes its neighbours in the update that sets it to -1.
	int bolt = PlaceBolt(100, 100, 30, 0, 0);
	int metal = Place(PT_METL, 101, 100);
	int coal = Place(PT_COAL, 99, 100);
	sim->particles[metal].temp = 300.0f;
	// power = (30 / 40 + 1) x 4500 x 0.65 = 2925
	EXPECT_EQ(CallUpdate(sim, bolt), 1);
	EXPECT_EQ(sim->particles[metal].type, PT_SPRK);
	// The strike adds 2925 / 1.5 = 1950 and the heating 2925 / 10, cut to 292. In the formula
	// above, 30 / 40 is an integer division and gives 0, so this life adds nothing to the power.
	EXPECT_FLOAT_EQ(sim->particles[metal].temp, 300.0f + 10.0f + 1950.0f + 292.0f) << "spark, strike, then heat";
	EXPECT_EQ(sim->particles[coal].life, 99) << "coal starts to burn";
	// 2925 / 400 is cut to 7 before the conversion to float, and it is added twice, which gives
	// 14.
	EXPECT_FLOAT_EQ(PressureAt(100, 100), 2 * float(2925 / 400));
}

TEST_F(LightningAndRays, BoltGraphicsAreShared)
{
	int bolt = PlaceBolt(100, 100, 30, 0, 0);
	GraphicsOutcome out = CallGraphics(renderer, sim->particles[bolt]);
	EXPECT_EQ(out.result, 1);
	EXPECT_EQ(out.colourR, 235);
	EXPECT_EQ(out.glowG, 245);
	EXPECT_EQ(out.glowA, 120);
	EXPECT_EQ(out.pixelMode, int(PMODE_FLAT | FIRE_ADD | PMODE_GLOW));
}

// [SECTION] ARAY and BRAY

TEST_F(LightningAndRays, SparkedEmitterFiresARayAwayFromTheSparkUpToAnObstacle)
{
	int emitter = Place(PT_ARAY, 100, 100);
	sim->particles[emitter].temp = 350.0f;
	// The ray leaves on the side opposite the spark: a spark at x - 1 sends it towards x + 1.
	PlaceSpark(PT_METL, 99, 100);
	Place(PT_STNE, 110, 100);
	EXPECT_EQ(CallUpdate(sim, emitter), 0);
	std::vector<int> expected = Repeat(PT_BRAY, 9);
	expected.insert(expected.end(), {PT_STNE, 0, 0});
	EXPECT_EQ(Row(101, 112, 100), expected);
	for (int x = 101; x < 110; ++x)
	{
		// Each ray particle takes the emitter's temperature. Life 30 is how long the trace stays,
		// tmp 0 marks an ordinary ray and ctype 0 means no filter colour.
		EXPECT_EQ(At(x, 100)->temp, 350.0f);
		EXPECT_EQ(At(x, 100)->life, 30);
		EXPECT_EQ(At(x, 100)->tmp, 0);
		EXPECT_EQ(At(x, 100)->ctype, 0);
	}
	EXPECT_EQ(TypeAt(110, 100), PT_STNE) << "stone is no conductor";
	EXPECT_EQ(TypeAt(98, 100), 0) << "nothing toward the spark";
	EXPECT_TRUE(CheckSimulationInvariants(*sim, {.counts = false}));
}

TEST_F(LightningAndRays, EmitterFiresOnlyAtRestAndOnAFreshSpark)
{
	// The first pair has a fitting spark but an emitter that is not at rest. The other two have a
	// resting emitter with a spark one step too early (4) and one step too late (2), so one spark
	// fires the emitter once as its life counts down.
	for (auto [emitterLife, sparkLife] : {std::pair{1, 3}, {0, 4}, {0, 2}})
	{
		sim->Clear();
		int emitter = Place(PT_ARAY, 100, 100);
		sim->particles[emitter].life = emitterLife;
		PlaceSpark(PT_METL, 99, 100, sparkLife);
		CallUpdate(sim, emitter);
		EXPECT_EQ(TypeAt(101, 100), 0) << emitterLife << " " << sparkLife;
	}
}

TEST_F(LightningAndRays, CrossingRaysMakeACollisionPoint)
{
	int emitter = Place(PT_ARAY, 100, 100);
	PlaceSpark(PT_METL, 99, 100);
	int crossing = Place(PT_BRAY, 104, 100);
	EXPECT_EQ(CallUpdate(sim, emitter), 0);
	EXPECT_EQ(sim->particles[crossing].tmp, 1);
	EXPECT_EQ(sim->particles[crossing].life, 1020);
	// The trace already at 104 becomes the collision point and the new ray ends there, leaving 105
	// and 106 empty.
	EXPECT_EQ(Row(101, 106, 100), (std::vector<int>{PT_BRAY, PT_BRAY, PT_BRAY, PT_BRAY, 0, 0}));

	// A ray trace right beside the emitter only stops the ray.
	sim->Clear();
	emitter = Place(PT_ARAY, 100, 100);
	PlaceSpark(PT_METL, 99, 100);
	int beside = Place(PT_BRAY, 101, 100);
	CallUpdate(sim, emitter);
	EXPECT_EQ(sim->particles[beside].tmp, 0);
	EXPECT_EQ(TypeAt(102, 100), 0);
}

TEST_F(LightningAndRays, PscnSparkFiresAnErasingRay)
{
	int emitter = Place(PT_ARAY, 100, 100);
	PlaceSpark(PT_PSCN, 99, 100);
	int old = Place(PT_BRAY, 103, 100);
	Place(PT_STNE, 106, 100);
	EXPECT_EQ(CallUpdate(sim, emitter), 0);
	EXPECT_EQ(sim->particles[old].life, 1);
	// 103 is left out because the old trace keeps its place. Its life is cut to 1 so that it soon
	// ends, while the erasing ray (tmp 2) runs on past it up to the stone at 106.
	for (int x : {101, 102, 104, 105})
	{
		ASSERT_EQ(TypeAt(x, 100), PT_BRAY) << x;
		EXPECT_EQ(At(x, 100)->tmp, 2);
		EXPECT_EQ(At(x, 100)->life, 2);
	}
	EXPECT_EQ(TypeAt(107, 100), 0);
}

TEST_F(LightningAndRays, RayPicksUpTheColourOfAFilter)
{
	int emitter = Place(PT_ARAY, 100, 100);
	PlaceSpark(PT_METL, 99, 100);
	int filter = Place(PT_FILT, 103, 100);
	sim->particles[filter].ctype = 0x1F << 4;
	Place(PT_STNE, 107, 100);
	CallUpdate(sim, emitter);
	// The colour applies from the filter onwards; particles made before it stay uncoloured.
	EXPECT_EQ(At(101, 100)->ctype, 0);
	EXPECT_EQ(At(102, 100)->ctype, 0);
	for (int x = 104; x < 107; ++x)
		EXPECT_EQ(At(x, 100)->ctype, 0x1F << 4) << x;
}

TEST_F(LightningAndRays, RayPassesAnOnSwitchAndStopsAtAnOffOne)
{
	for (int switchLife : {10, 0})
	{
		sim->Clear();
		int emitter = Place(PT_ARAY, 100, 100);
		PlaceSpark(PT_METL, 99, 100);
		int gate = Place(PT_SWCH, 103, 100);
		sim->particles[gate].life = switchLife;
		CallUpdate(sim, emitter);
		EXPECT_EQ(TypeAt(104, 100), switchLife ? PT_BRAY : 0) << switchLife;
		EXPECT_EQ(sim->particles[gate].type, PT_SWCH) << "a switch is no conductor";
	}
}

TEST_F(LightningAndRays, InstSparkRayRunsOnThroughConductorsItCharges)
{
	for (int sparkOn : {PT_INST, PT_METL})
	{
		sim->Clear();
		int emitter = Place(PT_ARAY, 100, 100);
		PlaceSpark(sparkOn, 99, 100);
		int metal = Place(PT_METL, 103, 100);
		CallUpdate(sim, emitter);
		EXPECT_EQ(sim->particles[metal].type, PT_SPRK) << "the ray charges what it hits";
		// Both rays charge the metal. A ray from METL ends there, while one from INST goes on
		// behind it.
		EXPECT_EQ(TypeAt(104, 100), sparkOn == PT_INST ? PT_BRAY : 0) << sparkOn;
	}
}

TEST_F(LightningAndRays, RayReleasesWhatAStoreHolds)
{
	int emitter = Place(PT_ARAY, 100, 100);
	PlaceSpark(PT_METL, 99, 100);
	int store = Place(PT_STOR, 103, 100);
	Particle& held = sim->particles[store];
	// A store keeps the element it holds in tmp, its life in tmp2, its tmp in aux1 and its ctype
	// in aux2. The checks below read them back from the released particle, whose temperature is
	// that of the store.
	held.tmp = PT_DUST;
	held.tmp2 = 7;
	held.aux1 = 3.0f;
	held.aux2 = 2.0f;
	held.temp = 400.0f;
	CallUpdate(sim, emitter);
	ASSERT_EQ(TypeAt(103, 101), PT_DUST) << "below the store first";
	const Particle* released = At(103, 101);
	EXPECT_EQ(released->temp, 400.0f);
	EXPECT_EQ(released->life, 7);
	EXPECT_EQ(released->tmp, 3);
	EXPECT_EQ(released->ctype, 2);
	EXPECT_EQ(sim->particles[store].tmp, 0);
	EXPECT_EQ(sim->particles[store].life, 10);
	EXPECT_EQ(sim->elementCount[PT_DUST], 1) << "only one particle is let out";
	// The store does not block the ray, which carries on behind it.
	EXPECT_EQ(TypeAt(104, 100), PT_BRAY);
}

TEST_F(LightningAndRays, RayParticleLooksByItsKind)
{
	struct Case
	{
		int tmp, life, ctype;
		int alpha, r, g, b; // r < 0: the element colour stays
	};
	// An ordinary ray has alpha 7 x life, so 30 gives 210 and 40 gives 280, capped at 255. A
	// collision point has life / 4, so 1020 gives 255 and 400 gives 100. An erasing ray has 100 x
	// life, and an unknown tmp gives full alpha. The blue of 520 is above 255 because the function
	// does not cap the colour it returns.
	const Case cases[] = {
		{0, 30, 0, 210, -1, 0, 0},     {0, 40, 0x1F, 255, 0, 0, 520}, {1, 1020, 0, 255, -1, 0, 0},
		{1, 400, 0x1F, 100, 0, 0, 520}, {2, 2, 0, 200, 255, 150, 50}, {2, 1, 0, 100, 255, 150, 50},
		{7, 1, 0, 255, -1, 0, 0},
	};
	const int colour = sim->elements[PT_BRAY].Colour;
	for (const Case& c : cases)
	{
		sim->Clear();
		int ray = Place(PT_BRAY, 100, 100);
		sim->particles[ray].tmp = c.tmp;
		sim->particles[ray].life = c.life;
		sim->particles[ray].ctype = c.ctype;
		// The update starts from modes that should be dropped and one that should stay: NO_DECO
		// survives, while flat and blur give way to glow and blend.
		GraphicsOutcome out = CallGraphics(renderer, sim->particles[ray], PMODE_FLAT | PMODE_BLUR | NO_DECO);
		EXPECT_EQ(out.result, 0);
		EXPECT_EQ(out.colourA, c.alpha) << c.tmp << " " << c.life;
		EXPECT_EQ(out.colourR, c.r < 0 ? (colour >> 16) & 0xFF : c.r);
		if (c.r >= 0)
		{
			EXPECT_EQ(out.colourG, c.g);
			EXPECT_EQ(out.colourB, c.b);
		}
		EXPECT_EQ(out.pixelMode, int(NO_DECO | PMODE_GLOW | PMODE_BLEND));
	}
}

// [SECTION] CRAY

TEST_F(LightningAndRays, CreationRayPlacesAtMostItsLength)
{
	struct Case
	{
		int length;
		int placed;
	};
	// Length 0 stands for the longest ray, 255 particles. The two checks after the update look at
	// the last filled place and the first empty one, so a ray that is one too long or too short
	// fails.
	for (Case c : {Case{1, 1}, Case{5, 5}, Case{0, 255}})
	{
		sim->Clear();
		int emitter = Place(PT_CRAY, 100, 100);
		sim->particles[emitter].ctype = PT_DUST;
		sim->particles[emitter].tmp = c.length;
		PlaceSpark(PT_METL, 99, 100);
		CallUpdate(sim, emitter);
		EXPECT_EQ(sim->elementCount[PT_DUST], c.placed) << c.length;
		EXPECT_EQ(TypeAt(100 + c.placed, 100), PT_DUST);
		EXPECT_EQ(TypeAt(101 + c.placed, 100), 0);
	}
}

TEST_F(LightningAndRays, CreationRayStopsAtMatterUnlessItDestroysOrPasses)
{
	struct Case
	{
		int sparkOn;
		std::vector<int> row; // 101..108
	};
	// A METL spark stops at the stone. A PSCN spark removes the stone, leaves that place empty and
	// goes on behind it. An INST spark passes the stone without touching it. The diamond survives
	// in all three cases, and the two rays that get that far pass it.
	const Case cases[] = {
		{PT_METL, {PT_DUST, PT_DUST, PT_STNE, 0, PT_DMND, 0, 0, 0}},
		{PT_PSCN, {PT_DUST, PT_DUST, 0, PT_DUST, PT_DMND, PT_DUST, PT_DUST, PT_DUST}},
		{PT_INST, {PT_DUST, PT_DUST, PT_STNE, PT_DUST, PT_DMND, PT_DUST, PT_DUST, PT_DUST}},
	};
	for (const Case& c : cases)
	{
		sim->Clear();
		int emitter = Place(PT_CRAY, 100, 100);
		sim->particles[emitter].ctype = PT_DUST;
		sim->particles[emitter].tmp = 8;
		PlaceSpark(c.sparkOn, 99, 100);
		Place(PT_STNE, 103, 100);
		Place(PT_DMND, 105, 100);
		CallUpdate(sim, emitter);
		EXPECT_EQ(Row(101, 108, 100), c.row) << c.sparkOn;
		EXPECT_TRUE(CheckSimulationInvariants(*sim, {.counts = false}));
	}
}

TEST_F(LightningAndRays, CreationRayDecoratesWithAFiltersColourAndCarriesLifeRules)
{
	int emitter = Place(PT_CRAY, 100, 100);
	sim->particles[emitter].ctype = PT_DUST;
	sim->particles[emitter].tmp = 5;
	PlaceSpark(PT_METL, 99, 100);
	int filter = Place(PT_FILT, 102, 100);
	sim->particles[filter].ctype = 0x1F;
	CallUpdate(sim, emitter);
	EXPECT_EQ(At(101, 100)->dcolour, 0u);
	// Low filter bits such as 0x1F mean blue, and the top byte FF makes the decoration opaque. The
	// dust at 101 came before the filter and stays undecorated.
	EXPECT_EQ(At(103, 100)->dcolour, 0xFF0000FFu);
	EXPECT_EQ(At(105, 100)->dcolour, 0xFF0000FFu);

	sim->Clear();
	emitter = Place(PT_CRAY, 100, 100);
	sim->particles[emitter].ctype = PT_LIFE;
	sim->particles[emitter].tmp2 = 5;
	sim->particles[emitter].tmp = 1;
	PlaceSpark(PT_METL, 99, 100);
	CallUpdate(sim, emitter);
	ASSERT_EQ(TypeAt(101, 100), PT_LIFE);
	EXPECT_EQ(At(101, 100)->ctype, 5) << "the rule rides above the element number";
}

TEST_F(LightningAndRays, UnsetCreationRayTakesItsElementFromANeighbour)
{
	int emitter = Place(PT_CRAY, 100, 100);
	Place(PT_METL, 99, 100);
	Place(PT_PSCN, 101, 100);
	CallUpdate(sim, emitter);
	EXPECT_EQ(sim->particles[emitter].ctype, 0) << "conductors and sparks are not taken";
	// WATR and SAND sit at opposite corners, so WATR comes last whether the scan runs by rows or
	// by columns.
	Place(PT_WATR, 101, 101);
	Place(PT_SAND, 99, 99);
	CallUpdate(sim, emitter);
	EXPECT_EQ(sim->particles[emitter].ctype, PT_WATR) << "the last one in scan order wins";
}

// [SECTION] ERAY

class EditRay : public LightningAndRays
{
protected:
	// An ERAY at (100, 100) with its edit, sparked from the left, and a target at (105, 100).
	int FireAt(int targetType, int edit, int value)
	{
		int emitter = Place(PT_ERAY, 100, 100);
		sim->particles[emitter].ctype = edit;
		sim->particles[emitter].tmp = value;
		sim->particles[emitter].dcolour = 0xFF336699;
		PlaceSpark(PT_METL, 99, 100);
		int target = Place(targetType, 105, 100);
		EXPECT_EQ(CallUpdate(sim, emitter), 0);
		return target;
	}
};

TEST_F(EditRay, RayEditsTheFirstParticleAndStops)
{
	int target = FireAt(PT_DUST, PT_LIFE, 0);
	int behind = Place(PT_DUST, 107, 100);
	sim->particles[behind].life = 50;
	EXPECT_EQ(sim->particles[target].life, 0);
	for (int x = 101; x < 105; ++x)
	{
		ASSERT_EQ(TypeAt(x, 100), PT_BRAY) << x;
		EXPECT_EQ(At(x, 100)->dcolour, 0x22110u);
		// This trace is much shorter lived than the 30 frames of an ordinary ARAY ray.
		EXPECT_EQ(At(x, 100)->life, 5);
	}
	EXPECT_EQ(TypeAt(106, 100), 0);
	EXPECT_EQ(sim->particles[behind].life, 50);
}

TEST_F(EditRay, EachEditWritesItsField)
{
	struct Case
	{
		int edit, value;
		// Each case sets one of the two member pointers and leaves the other null. The loop picks
		// the comparison by which one is set, so a new case needs exactly one.
		int Particle::*intField;
		float Particle::*floatField;
		float expected;
	};
	const Case cases[] = {
		{PT_FIRE, 500, nullptr, &Particle::temp, 500.0f},
		{PT_FIRE, 10050, nullptr, &Particle::temp, 51.0f},
		{PT_FIRE, -100, nullptr, &Particle::temp, 0.0f}, // never below absolute zero
		{PT_CLNE, 2, &Particle::ctype, nullptr, 2.0f},
		{PT_PSCN, 3, nullptr, &Particle::vx, 3.0f},
		{PT_NSCN, -4, nullptr, &Particle::vy, -4.0f},
		{PT_ACEL, 9, &Particle::tmp, nullptr, 9.0f},
		{PT_DCEL, 11, &Particle::tmp2, nullptr, 11.0f},
	};
	for (const Case& c : cases)
	{
		sim->Clear();
		int target = FireAt(PT_DUST, c.edit, c.value);
		const Particle& part = sim->particles[target];
		if (c.intField)
			EXPECT_EQ(part.*c.intField, int(c.expected)) << c.edit << " " << c.value;
		else
			EXPECT_EQ(part.*c.floatField, c.expected) << c.edit << " " << c.value;
	}

	sim->Clear();
	int painted = FireAt(PT_DUST, PT_BIZR, 0);
	EXPECT_EQ(sim->particles[painted].dcolour, 0xFF336699u);

	sim->Clear();
	int killed = FireAt(PT_DUST, PT_STNE, 0);
	EXPECT_EQ(sim->particles[killed].type, 0) << "any other setting removes the particle";
	EXPECT_TRUE(CheckSimulationInvariants(*sim, {.counts = false}));
}

TEST_F(EditRay, TypeEditGoesThroughTheSimulation)
{
	struct Case
	{
		int value;
		int becomes; // 0: removed at once
	};
	// The value is reduced to the range of element numbers: 300 becomes 300 - 256 = 44, which is
	// SAND, and 256 becomes 0, which removes the particle. -5 and 146 end in removal too.
	const Case cases[] = {{300, PT_SAND}, {PT_NEUT, PT_NEUT}, {-5, 0}, {256, 0}, {146, 0}};
	for (const Case& c : cases)
	{
		sim->Clear();
		int target = FireAt(PT_DUST, PT_CONV, c.value);
		EXPECT_EQ(sim->particles[target].type, c.becomes) << c.value;
		// The maps follow the new type: no stale entry and no element without a number.
		EXPECT_TRUE(CheckSimulationInvariants(*sim, {.counts = false})) << c.value;
	}
}

// [SECTION] FRAY

TEST_F(LightningAndRays, ForceRayPushesWhatIsNotSolidByItsCelsiusTemperature)
{
	struct Case
	{
		float temp;
		float vx;
	};
	// The push is a tenth of the Celsius temperature: 373.15 K is 100 degrees and gives 10, the
	// freezing point gives 0, and -100 degrees pulls with -10. Dust and photon get the same push
	// at different distances.
	for (Case c : {Case{373.15f, 10.0f}, Case{273.15f, 0.0f}, Case{173.15f, -10.0f}})
	{
		sim->Clear();
		int emitter = Place(PT_FRAY, 100, 100);
		sim->particles[emitter].temp = c.temp;
		PlaceSpark(PT_METL, 99, 100, 1); // any spark
		int dust = Place(PT_DUST, 105, 100);
		int solid = Place(PT_DMND, 103, 100);
		int photon = Place(PT_PHOT, 104, 100);
		// A new photon may already be moving, so its speed is cleared to leave just the ray's push
		// to measure.
		sim->particles[photon].vx = 0.0f;
		// At 12 pixels from the emitter this is the first place out of reach. The diamond at 103
		// does not shield what lies behind it, since the dust at 105 is still pushed.
		int beyond = Place(PT_DUST, 112, 100);
		CallUpdate(sim, emitter);
		EXPECT_NEAR(sim->particles[dust].vx, c.vx, 1e-3) << c.temp;
		EXPECT_NEAR(sim->particles[photon].vx, c.vx, 1e-3) << "photons are pushed too";
		EXPECT_EQ(sim->particles[solid].vx, 0.0f);
		EXPECT_EQ(sim->particles[beyond].vx, 0.0f) << "the ray reaches 11 pixels";
	}
}

// [SECTION] Whole frames

TEST_F(LightningAndRays, RayTraceLastsThirtyFrames)
{
	Place(PT_ARAY, 100, 100);
	PlaceSpark(PT_METL, 99, 100, 4); // the frame's life count brings it to 3 before the emitter's turn
	Place(PT_DMND, 110, 100);
	sim->StepFrame();
	EXPECT_EQ(Row(101, 109, 100), Repeat(PT_BRAY, 9));
	// The first frame leaves the trace at life 30, so 30 more frames use it up. The emitter does
	// not renew it, because the spark has life 3 for one frame only.
	for (int frame = 0; frame < 30; ++frame)
		sim->StepFrame();
	EXPECT_EQ(sim->elementCount[PT_BRAY], 0);
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
}

TEST_F(LightningAndRays, BoltBurnsOutCompletely)
{
	sim->gravityMode = 1;
	// 270 degrees points down, leaving this bolt a long way to grow. The second one starts in an
	// invalid state to show that frames clear it as well.
	PlaceBolt(306, 100, 30, 270, 4);
	PlaceBolt(100, 300, 10, 0, -5);
	sim->StepFrame();
	EXPECT_EQ(TypeAt(100, 300), 0) << "a state below -1 ends in the next frame";
	auto bolts = [&] {
		int count = 0;
		for (int i = 0; i <= sim->lastActiveParticle; ++i)
			count += sim->particles[i].type == PT_LIGH;
		return count;
	};
	// The second bolt is already gone, so more than one means that the first has grown.
	EXPECT_GT(bolts(), 1) << "the bolt grew";
	int frames = 0;
	// The limit of 60 frames keeps the test from hanging if a bolt kept renewing itself; the check
	// after the loop then reports the failure.
	while (bolts() > 0 && frames < 60)
	{
		sim->StepFrame();
		frames++;
	}
	EXPECT_EQ(bolts(), 0) << "after " << frames << " frames";
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
}

} // namespace
