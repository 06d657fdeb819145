// Life, growth and automata: the colours of the Game-of-Life kinds, the plant that drinks water,
// eats smoke, breathes out oxygen and grows vines on wood, the vine, the yeast, and TRON's heads:
// their look-ahead, the way they turn, their growth and their fading trails. Also the two colour
// tables, filled by the constructors.
//
// Index:
// [SECTION] Game of Life
// [SECTION] Plant, vine and yeast
// [SECTION] TRON look-ahead
// [SECTION] TRON heads
// [SECTION] TRON looks
// [SECTION] Colour tables
// [SECTION] Whole frames

#include "../SimulationFixture.h"
#include "ElementCallbacks.h"

#include "common/ColourSpace.h"
#include "simulation/ElementRegistry.h"
#include "simulation/GameOfLife.h"
#include "simulation/elements/ElementClasses.h"

#include <limits>
#include <memory>
#include <thread>
#include <vector>

namespace
{
// TRON directions.
constexpr int LEFT = 0, UP = 1, RIGHT = 2, DOWN = 3;

// Drives element callbacks on a small hand-built scene and compares the resulting particles or
// colours with exact values. A case usually places particles, queues random draws on sim->rng,
// runs one callback through CallUpdate or CallGraphics, then reads back fields, map cells and the
// number of draws left. That last number shows how far the callback got before it gave up, so the
// order of the queued draws matters as much as their values. The frame cases near the end use
// StepFrame instead, where the life pass and the slot order also take part. The colour table case
// stands outside the fixture and builds its own simulations on two threads.
class LifeAndGrowthTest : public SimulationTest
{
protected:
	// Packs as 0xRRGGBB, the layout of the colour tables and of the elements' Colour, so results
	// compare directly with either. Alpha is left out and has to be checked separately.
	int Colour(const GraphicsOutcome& look) { return look.colourR << 16 | look.colourG << 8 | look.colourB; }

	// A TRON head as creation makes one, with the direction and hue given.
	int Head(int x, int y, int direction, int hue = 100)
	{
		// The fields share one int: bit 0 marks a head, bits 5 and 6 hold the direction, and the
		// hue starts at bit 7. RIGHT with hue 100 gives 1 | 0x40 | 0x3200 = 0x3241.
		int i = Place(PT_TRON, x, y);
		sim->particles[i].tmp = 1 | direction << 5 | hue << 7;
		// On a head, life is the growth timer, not a lifetime; tmp2 is the length of the trail,
		// which becomes the life of each pixel the head leaves behind.
		sim->particles[i].life = 5;
		sim->particles[i].tmp2 = 4;
		return i;
	}

	// A trail particle of a TRON with `life` frames left.
	int Trail(int x, int y, int life)
	{
		// Clearing tmp removes the head bit, which is what makes it trail. It also sets the hue to
		// 0, so cases about colour write tmp again afterwards.
		int i = Place(PT_TRON, x, y);
		sim->particles[i].tmp = 0;
		sim->particles[i].life = life;
		return i;
	}

	// Masking with 3 keeps the two direction bits apart from the hue bits directly above them.
	int DirectionOf(const Particle* head) { return (head->tmp >> 5) & 3; }

	void Diamonds(const std::vector<std::pair<int, int>>& pixels)
	{
		for (auto [x, y] : pixels)
			Place(PT_DMND, x, y);
	}

	void SetUp() override
	{
		// The base SetUp has to run first, because the renderer is given the fixture's sim pointer
		// on the next line.
		SimulationTest::SetUp();
		renderer.sim = sim;
	}

	RendererBase renderer;
};
} // namespace

// [SECTION] Game of Life

TEST_F(LifeAndGrowthTest, EachGameOfLifeKindHasItsColour)
{
	struct Case
	{
		int kind, state, colour;
	};
	// For these kinds the state picks the shade, and a state without a shade of its own falls back
	// on a default. Kind 19, for example, has shades for 2 and 1, while both 0 and 3 give
	// 0xFF0000.
	const Case fading[] = {
		{19, 2, 0xFF8000}, {19, 1, 0xFFFF00}, {19, 0, 0xFF0000}, {19, 3, 0xFF0000},
		{20, 2, 0x006432}, {20, 1, 0x00FF5A}, {20, 0, 0x00FF5A},
		{21, 1, 0x0000E6}, {21, 2, 0x0000BE}, {21, 3, 0x000096}, {21, 4, 0x000080}, {21, 5, 0x000046},
		{21, 0, 0x000046},
		{22, 2, 0x006400}, {22, 1, 0x00FF00},
		{23, 1, 0x969600}, {23, 0, 0xFFFF00}, {23, 2, 0xFFFF00},
	};
	int life = Place(PT_LIFE, 100, 100);
	for (const Case& c : fading)
	{
		sim->particles[life].ctype = c.kind;
		sim->particles[life].tmp = c.state;
		EXPECT_EQ(Colour(CallGraphics(renderer, sim->particles[life])), c.colour) << "kind " << c.kind << " state " << c.state;
	}
	// The other kinds have one colour whatever their state: the colour of their row.
	std::vector<GolType> kinds = GetGolTypes();
	for (int kind = 0; kind <= 18; ++kind)
	{
		// State 3 is included because it would select another shade in a fading kind such as 21;
		// here it must change nothing.
		for (int state : {0, 1, 3})
		{
			sim->particles[life].ctype = kind;
			sim->particles[life].tmp = state;
			GraphicsOutcome look = CallGraphics(renderer, sim->particles[life]);
			EXPECT_EQ(Colour(look), kinds[kind].colour) << "kind " << kind;
			EXPECT_EQ(look.pixelMode, int(PMODE_FLAT));
			EXPECT_EQ(look.colourA, 255);
			EXPECT_EQ(look.result, 0) << "the colour depends on the particle";
		}
	}
	// A literal colour anchors one row. The loop above compares against the same table of kinds,
	// so on its own it would not notice a wrong entry there.
	sim->particles[life].ctype = 5;
	EXPECT_EQ(Colour(CallGraphics(renderer, sim->particles[life])), 0xFF00FF);
}

// A kind outside 0 to 23 must not be used as an index. The values sit just below the range, just
// above it and at the far negative end, and the element's own colour is the fallback.
TEST_F(LifeAndGrowthTest, LifeOfAnUnknownKindKeepsItsElementColour)
{
	int life = Place(PT_LIFE, 100, 100);
	for (int kind : {-1, 24, 25, 1000, std::numeric_limits<int>::min()})
	{
		sim->particles[life].ctype = kind;
		EXPECT_EQ(Colour(CallGraphics(renderer, sim->particles[life])), sim->elements[PT_LIFE].Colour) << "kind " << kind;
	}
}

// [SECTION] Plant, vine and yeast

TEST_F(LifeAndGrowthTest, PlantGrowsIntoTheWaterItDrinks)
{
	int plant = Place(PT_PLNT, 100, 100);
	int water = Place(PT_WATR, 101, 100);
	// A nonzero life lets the check further down show that the change to plant resets the field
	// instead of inheriting it.
	sim->particles[water].life = 7;
	// A chance of 1 in n succeeds on a draw of 0, so a 1 is the nearest miss.
	sim->rng.Script({1});
	CallUpdate(sim, plant);
	EXPECT_EQ(sim->particles[water].type, PT_WATR) << "249 in 250 it does not drink";

	sim->rng.Script({0});
	CallUpdate(sim, plant);
	EXPECT_EQ(sim->particles[water].type, PT_PLNT) << "the water's slot becomes the plant";
	EXPECT_EQ(TypeAt(101, 100), PT_PLNT);
	EXPECT_EQ(sim->particles[water].life, 0);
	// Counts are left out because the slot changed element in place, and elementCount follows only
	// at the next recount.
	EXPECT_TRUE(CheckSimulationInvariants(*sim, {.counts = false}));
}

TEST_F(LifeAndGrowthTest, PlantEatsSmokeAndCarbonDioxide)
{
	for (int gas : {PT_SMKE, PT_CO2})
	{
		sim->Clear();
		int plant = Place(PT_PLNT, 100, 100);
		// The offset (-2, +2) is a corner of the plant's scan, so this also pins its reach at two
		// pixels.
		Place(gas, 98, 102);
		// The first draw is the chance to eat. The second is added to a base of 60 to give the
		// plant's new life: 60 + 30 = 90.
		sim->rng.Script({0, 30});
		CallUpdate(sim, plant);
		EXPECT_EQ(TypeAt(98, 102), 0) << gas;
		EXPECT_EQ(sim->particles[plant].life, 90) << gas;
	}
}

// Catching fire changes the plant's type in the middle of the scan, yet the loop carries on with
// the remaining neighbours. The result therefore depends on the lava being met before the smoke.
TEST_F(LifeAndGrowthTest, PlantBesideLavaCatchesFireButFinishesItsScan)
{
	int plant = Place(PT_PLNT, 100, 100);
	Place(PT_LAVA, 99, 100);
	Place(PT_SMKE, 102, 100);
	// The first 0 lets the lava ignite the plant; the following 0 and 30 belong to the smoke, as
	// chance and life.
	sim->rng.Script({0, 0, 30});
	CallUpdate(sim, plant);
	EXPECT_EQ(sim->particles[plant].type, PT_FIRE);
	EXPECT_EQ(sim->particles[plant].life, 90) << "the smoke met later in the scan set life after the fire did";
	EXPECT_EQ(TypeAt(102, 100), 0);
}

TEST_F(LifeAndGrowthTest, PlantBreathesOutOxygenWhenItsCountdownReachesTwo)
{
	int plant = Place(PT_PLNT, 100, 100);
	// One of the eight neighbours is filled, so that oxygen appearing in the other seven also
	// shows that occupied pixels are skipped.
	Place(PT_DMND, 101, 100);
	sim->particles[plant].life = 3;
	CallUpdate(sim, plant);
	EXPECT_EQ(LiveCount(), 2);

	// The countdown is set by hand, since CallUpdate runs only the element's callback and not the
	// life pass that would lower it. Reaching 2 triggers the breath, and the plant then puts life
	// back to 0.
	sim->particles[plant].life = 2;
	CallUpdate(sim, plant);
	EXPECT_EQ(sim->particles[plant].life, 0);
	int oxygen = 0;
	for (int dx = -1; dx <= 1; ++dx)
		for (int dy = -1; dy <= 1; ++dy)
			oxygen += TypeAt(100 + dx, 100 + dy) == PT_O2;
	EXPECT_EQ(oxygen, 7) << "every empty neighbour";
}

TEST_F(LifeAndGrowthTest, PlantGrowsVinesOnWoodOnlyWhenAllowed)
{
	struct Case
	{
		const char* name;
		int plantTmp, vineMode;
		int woodX, woodY;
		std::vector<int> draws;
		bool grows;
		size_t drawsLeft;
	};
	// The draws are the 1 in 20 chance, then a column and a row from 0 to 2, shifted by -1. So {0,
	// 2, 2} aims at the wood plus (1, 1), and 1, 1 aims at the wood itself, which is occupied. Two
	// draws left over mean that the plant stopped after the chance: it is drawn even when growing
	// is not allowed or the wood is too far away.
	const Case cases[] = {
		{"plant of a vine", 1, 0, 101, 100, {0, 2, 2}, true, 0},
		{"vine mode", 0, 1, 101, 100, {0, 2, 2}, true, 0},
		{"neither", 0, 0, 101, 100, {0, 2, 2}, false, 2},
		{"1 in 20", 1, 0, 101, 100, {1, 2, 2}, false, 2},
		{"wood too far along the diagonal", 1, 0, 102, 101, {0, 2, 2}, false, 2},
		{"onto the wood itself", 1, 0, 101, 100, {0, 1, 1}, false, 0},
	};
	for (const Case& c : cases)
	{
		sim->Clear();
		sim->vineMode = c.vineMode;
		int plant = Place(PT_PLNT, 100, 100);
		sim->particles[plant].tmp = c.plantTmp;
		// An unusual temperature shows that the vine takes over the plant's warmth and does not
		// start at its default.
		sim->particles[plant].temp = 280.0f;
		Place(PT_WOOD, c.woodX, c.woodY);
		sim->rng.Script(c.draws);
		CallUpdate(sim, plant);
		Particle* vine = At(c.woodX + 1, c.woodY + 1);
		if (c.grows)
		{
			ASSERT_NE(vine, nullptr) << c.name;
			EXPECT_EQ(vine->type, PT_VINE) << c.name;
			EXPECT_FLOAT_EQ(vine->temp, 280.0f) << c.name;
		}
		// Plant and wood make 2, and a vine makes 3. The total also catches a vine that grew
		// somewhere other than the expected pixel.
		EXPECT_EQ(LiveCount(), c.grows ? 3 : 2) << c.name;
		EXPECT_EQ(sim->rng.ScriptedRemaining(), c.drawsLeft) << c.name;
	}
	sim->vineMode = 0;
}

// The plant is boxed in completely, with the wood as one of the eight neighbours. All three draws
// stay unused: without an empty neighbour the wood chance is not even rolled.
TEST_F(LifeAndGrowthTest, PlantWithoutAnEmptyNeighbourGrowsNoVine)
{
	int plant = Place(PT_PLNT, 100, 100);
	sim->particles[plant].tmp = 1;
	for (int dx = -1; dx <= 1; ++dx)
		for (int dy = -1; dy <= 1; ++dy)
			if (dx || dy)
				Place(dx == 1 && dy == 0 ? PT_WOOD : PT_DMND, 100 + dx, 100 + dy);
	sim->rng.Script({0, 2, 2});
	CallUpdate(sim, plant);
	EXPECT_EQ(sim->rng.ScriptedRemaining(), 3u);
}

TEST_F(LifeAndGrowthTest, ScorchedPlantStaysBrownAfterItCools)
{
	int plant = Place(PT_PLNT, 100, 100);
	EXPECT_EQ(Colour(CallGraphics(renderer, sim->particles[plant])), 0x0CAC00) << "at room temperature";

	// tmp2 keeps the highest temperature the plant has had. The update records it, and the drawing
	// uses the hotter of tmp2 and the present temperature.
	sim->particles[plant].temp = 500.0f;
	CallUpdate(sim, plant);
	EXPECT_EQ(sim->particles[plant].tmp2, 500);
	sim->particles[plant].temp = 295.15f;
	CallUpdate(sim, plant);
	EXPECT_EQ(sim->particles[plant].tmp2, 500);
	// 200 K above 300: red + 40, green - 100, blue + 40.
	EXPECT_EQ(Colour(CallGraphics(renderer, sim->particles[plant])), (12 + 40) << 16 | (172 - 100) << 8 | 40);

	// No update runs here, so tmp2 is still 500 and the 1000 K comes from temp alone. The shifts
	// stop at red + 58, green - 102 and blue + 70, which turns (12, 172, 0) into (70, 70, 70).
	sim->particles[plant].temp = 1000.0f;
	EXPECT_EQ(Colour(CallGraphics(renderer, sim->particles[plant])), 70 << 16 | 70 << 8 | 70) << "each shift has its limit";

	// A fresh plant is needed: the first one remembers 500 K and would stay brown however cold it
	// became. Cold raises green and blue and leaves red alone.
	int cold = Place(PT_PLNT, 110, 100);
	sim->particles[cold].temp = 200.0f;
	EXPECT_EQ(Colour(CallGraphics(renderer, sim->particles[cold])), 12 << 16 | (172 + 18) << 8 | 48);
}

TEST_F(LifeAndGrowthTest, VineGrowsAPixelAndLeavesPlantBehind)
{
	int vine = Place(PT_VINE, 100, 100);
	sim->particles[vine].temp = 400.0f;
	// Column and row come first, each shifted by -1, so 2 and 1 mean one pixel to the right. The
	// third draw decides between growing (nonzero) and turning into plant without growing (0).
	sim->rng.Script({2, 1, 1});
	CallUpdate(sim, vine);
	Particle* grown = At(101, 100);
	ASSERT_NE(grown, nullptr);
	EXPECT_EQ(grown->type, PT_VINE);
	EXPECT_FLOAT_EQ(grown->temp, 400.0f);
	// The old slot becomes the plant and the new slot the vine, so the growing tip moves on to
	// another particle index at each step.
	EXPECT_EQ(sim->particles[vine].type, PT_PLNT);
	EXPECT_EQ(sim->particles[vine].tmp, 1) << "the plant left behind may grow vines on wood";
	EXPECT_EQ(sim->particles[vine].tmp2, 400);
}

TEST_F(LifeAndGrowthTest, VineStopsOrWaitsWhereItCannotGrow)
{
	struct Case
	{
		const char* name;
		std::vector<int> draws;
		bool blockedByDiamond, blockedByWall;
		int typeAfter;
		int tmp2After;
		size_t drawsLeft;
	};
	// The leftovers show the order of the checks. The vine's own pixel is rejected before the
	// third draw, while an occupied target is noticed only after it. A refused creation leaves the
	// callback early, before the temperature is stored, hence the 0 in tmp2.
	const Case cases[] = {
		{"turns into plant", {2, 1, 0}, false, false, PT_PLNT, 400, 0},
		{"its own pixel", {1, 1, 0}, false, false, PT_VINE, 400, 1},
		{"occupied", {2, 1, 1}, true, false, PT_VINE, 400, 0},
		{"creation refused: the temperature is not remembered", {2, 1, 1}, false, true, PT_VINE, 0, 0},
	};
	for (const Case& c : cases)
	{
		sim->Clear();
		// (103, 100) is the last column of its cell, so a wall can stand right of it.
		int vine = Place(PT_VINE, 103, 100);
		sim->particles[vine].temp = 400.0f;
		if (c.blockedByDiamond)
			Place(PT_DMND, 104, 100);
		// Column 104 falls in cell 26 and the vine in cell 25, so the wall refuses the new
		// particle without covering the vine.
		if (c.blockedByWall)
			sim->wallMap[100 / CELL][104 / CELL] = WL_WALL;
		sim->rng.Script(c.draws);
		CallUpdate(sim, vine);
		EXPECT_EQ(sim->particles[vine].type, c.typeAfter) << c.name;
		EXPECT_EQ(sim->particles[vine].tmp2, c.tmp2After) << c.name;
		EXPECT_EQ(sim->rng.ScriptedRemaining(), c.drawsLeft) << c.name;
		EXPECT_EQ(LiveCount(), 1 + c.blockedByDiamond) << c.name;
	}
}

TEST_F(LifeAndGrowthTest, WarmYeastMultiplies)
{
	struct Case
	{
		float temp;
		std::vector<int> draws;
		int x, y; // where a new yeast appears, or -1
	};
	// Each draw from 0 to 2 is shifted by -1. {0, 2} is one row up and one column right, giving
	// (101, 99). Warmth is tested before anything is drawn, so both draws are left when the yeast
	// is too cold or too hot.
	const Case cases[] = {
		{310.0f, {1, 2}, 101, 100}, // the first draw is the row, the second the column
		{310.0f, {0, 2}, 101, 99},
		{310.0f, {2, 0}, 99, 101},
		{303.0f, {1, 2}, -1, -1},   // both bounds are excluded
		{317.0f, {1, 2}, -1, -1},
		{295.15f, {1, 2}, -1, -1},
	};
	for (const Case& c : cases)
	{
		sim->Clear();
		int yeast = Place(PT_YEST, 100, 100);
		sim->particles[yeast].temp = c.temp;
		sim->rng.Script(c.draws);
		CallUpdate(sim, yeast);
		if (c.x >= 0)
		{
			EXPECT_EQ(TypeAt(c.x, c.y), PT_YEST) << c.temp << " K";
			EXPECT_EQ(LiveCount(), 2) << c.temp << " K";
		}
		else
		{
			EXPECT_EQ(LiveCount(), 1) << c.temp << " K";
			EXPECT_EQ(sim->rng.ScriptedRemaining(), 2u) << c.temp << " K";
		}
	}
}

TEST_F(LifeAndGrowthTest, DeadYeastKillsYeastOnlyWithHeatSimulation)
{
	// The dead yeast sits at the corner of a two pixel reach, and the living one is at its default
	// temperature, so the single draw can only be the chance of dying.
	for (int legacy : {0, 1})
	{
		sim->Clear();
		sim->legacyHeat = legacy;
		int yeast = Place(PT_YEST, 100, 100);
		Place(PT_DYST, 102, 102);
		sim->rng.Script({0});
		CallUpdate(sim, yeast);
		EXPECT_EQ(sim->rng.ScriptedRemaining(), 0u) << "the chance is drawn in both modes";
		EXPECT_EQ(sim->particles[yeast].type, legacy ? PT_YEST : PT_DYST);
	}
	sim->legacyHeat = 0;
}

TEST_F(LifeAndGrowthTest, YeastThatJustDiedStillMultiplies)
{
	int yeast = Place(PT_YEST, 100, 100);
	sim->particles[yeast].temp = 310.0f;
	Place(PT_DYST, 98, 98);
	// The 0 kills the yeast. The 1 and 2 then place the offspring in the same row, one column to
	// the right. The offspring is living yeast although its parent has already changed type.
	sim->rng.Script({0, 1, 2});
	CallUpdate(sim, yeast);
	EXPECT_EQ(sim->particles[yeast].type, PT_DYST);
	EXPECT_EQ(TypeAt(101, 100), PT_YEST);
}

// [SECTION] TRON look-ahead

TEST_F(LifeAndGrowthTest, LookAheadIsATriangle)
{
	struct Case
	{
		int count, usable;
	};
	// Forward pixels plus side runs of count - i - 1 on each side.
	for (Case c : {Case{4, 10}, Case{3, 5}, Case{2, 2}, Case{1, 1}, Case{0, 0}, Case{-5, 0}, Case{6, 6 + 2 * (4 + 3 + 2 + 1)}})
		for (int direction : {LEFT, UP, RIGHT, DOWN})
			EXPECT_EQ(Element_TRON::probeDirection(sim, 200, 200, direction, c.count), c.usable)
				<< "count " << c.count << " direction " << direction;
}

// The full look-ahead of 4 counts 10 pixels. Starting at 606 only column 607 is left: 1 forward
// plus 2 on either side is 5. Going up from row 6, row 5 is the last usable one, with the same
// sum.
TEST_F(LifeAndGrowthTest, LookAheadStopsAtTheBorderBandWallsAndParticles)
{
	// Columns above 607 are outside the band TRON may use.
	EXPECT_EQ(Element_TRON::probeDirection(sim, 606, 100, RIGHT, 4), 5);
	EXPECT_EQ(Element_TRON::probeDirection(sim, 100, 6, UP, 4), 5);
	// A wall in the cell right of the one of (100..103, 100) ends the run at distance 4.
	sim->wallMap[100 / CELL][104 / CELL] = WL_WALL;
	// Three forward pixels remain, with side runs of 2 and 1 on both sides: 3 + 2 * (2 + 1) = 9.
	// The pixel lost at distance 4 had no side run.
	EXPECT_EQ(Element_TRON::probeDirection(sim, 100, 100, RIGHT, 4), 9);
	sim->wallMap[100 / CELL][104 / CELL] = 0;
	// A particle beside the first forward pixel cuts that side run short.
	Place(PT_DMND, 101, 99);
	// All 4 forward pixels count. The first has 0 on the upper side and 2 on the lower, the second
	// 1 on each: 4 + 2 + 2 = 8.
	EXPECT_EQ(Element_TRON::probeDirection(sim, 100, 100, RIGHT, 4), 8);
}

TEST_F(LifeAndGrowthTest, TrailThatWillBeGoneCountsAsFree)
{
	struct Case
	{
		int life;
		int usable;
	};
	// The trail stands at forward distance 3: the head would get there after 2 more moves.
	for (Case c : {Case{1, 10}, Case{0, 10}, Case{2, 8}, Case{5, 8}})
	{
		sim->Clear();
		Trail(103, 100, c.life);
		EXPECT_EQ(Element_TRON::probeDirection(sim, 100, 100, RIGHT, 4), c.usable) << "life " << c.life;
	}
}

TEST_F(LifeAndGrowthTest, WhatAHeadMayCountAsFree)
{
	struct Case
	{
		const char* name;
		int element;
		int life, tmp;
		int steps;
		bool free;
	};
	// The step count matters only for particles that run down by themselves; a closed switch or a
	// diamond blocks however far away it is. Dust must also have a life above 0, since at 0 it is
	// not counting and will not vanish, whereas a trail at 0 counts as free.
	const Case cases[] = {
		{"open switch", PT_SWCH, 10, 0, 0, true},
		{"closed switch", PT_SWCH, 9, 0, 5, false},
		{"pressurised INVIS", PT_INVIS, 0, 1, 0, true},
		{"plain INVIS", PT_INVIS, 0, 0, 0, false},
		{"trail that dies first", PT_TRON, 2, 0, 3, true},
		{"trail that dies on arrival", PT_TRON, 3, 0, 3, false},
		{"dust counting down", PT_DUST, 2, 0, 3, true},
		{"dust not counting", PT_DUST, 0, 0, 3, false},
		{"fire", PT_FIRE, 2, 0, 3, true},
		{"diamond", PT_DMND, 0, 0, 100, false},
	};
	// An empty map entry is 0, which has to be accepted before any particle is looked up from it.
	EXPECT_TRUE(Element_TRON::canMoveTo(sim, 0, 0)) << "empty pixel";
	for (const Case& c : cases)
	{
		int i = Place(c.element, 100, 100);
		sim->particles[i].life = c.life;
		sim->particles[i].tmp = c.tmp;
		EXPECT_EQ(Element_TRON::canMoveTo(sim, sim->particleMap[100][100], c.steps), c.free) << c.name;
		// The pixel has to be freed, as each case places its own element on the same spot.
		sim->KillParticle(i);
	}
}

// [SECTION] TRON heads

TEST_F(LifeAndGrowthTest, HeadInOpenSpaceGoesStraightAndLeavesItsTrail)
{
	int head = Head(100, 100, RIGHT, 100);
	sim->particles[head].ctype = 77;
	// The first draw of a move is the turn roll, and 0 means straight on. Nothing else is drawn
	// before the new head is created when the way ahead is open.
	sim->rng.Script({0});
	EXPECT_EQ(CallUpdate(sim, head), 0);

	Particle* next = At(101, 100);
	ASSERT_NE(next, nullptr);
	ASSERT_EQ(next->type, PT_TRON);
	// The skip bit depends on the slot order: a frame visits slots upwards, so a head created
	// above its parent would be reached again in the same pass and move twice.
	EXPECT_GT(MapIndex(sim->particleMap[100][101]), head);
	// Head bit, direction, the hue's high bits, and the skip bit for a slot above the parent.
	EXPECT_EQ(next->tmp, 0x1 | RIGHT << 5 | ((100 << 7) & 0xF800) | 0x4);
	EXPECT_EQ(next->life, 7) << "the timer gains 2 per move";
	EXPECT_EQ(next->tmp2, 4);
	EXPECT_EQ(next->ctype, 77);
	// The old head is trail now: only the colour bits stay, and it lives tmp2 frames.
	EXPECT_EQ(sim->particles[head].tmp, (100 << 7) & 0xF800);
	EXPECT_EQ(sim->particles[head].life, 4);

	// The new head skips the rest of this frame's pass, then moves on the same way.
	int nextIndex = MapIndex(sim->particleMap[100][101]);
	// This draw survives the skipped update and then serves as the turn roll of the real move
	// below.
	sim->rng.Script({0});
	CallUpdate(sim, nextIndex);
	EXPECT_EQ(sim->rng.ScriptedRemaining(), 1u);
	EXPECT_EQ(LiveCount(), 2);
	EXPECT_EQ(sim->particles[nextIndex].tmp & 0x4, 0);
	CallUpdate(sim, nextIndex);
	EXPECT_EQ(TypeAt(102, 100), PT_TRON);
	EXPECT_EQ(DirectionOf(At(102, 100)), RIGHT);
	EXPECT_EQ(At(102, 100)->life, 9);
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
}

TEST_F(LifeAndGrowthTest, HeadCreatedBelowItsParentMovesInTheSameFrame)
{
	// The dust takes a slot below the head's and gives it back, so the next particle created lands
	// there. The pass is already beyond that slot, so the new head needs no skip bit, and its next
	// update moves it at once.
	int placeholder = Place(PT_DUST, 50, 50);
	int head = Head(100, 100, DOWN);
	sim->KillParticle(placeholder);
	sim->rng.Script({0});
	CallUpdate(sim, head);
	ASSERT_EQ(MapIndex(sim->particleMap[101][100]), placeholder);
	EXPECT_EQ(sim->particles[placeholder].tmp & 0x4, 0) << "no skip bit below the parent";
	sim->rng.Script({0});
	CallUpdate(sim, placeholder);
	EXPECT_EQ(TypeAt(100, 102), PT_TRON);
}

TEST_F(LifeAndGrowthTest, HeadTurnsByChanceOncePerThreeHundredAndFortyMoves)
{
	struct Case
	{
		int roll;
		bool steady;
		int x, y, direction;
	};
	// The roll itself is added to the direction, modulo 4: RIGHT is 2, so 1 gives 3 (DOWN) and 3
	// gives 5, which wraps to 1 (UP). A roll of 2 would mean reversing, and it is ignored.
	const Case cases[] = {
		{1, false, 100, 101, DOWN}, // right + 1
		{3, false, 100, 99, UP},    // right + 3
		{2, false, 101, 100, RIGHT},
		{339, false, 101, 100, RIGHT},
		{1, true, 101, 100, RIGHT}, // a steady head never turns by chance
	};
	for (const Case& c : cases)
	{
		sim->Clear();
		int head = Head(100, 100, RIGHT);
		if (c.steady)
			sim->particles[head].tmp |= 0x10000;
		sim->rng.Script({c.roll});
		CallUpdate(sim, head);
		Particle* next = At(c.x, c.y);
		ASSERT_NE(next, nullptr) << "roll " << c.roll;
		EXPECT_EQ(next->type, PT_TRON);
		EXPECT_EQ(DirectionOf(next), c.direction) << "roll " << c.roll;
		EXPECT_EQ(next->tmp & 0x10000, c.steady ? 0x10000 : 0) << "steadiness is handed on";
		EXPECT_EQ(LiveCount(), 2);
	}
}

TEST_F(LifeAndGrowthTest, HeadFacingAnObstacleTurnsToTheSideWithMoreRoom)
{
	struct Case
	{
		const char* name;
		bool crampedAbove;
		int coin; // picks which side is probed first
		int x, y;
	};
	const Case cases[] = {
		{"equal room, down first", false, 0, 100, 101},
		{"equal room, up first", false, 1, 100, 99},
		{"more room below, probed first", true, 0, 100, 101},
		{"more room below, probed second", true, 1, 100, 101},
	};
	for (const Case& c : cases)
	{
		sim->Clear();
		// The column extends well past the look-ahead in both directions, so it narrows up and
		// down equally and only the extra diamond or the coin can decide.
		for (int y = 90; y <= 110; ++y)
			Place(PT_DMND, 101, y);
		if (c.crampedAbove)
			Place(PT_DMND, 100, 98);
		int head = Head(100, 100, RIGHT);
		// After the roll comes the coin, drawn because the way ahead falls short. With equal room
		// the side probed first wins; with unequal room the coin makes no difference.
		sim->rng.Script({0, c.coin});
		CallUpdate(sim, head);
		EXPECT_EQ(sim->rng.ScriptedRemaining(), 0u) << c.name;
		Particle* next = At(c.x, c.y);
		ASSERT_NE(next, nullptr) << c.name;
		EXPECT_EQ(next->type, PT_TRON) << c.name;
		EXPECT_EQ(DirectionOf(next), c.y > 100 ? DOWN : UP) << c.name;
	}
}

TEST_F(LifeAndGrowthTest, OnEqualRoomTheHeadKeepsItsDirection)
{
	// One usable pixel ahead and one on either side: none reaches the depth of 4, and the
	// wanted direction wins the tie.
	for (int coin : {0, 1})
	{
		sim->Clear();
		// The diamonds close off everything beyond the first pixel ahead, above and below,
		// including the side runs, so each probe returns exactly 1.
		Diamonds({{102, 100}, {101, 99}, {101, 101}, {99, 99}, {100, 98}, {99, 101}, {100, 102}});
		EXPECT_EQ(Element_TRON::probeDirection(sim, 100, 100, RIGHT, 4), 1);
		EXPECT_EQ(Element_TRON::probeDirection(sim, 100, 100, UP, 4), 1);
		EXPECT_EQ(Element_TRON::probeDirection(sim, 100, 100, DOWN, 4), 1);
		int head = Head(100, 100, RIGHT);
		sim->rng.Script({0, coin});
		CallUpdate(sim, head);
		EXPECT_EQ(TypeAt(101, 100), PT_TRON) << "coin " << coin;
		EXPECT_EQ(TypeAt(100, 99), 0) << "coin " << coin;
		EXPECT_EQ(TypeAt(100, 101), 0) << "coin " << coin;
	}
}

TEST_F(LifeAndGrowthTest, SteadyHeadTriesTheSidesInAFixedOrder)
{
	for (int y = 90; y <= 110; ++y)
		Place(PT_DMND, 101, y);
	int head = Head(100, 100, RIGHT);
	sim->particles[head].tmp |= 0x10000;
	// No coin is drawn: the 1 goes to the new head's creation instead.
	sim->rng.Script({0, 1});
	CallUpdate(sim, head);
	EXPECT_EQ(TypeAt(100, 101), PT_TRON) << "right + 1 is down";
}

TEST_F(LifeAndGrowthTest, BlockedChanceTurnFallsBackOnGoingStraight)
{
	// The chance turn is down; the alternatives are straight on first, then the other side.
	Diamonds({{100, 101}, {100, 99}});
	int head = Head(100, 100, RIGHT);
	// Roll 1 asks for down, which is blocked, as is up. The old direction has to be among the
	// alternatives, or the head would crash with open space in front of it.
	sim->rng.Script({1});
	CallUpdate(sim, head);
	EXPECT_EQ(TypeAt(101, 100), PT_TRON);
	EXPECT_EQ(DirectionOf(At(101, 100)), RIGHT);
}

TEST_F(LifeAndGrowthTest, HeadWithNowhereToGoCrashes)
{
	// The pixel to the left stays empty, yet the head crashes: turning back the way it came is not
	// one of its choices.
	Diamonds({{101, 100}, {100, 99}, {100, 101}});
	int head = Head(100, 100, RIGHT, 200);
	sim->rng.Script({0, 0});
	EXPECT_EQ(CallUpdate(sim, head), 0);
	EXPECT_EQ(LiveCount(), 4) << "no new head";
	EXPECT_EQ(sim->particles[head].tmp, ((200 << 7) & 0xF800) | 0x10) << "crashed trail";
	EXPECT_EQ(sim->particles[head].life, 4);

	GraphicsOutcome look = CallGraphics(renderer, sim->particles[head]);
	// The table is indexed by the hue bits that survive in the trail, bits 11 to 15. 200 << 7 is
	// 0x6400, the mask leaves 0x6000, and shifting that down by 11 gives 12, the same as 200 >> 4.
	int colour = Element_TRON::colourTable[200 >> 4];
	EXPECT_EQ(look.pixelMode, int(PMODE_FLAT | FIRE_ADD | PMODE_FLARE));
	EXPECT_EQ(Colour(look), colour);
	EXPECT_EQ(look.glowA, 255);
	EXPECT_EQ(look.glowR << 16 | look.glowG << 8 | look.glowB, colour);
}

TEST_F(LifeAndGrowthTest, TrailGrowsLongerEachTimeTheTimerReachesAHundred)
{
	struct Case
	{
		bool noGrowth;
		int tmp2After;
	};
	// At 100 the timer goes back to 5 before the usual 2 are added, giving 7. Bit 1 of tmp stops
	// only the lengthening: the timer restarts in both cases, and the bit passes to the new head.
	for (Case c : {Case{false, 5}, Case{true, 4}})
	{
		sim->Clear();
		int head = Head(100, 100, RIGHT);
		sim->particles[head].life = 100;
		if (c.noGrowth)
			sim->particles[head].tmp |= 0x2;
		sim->rng.Script({0});
		CallUpdate(sim, head);
		Particle* next = At(101, 100);
		ASSERT_NE(next, nullptr);
		EXPECT_EQ(next->life, 7) << "the timer restarts at 5";
		EXPECT_EQ(next->tmp2, c.tmp2After);
		EXPECT_EQ(next->tmp & 0x2, c.noGrowth ? 0x2 : 0);
		EXPECT_EQ(sim->particles[head].tmp2, c.tmp2After);
		EXPECT_EQ(sim->particles[head].life, c.tmp2After) << "the trail lives as long as it is now";
	}
}

TEST_F(LifeAndGrowthTest, SkipBitAndLastingTrail)
{
	int head = Head(100, 100, RIGHT);
	sim->particles[head].tmp |= 0x4;
	sim->rng.Script({0});
	CallUpdate(sim, head);
	EXPECT_EQ(sim->rng.ScriptedRemaining(), 1u);
	EXPECT_EQ(sim->particles[head].tmp & 0x5, 0x1) << "only the skip bit is cleared";
	EXPECT_EQ(LiveCount(), 1);

	int lasting = Trail(110, 100, 3);
	// Bit 3 makes the trail add 1 to its life at each update. That balances the 1 the frame's life
	// pass takes away, so in a running simulation it does not fade.
	sim->particles[lasting].tmp = 0x8;
	CallUpdate(sim, lasting);
	CallUpdate(sim, lasting);
	EXPECT_EQ(sim->particles[lasting].life, 5);

	int fading = Trail(120, 100, 3);
	CallUpdate(sim, fading);
	EXPECT_EQ(sim->particles[fading].life, 3) << "the frame's life pass counts it down, not the update";
}

// Both counters are raised by 1, the life of a lasting trail and the length at a growth step. At
// the largest int another step would be signed overflow, so they have to stay where they are.
TEST_F(LifeAndGrowthTest, TronCountersSetToTheLimitDoNotWrap)
{
	constexpr int most = std::numeric_limits<int>::max();
	int lasting = Trail(110, 100, most);
	sim->particles[lasting].tmp = 0x8;
	CallUpdate(sim, lasting);
	EXPECT_EQ(sim->particles[lasting].life, most);

	int head = Head(100, 200, RIGHT);
	sim->particles[head].life = 100;
	sim->particles[head].tmp2 = most;
	sim->rng.Script({0});
	CallUpdate(sim, head);
	ASSERT_EQ(TypeAt(101, 200), PT_TRON);
	EXPECT_EQ(At(101, 200)->tmp2, most);
}

// [SECTION] TRON looks

TEST_F(LifeAndGrowthTest, TronIsDrawnInTheColourOfItsHue)
{
	int head = Head(100, 100, RIGHT, 100);
	GraphicsOutcome look = CallGraphics(renderer, sim->particles[head]);
	EXPECT_EQ(Colour(look), Element_TRON::colourTable[100 >> 4]);
	EXPECT_EQ(look.pixelMode, int(PMODE_FLAT | PMODE_GLOW));
	EXPECT_EQ(look.colourA, 255);
	EXPECT_EQ(look.result, 0);

	int trail = Trail(110, 100, 2);
	// Hue 300 maps to entry 18 (300 >> 4). Opacity is life divided by tmp2: 2 / 4 * 255 = 127.5,
	// cut to 127. At 4 / 4 the trail is opaque and is drawn flat again.
	sim->particles[trail].tmp = 300 << 7;
	sim->particles[trail].tmp2 = 4;
	look = CallGraphics(renderer, sim->particles[trail]);
	EXPECT_EQ(Colour(look), Element_TRON::colourTable[300 >> 4]);
	EXPECT_EQ(look.pixelMode, int(PMODE_BLEND)) << "a fading trail blends instead of being flat";
	EXPECT_EQ(look.colourA, 127);

	sim->particles[trail].life = 4;
	look = CallGraphics(renderer, sim->particles[trail]);
	EXPECT_EQ(look.pixelMode, int(PMODE_FLAT));
	EXPECT_EQ(look.colourA, 255);
}

TEST_F(LifeAndGrowthTest, TronLooksStayInsideTheirTablesWhateverTheFields)
{
	int trail = Trail(100, 100, 0);
	struct Case
	{
		int tmp, life, tmp2;
		int entry, alpha;
	};
	// Five hue bits can reach entry 31 although the hues themselves end at entry 22, so the table
	// must cover all 32 patterns. The ratio of life to tmp2 is kept between 0 and 1: -1 / 0 gives
	// alpha 0, and -10 / -1 = 10 gives 255.
	const Case cases[] = {
		{31 << 11, 4, 4, 31, 255},                      // a colour bit pattern past the hues
		{-1 & ~0x1, 4, 4, 31, 255},                     // every bit but the head bit
		{0, -1, 0, 0, 0},                               // a ratio of minus infinity
		{0, std::numeric_limits<int>::min(), 1, 0, 0},
		{0, -10, -1, 0, 255},                           // a ratio far above one
	};
	for (const Case& c : cases)
	{
		sim->particles[trail].tmp = c.tmp;
		sim->particles[trail].life = c.life;
		sim->particles[trail].tmp2 = c.tmp2;
		GraphicsOutcome look = CallGraphics(renderer, sim->particles[trail]);
		EXPECT_EQ(Colour(look), Element_TRON::colourTable[c.entry]) << std::hex << c.tmp;
		EXPECT_EQ(look.colourA, c.alpha) << std::dec << c.life << " / " << c.tmp2;
	}
}

// [SECTION] Colour tables

TEST(LifeAndGrowthTables, TwoSimulationsBuiltAtOnceLeaveTheColourTablesFilledOnce)
{
	// The tables are copied before the threads start, so the comparison after the joins can show
	// whether concurrent construction changed an entry.
	GetElements();
	std::vector<int> life(std::begin(Element_LIFE::colourTable), std::end(Element_LIFE::colourTable));
	std::vector<int> tron(std::begin(Element_TRON::colourTable), std::end(Element_TRON::colourTable));

	std::unique_ptr<Simulation> first, second;
	std::thread a([&] { first = std::make_unique<Simulation>(); });
	std::thread b([&] { second = std::make_unique<Simulation>(); });
	a.join();
	b.join();

	EXPECT_EQ(std::vector<int>(std::begin(Element_LIFE::colourTable), std::end(Element_LIFE::colourTable)), life);
	EXPECT_EQ(std::vector<int>(std::begin(Element_TRON::colourTable), std::end(Element_TRON::colourTable)), tron);
	std::vector<GolType> kinds = GetGolTypes();
	for (int k = 0; k < GOL_KIND_COUNT; ++k)
		EXPECT_EQ(life[k], kinds[k].colour) << k;
	// Each entry covers 16 degrees of hue, so 23 entries reach 22 * 16 = 352; a hue of 359 still
	// falls in entry 22.
	for (int i = 0; i < 23; ++i)
	{
		int r = 0, g = 0, b = 0;
		HsvToRgb(i * 16, 255, 255, &r, &g, &b);
		EXPECT_EQ(tron[i], r << 16 | g << 8 | b) << i;
	}
}

// [SECTION] Whole frames

namespace
{
// The TRON heads among the live particles.
std::vector<int> Heads(Simulation* sim)
{
	// A head gets a new slot with every move, so an index kept from an earlier frame points at
	// trail or at a reused slot. Frame cases have to search again each time; lastActiveParticle is
	// itself included in the scan.
	std::vector<int> heads;
	for (int i = 0; i <= sim->lastActiveParticle; ++i)
		if (sim->particles[i].type == PT_TRON && (sim->particles[i].tmp & 0x1))
			heads.push_back(i);
	return heads;
}
} // namespace

TEST_F(LifeAndGrowthTest, HeadRunsOnePixelAFrameAndItsTrailFollows)
{
	int head = Head(100, 200, RIGHT);
	sim->particles[head].tmp |= 0x10000; // no chance turns
	for (int frame = 1; frame <= 20; ++frame)
	{
		sim->StepFrame();
		std::vector<int> heads = Heads(sim);
		ASSERT_EQ(heads.size(), 1u) << "frame " << frame;
		const Particle& now = sim->particles[heads[0]];
		ASSERT_EQ(PixelOf(now.x), 100 + frame) << "frame " << frame;
		ASSERT_EQ(PixelOf(now.y), 200);
	}
	// The trail: the pixels just behind the head, each a frame older than the one before it.
	int headX = PixelOf(sim->particles[Heads(sim)[0]].x);
	int trail = 0;
	// Walking back from the head, life runs 4, 3, 2, 1. The pixel next to the head got its 4 in
	// the frame just finished, and the fifth pixel back has already expired. Twenty frames are too
	// few for the growth timer to lengthen the trail.
	for (int x = headX - 1; TypeAt(x, 200) == PT_TRON; --x)
	{
		EXPECT_EQ(At(x, 200)->tmp & 0x1, 0);
		EXPECT_EQ(At(x, 200)->life, 5 - (headX - x)) << "at " << x;
		trail++;
	}
	EXPECT_EQ(trail, 4) << "tmp2 frames long";
	EXPECT_EQ(sim->elementCount[PT_TRON], trail + 1) << "nothing else is left of the trail";
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
}

TEST_F(LifeAndGrowthTest, LongRunningHeadGrowsItsTrail)
{
	int head = Head(100, 200, RIGHT);
	sim->particles[head].tmp |= 0x10000;
	// In whole frames the timer gains only 1 net, since the life pass takes 1 and the move adds 2.
	// From 5 it needs roughly 95 frames to reach 100, so 120 frames contain one growth step and
	// leave no time for a second.
	for (int frame = 0; frame < 120; ++frame)
		sim->StepFrame();
	std::vector<int> heads = Heads(sim);
	ASSERT_EQ(heads.size(), 1u);
	EXPECT_EQ(PixelOf(sim->particles[heads[0]].x), 220);
	EXPECT_EQ(sim->particles[heads[0]].tmp2, 5) << "the timer passed 100 once";
	EXPECT_EQ(sim->elementCount[PT_TRON], 6) << "the head and a trail of 5";
}

TEST_F(LifeAndGrowthTest, HeadTurnsAwayFromTheEdge)
{
	int head = Head(590, 200, RIGHT);
	sim->particles[head].tmp |= 0x10000;
	// Column 607 is at most 17 moves away, so 40 frames leave ample time to turn and to run down
	// from row 200. The steady bit rules out a chance turn as the reason.
	for (int frame = 0; frame < 40; ++frame)
		sim->StepFrame();
	std::vector<int> heads = Heads(sim);
	ASSERT_EQ(heads.size(), 1u) << "the head did not crash";
	const Particle& now = sim->particles[heads[0]];
	EXPECT_LE(PixelOf(now.x), 607);
	EXPECT_EQ(DirectionOf(&now), DOWN) << "a steady head tries right + 1 first";
	EXPECT_GT(PixelOf(now.y), 200);
}

TEST_F(LifeAndGrowthTest, PlantInAPoolTurnsWaterIntoPlant)
{
	// A pool in a diamond tank with one plant in the middle.
	for (int x = 100; x <= 140; ++x)
	{
		// The floor is row 300 and the walls are columns 100 and 140, leaving 39 by 20 pixels of
		// liquid. The top is open.
		Place(PT_DMND, x, 300);
		for (int y = 280; y < 300; ++y)
			Place(x == 100 || x == 140 ? PT_DMND : PT_WATR, x, y);
	}
	ASSERT_TRUE(sim->ChangeParticleType(MapIndex(sim->particleMap[290][120]), 120, 290, PT_PLNT));
	// Particles are counted directly because elementCount lags behind for slots that changed
	// element during the frame.
	auto count = [&](int type) {
		int n = 0;
		for (int i = 0; i <= sim->lastActiveParticle; ++i)
			n += sim->particles[i].type == type;
		return n;
	};
	const int total = count(PT_WATR) + count(PT_PLNT);
	for (int frame = 0; frame < 100; ++frame)
		sim->StepFrame();
	EXPECT_GT(count(PT_PLNT), 5);
	EXPECT_EQ(count(PT_WATR) + count(PT_PLNT), total) << "every new plant was water";
	// The slots re-created this frame keep their old element's count until the next recount.
	EXPECT_TRUE(CheckSimulationInvariants(*sim, {.counts = false}));
}

TEST_F(LifeAndGrowthTest, WarmYeastGrowsInFrames)
{
	// In the open, so that nothing cools it first.
	int yeast = Place(PT_YEST, 105, 300);
	// 310 K lies between the bounds of 303 and 317, with some margin on both sides for the heat
	// exchanged over the five frames.
	sim->particles[yeast].temp = 310.0f;
	for (int frame = 0; frame < 5; ++frame)
		sim->StepFrame();
	EXPECT_GT(sim->elementCount[PT_YEST], 1);
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
}
