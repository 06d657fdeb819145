// The solids, minerals and odd matter: glass and quartz that break on a pressure change, quartz
// growth, broken metal, thermite from broken metal, titanium blocking the air, the looks of
// brick, GRAV and BIZR, anti-air, the accelerators, the steam train and anti-matter; and the
// solids that behave through their data alone.
//
// Index:
// [SECTION] Glass and quartz
// [SECTION] Metals
// [SECTION] Titanium
// [SECTION] Looks
// [SECTION] Odd matter
// [SECTION] Solids without callbacks
// [SECTION] Whole frames

#include "../SimulationFixture.h"
#include "ElementCallbacks.h"

#include "graphics/PixelBuffer.h"
#include "simulation/AirField.h"
#include "simulation/MenuSections.h"
#include "simulation/elements/ElementClasses.h"

#include <cmath>
#include <limits>
#include <memory>
#include <string>

namespace
{
// Fixture for tests that drive one callback at a time. A test places particles, scripts the random
// draws in the order in which the update will take them, calls CallUpdate or CallGraphics and then
// reads the particle fields, the maps and the air. The whole-frame tests call StepFrame instead,
// so there the callbacks run among movement, air and the rest of the frame.
class SolidsTest : public SimulationTest
{
protected:
	// Takes pixel coordinates and returns the cell that holds them, row first, so neighbouring
	// pixels can share one value. It returns a reference because tests set the pressure as well as
	// read it. The coordinates must lie inside the field.
	float& PressureAt(int x, int y) { return sim->airPressure[y / CELL][x / CELL]; }

	// The base set-up comes first because the next step hands the fixture's sim to the renderer,
	// and graphics callbacks such as GRAV's read the frame counter from there.
	void SetUp() override
	{
		SimulationTest::SetUp();
		renderer.sim = sim;
	}

	RendererBase renderer;
};
} // namespace

// [SECTION] Glass and quartz

TEST_F(SolidsTest, GlassShattersOnAPressureChangeOfMoreThanAQuarter)
{
	// The change is measured from a start of 1.0, and both signs count. The limit itself is
	// harmless: 1.25 - 1.0 is exactly 0.25 in floating point and the glass stays whole, while 0.3
	// breaks it.
	struct Case
	{
		float change;
		int expected;
	};
	for (Case c : {Case{0.3f, PT_BGLA}, Case{-0.3f, PT_BGLA}, Case{0.25f, PT_GLAS}, Case{0.2f, PT_GLAS},
			 Case{-0.2f, PT_GLAS}})
	{
		sim->Clear();
		// The pressure has to be set before the glass is placed, because the new particle copies
		// it into aux2. With the order swapped, the first update would see a jump from the old
		// cell pressure and break the glass in the cases meant to hold.
		PressureAt(100, 100) = 1.0f;
		int glass = Place(PT_GLAS, 100, 100);
		EXPECT_FLOAT_EQ(sim->particles[glass].aux2, 1.0f) << "a new glass starts from its cell's pressure";
		PressureAt(100, 100) = 1.0f + c.change;
		EXPECT_EQ(CallUpdate(sim, glass), 0);
		EXPECT_EQ(sim->particles[glass].type, c.expected) << "change " << c.change;
		// The update shifts the readings along: aux1 receives the former pressure, aux2 the
		// present one. The next update therefore measures from the latest value, not from the
		// pressure at creation.
		EXPECT_FLOAT_EQ(sim->particles[glass].aux1, 1.0f);
		EXPECT_FLOAT_EQ(sim->particles[glass].aux2, 1.0f + c.change);
	}
}

// The glass compares each pressure with that of the update before, so the total does not matter.
// Fifty steps of 0.2 stay under the limit of 0.25 one by one, though together they reach 10.0,
// forty times that limit.
TEST_F(SolidsTest, GlassStandsASlowRiseToAnyPressure)
{
	int glass = Place(PT_GLAS, 100, 100);
	for (int step = 1; step <= 50; ++step)
	{
		PressureAt(100, 100) = 0.2f * step;
		CallUpdate(sim, glass);
	}
	EXPECT_EQ(sim->particles[glass].type, PT_GLAS);
}

TEST_F(SolidsTest, ColdQuartzStandsSmallerPressureChanges)
{
	struct Case
	{
		float temp;
		float change;
		int expected;
	};
	// The limit is temp / 3 * 0.05: 4.919 at room temperature, 1.0 at 60 K.
	const Case cases[] = {
		{295.15f, 4.95f, PT_PQRT},
		{295.15f, -4.95f, PT_PQRT},
		{295.15f, 4.9f, PT_QRTZ},
		{60.0f, 1.01f, PT_PQRT},
		{60.0f, 0.99f, PT_QRTZ},
		{60.0f, -0.99f, PT_QRTZ},
		// At 1000 K the limit 16.66666718 lies between two floats; the comparison is made in
		// double precision, so the float just above it breaks the quartz.
		{1000.0f, 16.666668f, PT_PQRT},
		{1000.0f, 16.666666f, PT_QRTZ},
	};
	for (const Case& c : cases)
	{
		sim->Clear();
		int quartz = Place(PT_QRTZ, 100, 100);
		sim->particles[quartz].temp = c.temp;
		// The quartz was placed at pressure 0, so the value written here is itself the change that
		// the update sees.
		PressureAt(100, 100) = c.change;
		CallUpdate(sim, quartz);
		EXPECT_EQ(sim->particles[quartz].type, c.expected) << c.temp << " K, change " << c.change;
	}
}

// The readings 7 and 9 are markers that no pressure in this test could produce, so finding them
// unchanged shows that the update of PQRT skips the pressure bookkeeping altogether. The drop to
// -100 would be far beyond the limit of whole quartz.
TEST_F(SolidsTest, BrokenQuartzNoLongerFeelsThePressure)
{
	int broken = Place(PT_PQRT, 100, 100);
	sim->particles[broken].aux1 = 7.0f;
	sim->particles[broken].aux2 = 9.0f;
	PressureAt(100, 100) = -100.0f;
	CallUpdate(sim, broken);
	EXPECT_EQ(sim->particles[broken].type, PT_PQRT);
	EXPECT_FLOAT_EQ(sim->particles[broken].aux1, 7.0f);
	EXPECT_FLOAT_EQ(sim->particles[broken].aux2, 9.0f);
}

TEST_F(SolidsTest, QuartzDrinksSaltWaterAndGrowsIntoFreeSpace)
{
	// The ctype of quartz is its growth budget: a salt water drunk adds one unit, a crystal grown
	// spends one, and -1 means that it does not grow at all. The tmp holds the shade.
	int quartz = Place(PT_QRTZ, 100, 100);
	sim->particles[quartz].tmp = 9;
	Place(PT_SLTW, 99, 100);
	int kept = Place(PT_SLTW, 101, 100);
	// The scan meets (99, 100) first. Then a growth try at (+1, +1); the new crystal draws its
	// own shade (7) and then the coin that makes it a dead end.
	sim->rng.Script({0, 1, 2, 2, 7, 4});
	EXPECT_EQ(CallUpdate(sim, quartz), 0);
	// An empty script proves that the update took exactly the draws listed, so the order of scan,
	// growth, shade and coin is under test too, not just the outcome.
	EXPECT_EQ(sim->rng.ScriptedRemaining(), 0u);
	EXPECT_EQ(TypeAt(99, 100), 0);
	EXPECT_EQ(sim->particles[kept].type, PT_SLTW);
	Particle* crystal = At(101, 101);
	ASSERT_NE(crystal, nullptr);
	EXPECT_EQ(crystal->type, PT_QRTZ);
	// Creation gave the crystal the drawn shade 7, which the growth step then overwrites with the
	// parent's 9.
	EXPECT_EQ(crystal->tmp, 9) << "the crystal takes its parent's shade";
	// The coin of 4 makes the crystal a dead end, marked by -1, where the next test's 5 leaves it
	// at 0 and able to grow. The parent is back at 0: it gained one unit from the water and spent
	// it on the crystal.
	EXPECT_EQ(crystal->ctype, -1);
	EXPECT_EQ(sim->particles[quartz].ctype, 0);
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
}

TEST_F(SolidsTest, QuartzThatSpentItsBudgetMayStopGrowingForGood)
{
	struct Case
	{
		int stopDraw;
		int ctypeAfter;
	};
	for (Case c : {Case{0, -1}, Case{1, 0}})
	{
		sim->Clear();
		int quartz = Place(PT_QRTZ, 100, 100);
		// One unit is enough for one crystal and needs no salt water, so the script begins
		// directly with the growth offsets. Draws of 0, 1 and 2 stand for -1, 0 and +1, which
		// makes 2, 1 the pixel to the right.
		sim->particles[quartz].ctype = 1;
		// Grow at (+1, 0); shade; the new crystal may grow (5); the last unit was spent.
		sim->rng.Script({2, 1, 3, 5, c.stopDraw});
		CallUpdate(sim, quartz);
		EXPECT_EQ(sim->rng.ScriptedRemaining(), 0u);
		ASSERT_EQ(TypeAt(101, 100), PT_QRTZ);
		EXPECT_EQ(At(101, 100)->ctype, 0);
		// The last draw is taken because the budget has just reached 0. A 0 turns it into -1 and
		// ends growth for good; a 1 leaves it at 0, so another drink of salt water could start it
		// again.
		EXPECT_EQ(sim->particles[quartz].ctype, c.ctypeAfter);
	}
}

// Broken quartz grows by the same steps, but the crystal is PT_QRTZ, not a copy of its parent. The
// draws 1, 2 lead to the pixel below. A budget of 2 leaves one unit over, so no draw for a spent
// budget is scripted.
TEST_F(SolidsTest, BrokenQuartzGrowsWholeQuartz)
{
	int broken = Place(PT_PQRT, 100, 100);
	sim->particles[broken].ctype = 2;
	sim->rng.Script({1, 2, 3, 9});
	CallUpdate(sim, broken);
	EXPECT_EQ(TypeAt(100, 101), PT_QRTZ);
}

TEST_F(SolidsTest, QuartzThatCannotGrowSharesItsBudgetWithItsOwnKind)
{
	// Own and other are the budgets before the update, ownAfter and otherAfter those behind it.
	// For 5 and 1 the difference is 4 and half of it moves, giving 3 and 3. For 2 and 1, half of
	// the difference would round to 0, so the single unit moves and the budgets swap.
	struct Case
	{
		int element, own, other;
		int ownAfter, otherAfter;
	};
	const Case cases[] = {
		{PT_QRTZ, 5, 1, 3, 3},   // half the difference goes over
		{PT_QRTZ, 2, 1, 1, 2},   // a difference of one moves whole
		{PT_QRTZ, 5, 5, 5, 5},   // only to a smaller budget
		{PT_QRTZ, 5, -1, 5, -1}, // never to a crystal that does not grow
		{PT_PQRT, 5, 1, 5, 1},   // only within the same element
	};
	for (const Case& c : cases)
	{
		sim->Clear();
		int quartz = Place(PT_QRTZ, 100, 100);
		sim->particles[quartz].ctype = c.own;
		int other = Place(c.element, 102, 100);
		sim->particles[other].ctype = c.other;
		// Five growth tries on the own pixel, then a share with (+2, 0).
		sim->rng.Script({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 4, 2});
		CallUpdate(sim, quartz);
		EXPECT_EQ(sim->particles[quartz].ctype, c.ownAfter) << c.own << " to " << c.other;
		EXPECT_EQ(sim->particles[other].ctype, c.otherAfter) << c.own << " to " << c.other;
		EXPECT_EQ(LiveCount(), 2) << "nothing grew";
	}
}

// A ctype of -1 ends the update before any draw. The zeros would let the quartz drink if they were
// taken, so both the untouched script and the surviving salt water show that it does not even try.
TEST_F(SolidsTest, QuartzThatNeverGrowsDrawsNothing)
{
	int quartz = Place(PT_QRTZ, 100, 100);
	sim->particles[quartz].ctype = -1;
	Place(PT_SLTW, 101, 100);
	sim->rng.Script({0, 0, 0});
	CallUpdate(sim, quartz);
	EXPECT_EQ(sim->rng.ScriptedRemaining(), 3u);
	EXPECT_EQ(TypeAt(101, 100), PT_SLTW);
}

// [SECTION] Metals

TEST_F(SolidsTest, BreakableMetalSpreadsIntoMetalAndIronWhileItCountsDown)
{
	int breakable = Place(PT_BMTL, 100, 100);
	// The tmp is the countdown. It drops to 19 before the neighbours are looked at, and the iron's
	// own countdown is taken from that value: 19 less the drawn 3 is 16.
	sim->particles[breakable].tmp = 20;
	int iron = Place(PT_IRON, 99, 100);
	int metal = Place(PT_METL, 101, 100);
	int water = Place(PT_WATR, 100, 101);
	// The iron comes first: a chance below 327 converts, and the new tmp is 19 less 3.
	sim->rng.Script({326, 3, 327});
	// The draws 326 and 327 stand on the two sides of the conversion limit, so the iron turns and
	// the metal stays. A metal that does not convert takes no second draw for a countdown.
	CallUpdate(sim, breakable);
	EXPECT_EQ(sim->rng.ScriptedRemaining(), 0u) << "water is not a candidate";
	EXPECT_EQ(sim->particles[breakable].tmp, 19);
	EXPECT_EQ(sim->particles[iron].type, PT_BMTL);
	EXPECT_EQ(sim->particles[iron].tmp, 16);
	EXPECT_EQ(sim->particles[metal].type, PT_METL);
	EXPECT_EQ(sim->particles[water].type, PT_WATR);
}

// A start of 8 has dropped to 7 when the metal converts. Both particles then get 1 instead of a
// staggered count, so they are ready to fall apart from the next update on. One draw is scripted,
// for the conversion alone.
TEST_F(SolidsTest, LateBreakageEndsTheCountdownOfBoth)
{
	int breakable = Place(PT_BMTL, 100, 100);
	sim->particles[breakable].tmp = 8;
	int metal = Place(PT_METL, 101, 100);
	sim->rng.Script({0});
	CallUpdate(sim, breakable);
	EXPECT_EQ(sim->particles[metal].type, PT_BMTL);
	EXPECT_EQ(sim->particles[metal].tmp, 1);
	EXPECT_EQ(sim->particles[breakable].tmp, 1);
}

// Breaking up needs a countdown that was already at 1 when the update began, and then a winning
// draw of 0. A tmp of 0 means that no countdown runs, so plain breakable metal lasts although the
// script offers the winning draw.
TEST_F(SolidsTest, BreakableMetalAtTheEndOfItsCountdownFallsApart)
{
	struct Case
	{
		int tmp;
		std::vector<int> draws;
		int expectedType, expectedTmp;
	};
	const Case cases[] = {
		{1, {0}, PT_BRMT, 0},
		{1, {1}, PT_BMTL, 1},
		{2, {0}, PT_BMTL, 1}, // counts down to 1 and waits for the next frame
		{0, {0}, PT_BMTL, 0},
	};
	for (const Case& c : cases)
	{
		sim->Clear();
		int breakable = Place(PT_BMTL, 100, 100);
		sim->particles[breakable].tmp = c.tmp;
		sim->rng.Script(c.draws);
		CallUpdate(sim, breakable);
		EXPECT_EQ(sim->particles[breakable].type, c.expectedType) << "tmp " << c.tmp;
		EXPECT_EQ(sim->particles[breakable].tmp, c.expectedTmp) << "tmp " << c.tmp;
	}
}

// The first draw decides whether the pair reacts, the second which partner becomes thermite. The
// odds are tested on the remainder of the draw: with 1 in 846, the draw 846 leaves 0 and wins
// while 845 loses. Just one particle turns, the other stays as it was, and the result of 1 reports
// the reaction.
TEST_F(SolidsTest, HotBrokenMetalAndBrokenElectronicsMakeThermite)
{
	struct Case
	{
		float temp;
		std::vector<int> draws;
		int result;
		int metalAfter, electronicsAfter;
	};
	const Case cases[] = {
		{500.0f, {0, 0}, 0, PT_BRMT, PT_BREC},    // too cold: nothing is drawn
		{1100.0f, {0, 1}, 1, PT_BRMT, PT_THRM},   // odd: the electronics turn
		{1100.0f, {0, 2}, 1, PT_THRM, PT_BREC},   // even: the metal turns
		{1100.0f, {1, 0}, 0, PT_BRMT, PT_BREC},   // 1 in 2 at the hottest
		{600.0f, {845, 1}, 0, PT_BRMT, PT_BREC},  // 1 in 846 at 600 K
		{600.0f, {846, 1}, 1, PT_BRMT, PT_THRM},
	};
	for (const Case& c : cases)
	{
		sim->Clear();
		int metal = Place(PT_BRMT, 100, 100);
		sim->particles[metal].temp = c.temp;
		int electronics = Place(PT_BREC, 101, 100);
		sim->rng.Script(c.draws);
		EXPECT_EQ(CallUpdate(sim, metal), c.result) << c.temp << " K";
		EXPECT_EQ(sim->particles[metal].type, c.metalAfter) << c.temp << " K";
		EXPECT_EQ(sim->particles[electronics].type, c.electronicsAfter) << c.temp << " K";
		// The particle's own type and the type found at its pixel are checked apart, since a
		// re-created particle must also be entered in the map anew.
		EXPECT_EQ(TypeAt(101, 100), c.electronicsAfter) << "re-created in place";
	}
}

// The odds stop at 1 in 2 however hot the metal is, and an infinite temperature must end at the
// same bound instead of giving a meaningless divisor. The draw 2 is a multiple of 2 and wins; the
// odd draw after it turns the electronics.
TEST_F(SolidsTest, BrokenMetalAtAnImpossibleTemperatureStillTakesTheBestOdds)
{
	int metal = Place(PT_BRMT, 100, 100);
	sim->particles[metal].temp = std::numeric_limits<float>::infinity();
	Place(PT_BREC, 101, 100);
	sim->rng.Script({2, 1});
	EXPECT_EQ(CallUpdate(sim, metal), 1);
	EXPECT_EQ(TypeAt(101, 100), PT_THRM);
}

// [SECTION] Titanium

TEST_F(SolidsTest, TitaniumBlocksTheAirOfItsCellWhenItIsPartOfABody)
{
	struct Case
	{
		const char* name;
		std::vector<std::pair<int, int>> titanium; // offsets from the tested particle
		std::vector<std::pair<int, int>> dust;
		int tmp;
		bool blocks;
	};
	// With tmp 0, the cases that block are those with at least two titanium neighbours on the
	// straight sides. A diagonal one does not make up for a missing straight one, and dust counts
	// for nothing. A set tmp blocks without any neighbour.
	const Case cases[] = {
		{"lone", {}, {}, 0, false},
		{"lone with tmp set", {}, {}, 1, true},
		{"in a line", {{-1, 0}, {1, 0}}, {}, 0, true},
		{"in a column", {{0, -1}, {0, 1}}, {}, 0, true},
		{"at a corner", {{-1, 0}, {0, -1}}, {}, 0, true},
		{"one straight and one diagonal", {{-1, 0}, {1, 1}}, {}, 0, false},
		{"inside a block", {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}}, {}, 0, true},
		{"among dust", {}, {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}}, 0, false},
		{"a line among dust", {{-1, 0}, {1, 0}}, {{-1, -1}, {0, -1}, {1, -1}, {-1, 1}, {0, 1}, {1, 1}}, 0, true},
		{"seven unlike neighbours", {{-1, 0}}, {}, 0, false},
	};
	const int x = 101, y = 101; // the middle of cell (25, 25)
	for (const Case& c : cases)
	{
		sim->Clear();
		// Both maps are zeroed by hand, so a 1 left behind by the case before cannot pass for this
		// case's result.
		sim->air->blockAir[y / CELL][x / CELL] = 0;
		sim->air->blockAirHeat[y / CELL][x / CELL] = 0;
		int tested = Place(PT_TTAN, x, y);
		sim->particles[tested].tmp = c.tmp;
		for (auto [dx, dy] : c.titanium)
			Place(PT_TTAN, x + dx, y + dy);
		for (auto [dx, dy] : c.dust)
			Place(PT_DUST, x + dx, y + dy);
		// The tested particle alone is updated. Its neighbours lie in the same cell, and an update
		// of theirs could block the air there and hide a wrong decision.
		CallUpdate(sim, tested);
		EXPECT_EQ(sim->air->blockAir[y / CELL][x / CELL], c.blocks ? 1 : 0) << c.name;
		EXPECT_EQ(sim->air->blockAirHeat[y / CELL][x / CELL], c.blocks ? 1 : 0) << c.name;
	}
}

// [SECTION] Looks

TEST_F(SolidsTest, BrickGlowsBlueOnlyAsThePoweredCasingOfAPipe)
{
	int brick = Place(PT_BRCK, 100, 100);
	GraphicsOutcome plain = CallGraphics(renderer, sim->particles[brick]);
	EXPECT_EQ(plain.pixelMode, int(PMODE_FLAT));
	EXPECT_EQ(plain.colourB, 0x80);
	EXPECT_EQ(plain.glowA, 0);
	EXPECT_EQ(plain.result, 0) << "the look depends on the particle";

	// A tmp of 1 adds 100 to blue, 128 + 100 = 228, and the glow takes over the colour after that
	// addition, with red and green still at 128.
	sim->particles[brick].tmp = 1;
	GraphicsOutcome powered = CallGraphics(renderer, sim->particles[brick]);
	EXPECT_EQ(powered.pixelMode, int(PMODE_FLAT | FIRE_ADD));
	EXPECT_EQ(powered.colourR, 0x80);
	EXPECT_EQ(powered.colourB, 0x80 + 100);
	EXPECT_EQ(powered.glowA, 40);
	EXPECT_EQ(powered.glowR, 0x80);
	EXPECT_EQ(powered.glowG, 0x80);
	EXPECT_EQ(powered.glowB, 0x80 + 100);

	// The condition is a tmp of exactly 1, not any value other than 0, so 2 gives the plain look
	// again.
	sim->particles[brick].tmp = 2;
	EXPECT_EQ(CallGraphics(renderer, sim->particles[brick]).colourB, 0x80);
}

// Each channel starts at 20 and gains speed times a wave that runs with the frame counter. In
// frame 0 one wave stands at 60 and another at 0, so vx = 1 gives 80, 20, 80; in frame 30 both are
// at 30. The direction decides which wave feeds which channel. For 0.33 both ways, blue goes 20 +
// 19.8, cut to 39, then 39 + 19.8, cut to 58.
TEST_F(SolidsTest, GravShowsItsVelocityAsColour)
{
	struct Case
	{
		int frame;
		float vx, vy;
		int r, g, b;
	};
	const Case cases[] = {
		{0, 0.0f, 0.0f, 20, 20, 20},   // at rest: dark grey
		{0, 1.0f, 0.0f, 80, 20, 80},   // right
		{0, 0.0f, 1.0f, 20, 80, 80},   // down
		{0, -1.0f, 0.0f, 80, 80, 20},  // left
		{0, 0.0f, -1.0f, 50, 20, 50},  // up, on the faster waves
		{30, 1.0f, 0.0f, 50, 50, 50},  // a quarter of the way round
		{120, 1.0f, 0.0f, 80, 20, 80}, // the period is 120 frames
		{0, 0.33f, 0.0f, 39, 20, 39},  // 19.8 is truncated
		{0, 0.5f, 0.5f, 50, 50, 80},   // right and down add up
		{0, 0.33f, 0.33f, 39, 39, 58}, // each addition is truncated on its own (not 59)
	};
	for (const Case& c : cases)
	{
		int grav = Place(PT_GRAV, 100, 100);
		sim->frameCount = c.frame;
		sim->particles[grav].vx = c.vx;
		sim->particles[grav].vy = c.vy;
		GraphicsOutcome look = CallGraphics(renderer, sim->particles[grav]);
		EXPECT_EQ(look.colourR, c.r) << "frame " << c.frame << " v (" << c.vx << ", " << c.vy << ")";
		EXPECT_EQ(look.colourG, c.g) << "frame " << c.frame << " v (" << c.vx << ", " << c.vy << ")";
		EXPECT_EQ(look.colourB, c.b) << "frame " << c.frame << " v (" << c.vx << ", " << c.vy << ")";
		EXPECT_EQ(look.pixelMode, int(PMODE_FLAT));
		// The particle is removed so that the next case finds the pixel free.
		sim->KillParticle(grav);
	}
}

// A speed of 1e12 times 60 is far outside the range of int, so the colour has to stop at a bright
// value instead of turning negative. Infinity times a wave of 0 would be NaN, which must add
// nothing: green stays at 20.
TEST_F(SolidsTest, GravAtAHugeSpeedIsDrawnAtFullBrightness)
{
	int grav = Place(PT_GRAV, 100, 100);
	for (float speed : {1e12f, std::numeric_limits<float>::infinity()})
	{
		sim->particles[grav].vx = speed;
		sim->particles[grav].vy = 0.0f;
		GraphicsOutcome look = CallGraphics(renderer, sim->particles[grav]);
		EXPECT_GE(look.colourR, 255) << speed;
		EXPECT_EQ(look.colourG, 20) << "the second wave is at 0 in frame 0";
		EXPECT_GE(look.colourB, 255) << speed;
	}
}

TEST_F(SolidsTest, BizarreMatterTakesItsColourFromItsWavelengths)
{
	struct Case
	{
		int ctype;
		int r, g, b;
	};
	// A channel counts the set bits in its band of ctype and is scaled by 624 / (sum of counts +
	// 1), an integer division. For 2, 10 and 12 that is 624 / 25 = 24, giving 48, 240 and 288. The
	// bands overlap, as the 30 bits of white count 36 times. The added 1 keeps an empty ctype from
	// dividing by zero.
	const Case cases[] = {
		{0x47FFFF, 48, 240, 288},     // the creation value: 2, 10 and 12 bits, 624 / 25 each
		{0x3FFFFFFF, 192, 192, 192},  // white: 12 of each, 624 / 37
		{0, 0, 0, 0},
		{0x3F000000, 6 * 89, 0, 0},   // red end only: 624 / 7
	};
	for (const Case& c : cases)
	{
		int bizarre = Place(PT_BIZR, 100, 100);
		sim->particles[bizarre].ctype = c.ctype;
		GraphicsOutcome look = CallGraphics(renderer, sim->particles[bizarre]);
		EXPECT_EQ(look.colourR, c.r) << std::hex << c.ctype;
		EXPECT_EQ(look.colourG, c.g) << std::hex << c.ctype;
		EXPECT_EQ(look.colourB, c.b) << std::hex << c.ctype;
		EXPECT_EQ(look.pixelMode, int(PMODE_FLAT)) << "at rest it does not glow, nor blur like a liquid";
		EXPECT_EQ(look.glowA, 0);
		sim->KillParticle(bizarre);
	}
}

TEST_F(SolidsTest, MovingBizarreMatterGlows)
{
	for (int element : {PT_BIZR, PT_BIZRG, PT_BIZRS})
	{
		int bizarre = Place(element, 100, 100);
		sim->particles[bizarre].ctype = 0x47FFFF;
		sim->particles[bizarre].vx = -2.0f;
		sim->particles[bizarre].vy = 1.0f;
		GraphicsOutcome look = CallGraphics(renderer, sim->particles[bizarre]);
		EXPECT_EQ(look.pixelMode, int(PMODE_FLAT | FIRE_ADD)) << element;
		EXPECT_EQ(look.glowA, 255);
		// The glow is a fifth of the colour, cut to an integer, times the size of vx, plus the
		// size of vy. Red is 48 / 5 = 9, then 2 * 9 + 1 = 19. The sign of the velocity plays no
		// part, as vx is -2 here.
		EXPECT_EQ(look.glowR, 2 * (48 / 5) + 1);
		EXPECT_EQ(look.glowG, 2 * (240 / 5) + 1);
		EXPECT_EQ(look.glowB, 2 * (288 / 5) + 1);
		EXPECT_EQ(look.result, 0);
		sim->KillParticle(bizarre);
	}
}

// [SECTION] Odd matter

TEST_F(SolidsTest, AntiAirTurnsIntoColdFlameBesideColdFlame)
{
	int antiAir = Place(PT_ANAR, 100, 100);
	int flame = Place(PT_HFLM, 102, 101);
	sim->particles[flame].temp = 500.0f;
	sim->rng.Script({1});
	CallUpdate(sim, antiAir);
	EXPECT_EQ(sim->particles[antiAir].type, PT_ANAR) << "21 in 22 nothing happens";

	// The 0 wins the chance and 100 becomes a life of 50 + 100. Both particles drop to 0 K, the
	// flame that caused it included, and the cell loses 0.5 of pressure.
	sim->rng.Script({0, 100});
	CallUpdate(sim, antiAir);
	EXPECT_EQ(sim->particles[antiAir].type, PT_HFLM);
	EXPECT_FLOAT_EQ(sim->particles[antiAir].temp, 0.0f);
	EXPECT_EQ(sim->particles[antiAir].life, 150);
	EXPECT_FLOAT_EQ(sim->particles[flame].temp, 0.0f);
	EXPECT_FLOAT_EQ(PressureAt(100, 100), -0.5f);
}

// The scan does not stop at the first success. The first flame gives a life of 60, the second
// replaces it with 50 + 20 = 70, and the pressure falls by 0.5 for each, to -1.0.
TEST_F(SolidsTest, AntiAirGoesOnScanningAfterItHasTurned)
{
	int antiAir = Place(PT_ANAR, 100, 100);
	Place(PT_HFLM, 98, 100);
	Place(PT_HFLM, 102, 100);
	sim->rng.Script({0, 10, 0, 20});
	CallUpdate(sim, antiAir);
	EXPECT_EQ(sim->rng.ScriptedRemaining(), 0u);
	EXPECT_EQ(sim->particles[antiAir].life, 70);
	EXPECT_FLOAT_EQ(PressureAt(100, 100), -1.0f);
}

TEST_F(SolidsTest, BizarreMatterSpreadsItsDecorationToOtherMatter)
{
	int bizarre = Place(PT_BIZR, 100, 100);
	sim->particles[bizarre].dcolour = 0xFF0DC864;
	int decorated = Place(PT_DUST, 101, 100);
	sim->particles[decorated].dcolour = 0xFFC86414;
	int plain = Place(PT_DUST, 98, 98); // two pixels away, still in reach
	int far = Place(PT_DUST, 103, 100);
	int solid = Place(PT_BIZRS, 100, 101);
	// For red this is 0.95 * 200 + 0.05 * 13 = 190.65, cut to 190 or 0xBE. Undecorated dust starts
	// from 0 in all channels, alpha too, so it gets 0.05 * 255 = 12.75, cut to 0x0C, and a faint
	// colour.
	CallUpdate(sim, bizarre);
	// Channel by channel 0.95 of its own and 0.05 of the bizarre colour, truncated.
	EXPECT_EQ(sim->particles[decorated].dcolour, 0xFFBE6918u);
	EXPECT_EQ(sim->particles[plain].dcolour, 0x0C000A05u);
	EXPECT_EQ(sim->particles[far].dcolour, 0u);
	EXPECT_EQ(sim->particles[solid].dcolour, 0u) << "bizarre matter does not tint its own kind";

	// A decoration of the same colour stays exactly as it is.
	sim->particles[decorated].dcolour = 0xFF0DC864;
	// Adding 0.95 and 0.05 of the same number in floating point can fall just short of it. Plain
	// truncation would then lose one step, such as 13 becoming 12, and matter in lasting contact
	// would darken frame by frame.
	CallUpdate(sim, bizarre);
	EXPECT_EQ(sim->particles[decorated].dcolour, 0xFF0DC864u);
}

TEST_F(SolidsTest, APhotonInsideBizarreMatterBecomesAnElectron)
{
	for (int element : {PT_BIZR, PT_BIZRG, PT_BIZRS})
	{
		sim->Clear();
		int bizarre = Place(element, 100, 100);
		// The photon has to share the pixel with the solid, so it is created with the mode that
		// allows any pixel it could move into.
		int photon = sim->CreateParticle(CREATE_WHERE_MOVABLE, 100, 100, PT_PHOT);
		ASSERT_GE(photon, 0) << "photons pass into bizarre matter";
		CallUpdate(sim, bizarre);
		EXPECT_EQ(sim->particles[photon].type, PT_ELEC) << element;
		EXPECT_EQ(sim->particles[photon].ctype, 0);
		EXPECT_EQ(sim->particles[bizarre].type, element);
		EXPECT_TRUE(CheckSimulationInvariants(*sim, {.counts = false}));
	}
}

TEST_F(SolidsTest, AcceleratorsChangeTheSpeedOfWhatMovesStraightBesideThem)
{
	struct Case
	{
		int element;
		float factor;
	};
	for (Case c : {Case{PT_ACEL, 1.1f}, Case{PT_DCEL, 0.9f}})
	{
		sim->Clear();
		int accelerator = Place(c.element, 100, 100);
		int water = Place(PT_WATR, 101, 100);
		// A photon is kept in photonMap and not in particleMap, so this neighbour is found only if
		// the accelerator looks in both.
		int photon = Place(PT_PHOT, 100, 101);
		int diamond = Place(PT_DMND, 99, 100);
		int diagonal = Place(PT_WATR, 101, 101);
		for (int i : {water, photon, diamond, diagonal})
		{
			sim->particles[i].vx = 1.0f;
			sim->particles[i].vy = -2.0f;
		}
		CallUpdate(sim, accelerator);
		for (int i : {water, photon})
		{
			EXPECT_FLOAT_EQ(sim->particles[i].vx, c.factor) << c.element << " on " << sim->particles[i].type;
			EXPECT_FLOAT_EQ(sim->particles[i].vy, -2.0f * c.factor) << c.element << " on " << sim->particles[i].type;
		}
		EXPECT_FLOAT_EQ(sim->particles[diamond].vx, 1.0f) << "solids are left alone";
		EXPECT_FLOAT_EQ(sim->particles[diagonal].vx, 1.0f) << "only the four straight neighbours";
		// The tmp records that this update found something to act on, and the graphics callback
		// reads it to decide on the glow. Update therefore has to run before the look is asked
		// for.
		EXPECT_EQ(sim->particles[accelerator].tmp, 1);
		EXPECT_EQ(CallGraphics(renderer, sim->particles[accelerator]).pixelMode, int(PMODE_FLAT | PMODE_GLOW));

		// A frame with nothing to act on clears the mark, and the glow goes.
		sim->KillParticle(water);
		sim->KillParticle(photon);
		CallUpdate(sim, accelerator);
		EXPECT_EQ(sim->particles[accelerator].tmp, 0);
		EXPECT_EQ(CallGraphics(renderer, sim->particles[accelerator]).pixelMode, int(PMODE_FLAT));
	}
}

// The smoke goes one pixel up, to y = 99, since y grows downwards. The second update finds that
// pixel taken and creates nothing, so a train standing still does not pile up smoke.
TEST_F(SolidsTest, SteamTrainPuffsSmokeAboveItself)
{
	int train = Place(PT_MORT, 100, 100);
	CallUpdate(sim, train);
	EXPECT_EQ(TypeAt(100, 99), PT_SMKE);
	EXPECT_EQ(LiveCount(), 2);
	CallUpdate(sim, train);
	EXPECT_EQ(LiveCount(), 2) << "the smoke already there takes the place";
}

TEST_F(SolidsTest, AntiMatterDestroysThreeParticlesAndDiesAtTheFourthContact)
{
	int antiMatter = Place(PT_AMTR, 100, 100);
	// In scan order: (99, 99), (99, 100), (99, 101), (100, 99).
	int first = Place(PT_DUST, 99, 99);
	int second = Place(PT_DUST, 99, 100);
	int third = Place(PT_WATR, 99, 101);
	int fourth = Place(PT_DUST, 100, 99);
	// Below 3270 the particle turns into light, else it is gone.
	sim->rng.Script({3269, 3270, 32767});
	// The first three contacts take one draw each and 3269 and 3270 stand on the two sides of the
	// limit, so the first dust becomes light and the others vanish. The fourth contact kills the
	// anti-matter before anything happens to its neighbour, and the result 1 reports that the
	// particle is gone.
	EXPECT_EQ(CallUpdate(sim, antiMatter), 1);
	EXPECT_EQ(sim->rng.ScriptedRemaining(), 0u) << "the fourth contact draws nothing";
	EXPECT_EQ(sim->particles[antiMatter].type, 0);
	EXPECT_EQ(sim->particles[first].type, PT_PHOT);
	// The dust's slot is used again for the photon, so the index is the same, but the entry now
	// stands in photonMap.
	EXPECT_EQ(MapIndex(sim->photonMap[99][99]), first);
	EXPECT_EQ(sim->particles[second].type, 0);
	EXPECT_EQ(sim->particles[third].type, 0);
	EXPECT_EQ(sim->particles[fourth].type, PT_DUST);
	// Each destroyed particle costs 2 of pressure, three of them 6. The fourth contact costs none.
	EXPECT_FLOAT_EQ(PressureAt(100, 100), -6.0f);
	// Re-creating a slot leaves the old element's count to the next recount.
	EXPECT_TRUE(CheckSimulationInvariants(*sim, {.counts = false}));
}

// A resistant neighbour is passed over before the contact is counted: life stays 0, the scripted
// draw is left and the pressure plays no part. Otherwise anti-matter lying against diamond would
// use itself up.
TEST_F(SolidsTest, AntiMatterLeavesTheResistantAlone)
{
	for (int element : {PT_CLNE, PT_VOID, PT_DMND, PT_BHOL, PT_AMTR, PT_PCLN, PT_PRTI, PT_PRTO, PT_NBHL})
	{
		sim->Clear();
		int antiMatter = Place(PT_AMTR, 100, 100);
		int resistant = Place(element, 101, 100);
		sim->rng.Script({0});
		EXPECT_EQ(CallUpdate(sim, antiMatter), 0);
		EXPECT_EQ(sim->particles[resistant].type, element);
		EXPECT_EQ(sim->particles[antiMatter].life, 0) << element;
		EXPECT_EQ(sim->rng.ScriptedRemaining(), 1u) << element;
	}
}

// Adding one to the largest int is undefined behaviour, so the counters have to stay at the limit.
// The anti-matter destroys its neighbour and lives on, because its count is already past the
// fourth contact.
TEST_F(SolidsTest, CountersSetToTheLimitDoNotWrap)
{
	constexpr int most = std::numeric_limits<int>::max();
	int antiMatter = Place(PT_AMTR, 100, 100);
	sim->particles[antiMatter].life = most;
	Place(PT_DUST, 101, 100);
	sim->rng.Script({32767});
	EXPECT_EQ(CallUpdate(sim, antiMatter), 0);
	EXPECT_EQ(sim->particles[antiMatter].life, most);
	EXPECT_EQ(TypeAt(101, 100), 0);

	int quartz = Place(PT_QRTZ, 200, 100);
	sim->particles[quartz].ctype = most;
	Place(PT_SLTW, 201, 100);
	// The 0 drinks the salt water and the ten 1s are five growth tries on the quartz's own pixel.
	// Nothing is spent, so a budget other than the limit could only come from the addition.
	sim->rng.Script({0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
	CallUpdate(sim, quartz);
	EXPECT_EQ(TypeAt(201, 100), 0) << "drunk";
	EXPECT_EQ(sim->particles[quartz].ctype, most);

	int grav = Place(PT_GRAV, 300, 100);
	sim->particles[grav].vx = 1.0f;
	// The remainder has to be taken before anything is added to the frame counter, since an offset
	// for a second wave would overflow here. The remainder 7 gives 60 - 7 = 53 for one wave and 7
	// for the other.
	sim->frameCount = most;
	// most % 120 is 7: waves of 53 and 7.
	GraphicsOutcome look = CallGraphics(renderer, sim->particles[grav]);
	EXPECT_EQ(look.colourR, 20 + 53);
	EXPECT_EQ(look.colourG, 20 + 7);
	sim->frameCount = 0;
}

// [SECTION] Solids without callbacks

TEST_F(SolidsTest, SolidsWithoutCallbacksBehaveThroughTheirData)
{
	struct Case
	{
		int element;
		const char* name;
		int falldown;
		int properties; // bits that must be set
		bool drawnByDefault;
	};
	const Case cases[] = {
		{PT_DUST, "DUST", 1, TYPE_PART | PROP_LIFE_DEC | PROP_LIFE_KILL_DEC, false},
		{PT_STNE, "STNE", 1, TYPE_PART, true},
		{PT_SAND, "SAND", 1, TYPE_PART, true},
		{PT_CNCT, "CNCT", 1, TYPE_PART | PROP_HOT_GLOW, true},
		{PT_DMND, "DMND", 0, TYPE_SOLID, true},
		{PT_INSL, "INSL", 0, TYPE_SOLID, true},
		{PT_BGLA, "BGLA", 1, TYPE_PART | PROP_HOT_GLOW, true},
		{PT_DYST, "DYST", 1, TYPE_PART, true},
		{PT_LOVE, "LOVE", 0, TYPE_SOLID, true},
		{PT_LOLZ, "LOLZ", 0, TYPE_SOLID, true},
		{PT_116, "EQVE", 1, TYPE_PART, true},
		{PT_146, "BRAN", 0, TYPE_SOLID | PROP_LIFE, true},
	};
	for (const Case& c : cases)
	{
		const Element& element = sim->elements[c.element];
		EXPECT_TRUE(element.Update == nullptr) << c.name;
		if (c.drawnByDefault)
			EXPECT_TRUE(element.Graphics == &Element::DefaultGraphics) << c.name;
		else
			EXPECT_TRUE(element.Graphics == nullptr) << c.name;
		EXPECT_EQ(element.Falldown, c.falldown) << c.name;
		// The mask keeps just the listed bits, so an element may have further properties without
		// failing.
		EXPECT_EQ(element.Properties & c.properties, c.properties) << c.name;
		// The table's name doubles as the label of failed checks. PT_BGLA's real name is BAGL,
		// which differs from its label, so it is compared after the loop together with the two
		// numbered elements.
		if (c.element != PT_BGLA && c.element != PT_116 && c.element != PT_146)
		{
			EXPECT_EQ(std::string(element.Name), c.name);
		}
	}
	EXPECT_EQ(std::string(sim->elements[PT_BGLA].Name), "BAGL");
	EXPECT_EQ(std::string(sim->elements[PT_116].Name), "EQVE");
	EXPECT_EQ(std::string(sim->elements[PT_116].Description), "Shared velocity test");
	EXPECT_EQ(std::string(sim->elements[PT_146].Name), "BRAN");
	EXPECT_EQ(std::string(sim->elements[PT_146].Description), "Brian 6 S6/B246/3");
	EXPECT_EQ(sim->elements[PT_146].Enabled, 0);
	EXPECT_EQ(sim->CreateParticle(CREATE_ANYWHERE, 100, 100, PT_146), -1) << "a disabled element cannot be made";
}

// The generator must return a real buffer even when there is nothing to draw. For sizes such as -3
// x 5 the product has to be 0, so a negative side may not be passed on as it is. The caller owns
// the buffer.
TEST_F(SolidsTest, NoneIconOfNoSizeIsEmpty)
{
	for (auto [w, h] : {std::pair{0, 0}, std::pair{-3, 5}, std::pair{4, -1}})
	{
		std::unique_ptr<PixelBuffer> icon(Element_NONE::iconGen(0, w, h));
		ASSERT_TRUE(icon);
		EXPECT_EQ(icon->width * icon->height, 0) << w << " x " << h;
	}
}

// [SECTION] Whole frames

TEST_F(SolidsTest, TitaniumWallStopsTheAirThatDiamondLetsThrough)
{
	// A wall four pixels thick, one cell column, across the live band; pressure on its left.
	auto pressureBehind = [&](int element) {
		sim->Clear();
		for (int x = 200; x < 204; ++x)
			for (int y = 4; y < 380; ++y)
				Place(element, x, y);
		for (int frame = 0; frame < 40; ++frame)
		{
			// The source column is filled again before each frame, because the pressure would
			// otherwise spread and fade before the two walls could be told apart.
			for (int cy = 0; cy < YCELLS; ++cy)
				sim->airPressure[cy][47] = 20.0f;
			sim->StepFrame();
		}
		float sum = 0.0f;
		// Column 52 lies two cells behind the wall, which fills column 50. Ten rows at the top and
		// bottom are left out, as the wall starts at y = 4 and row 0 stays open. The sum covers
		// YCELLS - 20 rows, the number it is divided by.
		for (int cy = 10; cy < YCELLS - 10; ++cy)
			sum += sim->airPressure[cy][52];
		return sum / float(YCELLS - 20);
	};
	float throughDiamond = pressureBehind(PT_DMND);
	// Titanium has to come second: the particle count at the end reads the simulation as this run
	// left it, 4 columns of 380 - 4 = 376 pixels.
	float throughTitanium = pressureBehind(PT_TTAN);
	EXPECT_GT(throughDiamond, 1.0f);
	EXPECT_LT(std::fabs(throughTitanium), 0.1f * throughDiamond);
	EXPECT_EQ(sim->elementCount[PT_TTAN], 4 * 376) << "titanium stands the pressure";
}

TEST_F(SolidsTest, PressureJumpShattersGlassAndThenQuartz)
{
	int glass = Place(PT_GLAS, 100, 100);
	int quartz = Place(PT_QRTZ, 300, 100);
	// One frame at rest lets both particles take a pressure reading before the first step.
	sim->StepFrame();
	auto setPressure = [&](float pressure) {
		// The whole field gets the same value, so there is no slope for the air to flow along and
		// the particles feel the step alone.
		for (int cy = 0; cy < YCELLS; ++cy)
			for (int cx = 0; cx < XCELLS; ++cx)
				sim->airPressure[cy][cx] = pressure;
	};
	// Slow steps break nothing.
	for (int step = 1; step <= 10; ++step)
	{
		setPressure(0.1f * step);
		sim->StepFrame();
	}
	EXPECT_EQ(sim->particles[glass].type, PT_GLAS);
	EXPECT_EQ(sim->particles[quartz].type, PT_QRTZ);
	// A jump of 2 breaks glass; quartz at room temperature stands up to 4.9.
	setPressure(3.0f);
	sim->StepFrame();
	EXPECT_EQ(sim->particles[glass].type, PT_BGLA);
	EXPECT_EQ(sim->particles[quartz].type, PT_QRTZ);
	// From 3 to 10 is a change of 7, beyond the limit of about 4.9 for quartz at room temperature.
	setPressure(10.0f);
	sim->StepFrame();
	EXPECT_EQ(sim->particles[quartz].type, PT_PQRT);
	EXPECT_TRUE(CheckSimulationInvariants(*sim, {.counts = false}));
}

TEST_F(SolidsTest, SolidsWithoutCallbacksMoveAndLiveByTheirData)
{
	int dyingDust = Place(PT_DUST, 100, 100);
	sim->particles[dyingDust].life = 1;
	int dust = Place(PT_DUST, 110, 100);
	int stone = Place(PT_STNE, 120, 100);
	int brokenGlass = Place(PT_BGLA, 130, 100);
	int diamond = Place(PT_DMND, 140, 100);
	int insulator = Place(PT_INSL, 150, 100);
	int disabled = Place(PT_DUST, 160, 100);
	// The type is written straight into the particle because CreateParticle refuses a disabled
	// element. The frame loop has to cope with such a particle, as it could hold one that was not
	// made in the usual way.
	sim->particles[disabled].type = PT_146;
	for (int frame = 0; frame < 10; ++frame)
		sim->StepFrame();
	EXPECT_EQ(sim->particles[dyingDust].type, 0) << "dust counts its life down and vanishes";
	EXPECT_EQ(sim->particles[disabled].type, 0) << "the disabled element is removed";
	for (int powder : {dust, stone, brokenGlass})
	{
		ASSERT_NE(sim->particles[powder].type, 0);
		EXPECT_GT(sim->particles[powder].y, 103.0f) << "powder " << sim->particles[powder].type << " falls";
	}
	for (int solid : {diamond, insulator})
	{
		EXPECT_FLOAT_EQ(sim->particles[solid].y, 100.0f);
		EXPECT_FLOAT_EQ(sim->particles[solid].x, float(sim->particles[solid].type == PT_DMND ? 140 : 150));
	}
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
}
