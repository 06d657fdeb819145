/*
 * Checks in two layers whether one element may move into another's pixel. The first tests read
 * canMove, the table that InitCanMove fills per pair of types, without placing a particle. The
 * later ones put a particle or a wall on the grid and ask EvaluateMove, which settles the pairs
 * whose answer hangs on pressure, ctype, tmp, life or the wall's power. Wall, electricity and
 * pressure maps are indexed [row][column] in cells of four pixels, so each test writes the cell
 * covering the pixel it asks about.
 */
#include "SimulationFixture.h"

namespace {

class MoveTable : public SimulationTest
{
};

struct PairCase
{
	int mover;
	int occupant;
	// 0 is blocked, 1 and 2 let the mover in, and 3 defers to EvaluateMove, which looks at the
	// occupant's state.
	int code;
};

// Type 0 as occupant stands for an empty pixel.
TEST_F(MoveTable, CodesOfPairs)
{
	const PairCase cases[] = {
		{PT_DUST, PT_WATR, 1},   // heavier displaces lighter
		{PT_WATR, PT_DUST, 0},
		{PT_DUST, PT_GEL, 0},    // GEL refuses every mover by weight
		{PT_NEUT, PT_GEL, 1},    // but lets neutrons penetrate
		{PT_NEUT, PT_GLAS, 2},   // passes
		{PT_NEUT, PT_WATR, 1},
		{PT_WATR, PT_NEUT, 0},   // a penetrable mover cannot displace a neutron
		{PT_DUST, PT_BHOL, 1},
		{PT_PHOT, PT_NBHL, 1},
		{PT_PHOT, PT_PHOT, 2},
		{PT_PHOT, PT_GLAS, 2},
		{PT_PHOT, PT_WATR, 2},
		{PT_PHOT, PT_DUST, 0},
		{PT_NEUT, PT_PHOT, 2},   // energy passes energy
		{PT_SPRK, 0, 0},
		{PT_SPRK, PT_WATR, 0},
		{PT_STKM, 0, 2},
		{PT_STKM, PT_WATR, 2},
		{PT_STKM, PT_GAS, 2},
		{PT_STKM, PT_PRTO, 2},
		{PT_FIGH, PT_SPAWN, 2},
		{PT_STKM2, PT_DUST, 0},
		{PT_DUST, PT_STKM, 0},
		{PT_DUST, PT_CNCT, 0},
		{PT_DUST, 0, 1},
		{0, 0, 0},
		{PT_DEST, PT_DMND, 0},
		{PT_DEST, PT_CLNE, 0},
		{PT_BIZR, PT_FILT, 2},
		{PT_EMBR, 0, 1},
		{PT_EMBR, PT_BHOL, 1},
		{PT_EMBR, PT_NBHL, 0},
		{PT_EMBR, PT_EMBR, 2},
		{PT_EMBR, PT_INVIS, 3},
		{PT_EMBR, PT_WATR, 0},
		{PT_DUST, PT_EMBR, 0},
		{PT_PHOT, PT_VIBR, 1},
		{PT_DUST, PT_INVIS, 3},
		{PT_NEUT, PT_INVIS, 2},
		{PT_PHOT, PT_LCRY, 3},
		{PT_ELEC, PT_LCRY, 2},
		{PT_ELEC, PT_DEUT, 1},
		{PT_ANAR, PT_WHOL, 1},
		{PT_THDR, PT_THDR, 2},
		{PT_TRON, PT_SWCH, 3},
		{PT_DUST, PT_VOID, 3},
	};
	for (const PairCase& c : cases)
		EXPECT_EQ(sim->canMove[c.mover][c.occupant], c.code) << c.mover << " into " << c.occupant;
}

TEST_F(MoveTable, RebuildFollowsChangedWeights)
{
	sim->elements[PT_WATR].Weight = 90;
	// The table holds stored results, so a changed Weight has no effect on it until it is rebuilt.
	sim->InitCanMove();
	EXPECT_EQ(sim->canMove[PT_DUST][PT_WATR], 0);
	EXPECT_EQ(sim->canMove[PT_WATR][PT_DUST], 1);
}

// DUST into INVIS is code 3 in the table, so the pressure decides; NEUT is a fixed 2 and ignores
// it.
TEST_F(MoveTable, InvisibleWallPassesOnlyUnderPressure)
{
	Place(PT_INVIS, 50, 50);
	struct
	{
		float pressure;
		int dust, neutron;
	} cases[] = {{0.0f, 0, 2}, {4.0f, 0, 2}, {4.5f, 2, 2}, {-4.5f, 2, 2}, {-3.0f, 0, 2}};
	// The size of the pressure counts, not its sign, and 4.0 itself still blocks.
	for (auto c : cases)
	{
		// Pixel 50 / 4 gives cell 12 on both axes.
		sim->airPressure[12][12] = c.pressure;
		EXPECT_EQ(sim->EvaluateMove(PT_DUST, 50, 50), c.dust) << c.pressure;
		EXPECT_EQ(sim->EvaluateMove(PT_NEUT, 50, 50), c.neutron) << c.pressure;
	}
}

TEST_F(MoveTable, VoidsEatByTheirCtype)
{
	int hole = Place(PT_VOID, 60, 60);
	Particle& v = sim->particles[hole];
	EXPECT_EQ(sim->EvaluateMove(PT_DUST, 60, 60), 1) << "ctype 0 eats everything";
	v.ctype = PT_WATR;
	EXPECT_EQ(sim->EvaluateMove(PT_WATR, 60, 60), 1);
	EXPECT_EQ(sim->EvaluateMove(PT_DUST, 60, 60), 0);
	v.tmp = 1; // inverted
	EXPECT_EQ(sim->EvaluateMove(PT_WATR, 60, 60), 0);
	EXPECT_EQ(sim->EvaluateMove(PT_DUST, 60, 60), 1);

	int powered = Place(PT_PVOD, 70, 60);
	Particle& p = sim->particles[powered];
	EXPECT_EQ(sim->EvaluateMove(PT_DUST, 70, 60), 0) << "unpowered";
	p.life = 10;
	EXPECT_EQ(sim->EvaluateMove(PT_DUST, 70, 60), 1);
	// Power alone is not enough once a ctype is set: the powered hole now refuses WATR.
	p.ctype = PT_DUST;
	EXPECT_EQ(sim->EvaluateMove(PT_WATR, 70, 60), 0);
}

TEST_F(MoveTable, CrystalsAndSwitchesDependOnTheirState)
{
	int crystal = Place(PT_LCRY, 80, 80);
	EXPECT_EQ(sim->EvaluateMove(PT_PHOT, 80, 80), 0);
	sim->particles[crystal].life = 6;
	EXPECT_EQ(sim->EvaluateMove(PT_PHOT, 80, 80), 2);
	int swch = Place(PT_SWCH, 90, 80);
	EXPECT_EQ(sim->EvaluateMove(PT_TRON, 90, 80), 0);
	sim->particles[swch].life = 10;
	EXPECT_EQ(sim->EvaluateMove(PT_TRON, 90, 80), 2);
	// The switch answers before any wall rule.
	sim->wallMap[20][22] = WL_WALL;
	// Cell (22, 20) covers pixels 88..91 by 80..83, so the wall does lie over the switch.
	EXPECT_EQ(sim->EvaluateMove(PT_TRON, 90, 80), 2);
}

struct WallCase
{
	int wall;
	// Nonzero means the wall's cell is powered.
	unsigned char electricity;
	int mover;
	int code;
};

// No particle is placed, so the codes come from wall and mover alone.
TEST_F(MoveTable, WallsOfTheTargetCell)
{
	const WallCase cases[] = {
		{WL_WALL, 0, PT_PHOT, 0},
		{WL_WALLELEC, 0, PT_GAS, 0},
		{WL_ALLOWAIR, 0, PT_GAS, 0},
		{WL_EWALL, 0, PT_PHOT, 0},
		{WL_EWALL, 1, PT_DUST, 1},
		{WL_EWALL, 1, PT_PHOT, 1},
		{WL_ALLOWGAS, 0, PT_GAS, 1},
		{WL_ALLOWGAS, 0, PT_WATR, 0},
		{WL_ALLOWENERGY, 0, PT_PHOT, 1},
		{WL_ALLOWENERGY, 0, PT_GAS, 0},
		{WL_ALLOWLIQUID, 0, PT_WATR, 1},
		{WL_ALLOWLIQUID, 0, PT_DUST, 0},
		{WL_ALLOWPOWDER, 0, PT_DUST, 1},
		{WL_ALLOWPOWDER, 0, PT_WATR, 0},
		{WL_EHOLE, 0, PT_WATR, 2},  // an unpowered hole takes non-solids in
		{WL_EHOLE, 0, PT_METL, 1},
		{WL_EHOLE, 1, PT_WATR, 1},
		{WL_FAN, 0, PT_DUST, 1},
	};
	for (const WallCase& c : cases)
	{
		// Both maps are rewritten for each case, so no power carries over from the case before.
		sim->wallMap[25][25] = static_cast<unsigned char>(c.wall);
		sim->electricityMap[25][25] = c.electricity;
		EXPECT_EQ(sim->EvaluateMove(c.mover, 101, 102), c.code) << "wall " << c.wall << " mover " << c.mover;
	}
}

TEST_F(MoveTable, EntryCarriesTheTrueTypeAndBadArgumentsAreBlocked)
{
	int i = Place(PT_WATR, 30, 30);
	sim->particles[i].type = PT_OIL; // a direct change leaves the map's type byte stale
	unsigned entry = 0;
	EXPECT_EQ(sim->EvaluateMove(PT_DUST, 30, 30, &entry), 1);
	// The entry pairs the particle's current type with its index, not the type the map still
	// holds.
	EXPECT_EQ(entry, unsigned(MapEntry(PT_OIL, i)));
	sim->particles[i].type = PT_WATR;

	// A marker value that shows whether the call writes to entry.
	entry = 77;
	EXPECT_EQ(sim->EvaluateMove(PT_DUST, -1, 30, &entry), 0);
	EXPECT_EQ(entry, 77u) << "outside the grid the entry is not written";
	EXPECT_EQ(sim->EvaluateMove(PT_DUST, XRES, 30), 0);
	// Types below 0 or from PT_NUM up have no row in the table, so they must be refused before it
	// is indexed.
	EXPECT_EQ(sim->EvaluateMove(-1, 31, 30), 0);
	EXPECT_EQ(sim->EvaluateMove(-300, 31, 30), 0);
	EXPECT_EQ(sim->EvaluateMove(PT_NUM, 31, 30), 0);
	// A valid mover enters this same pixel, which shows that the zeros above came from the type.
	EXPECT_EQ(sim->EvaluateMove(PT_DUST, 31, 30), 1);
}

} // namespace
