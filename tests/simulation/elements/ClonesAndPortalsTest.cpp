// The clones (CLNE, BCLN, PCLN, PBCN), STOR, CONV, WARP, the portals, the gravity holes, SING,
// REPL, and the swallowing of VOID, BHOL and WHOL by the movement rules.

#include "ElementStepping.h"

#include "simulation/elements/ElementClasses.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace {

// Each test runs one element's update by hand on a small hand-placed neighbourhood and checks the
// exact fields it leaves. A test places particles, may queue the next random draws with
// rng.Script, calls Update, and then reads the particle slots, the maps or the air grid of the
// shared sim. The index that Place returns stays the handle throughout: a type of 0 at that index
// means the particle is gone. Draws are used up in the order the element asks for them, so a
// script must match that order. Tables that reuse one world call sim->Clear before each case.
class Clones : public ElementStepping
{
protected:
	// A spark of the given life on a conductor.
	int Spark(int x, int y, int conductor, int life)
	{
		Place(conductor, x, y);
		// The conductor has to be there first, because the spark takes over its slot instead of
		// adding a particle: a store plus one such spark counts as 2 live particles further down.
		// The conductor's type is then found in the spark's ctype.
		int spark = sim->CreateParticle(CREATE_ANYWHERE, x, y, PT_SPRK);
		EXPECT_GE(spark, 0);
		// Set after creation so that it replaces whatever life the new spark was given; many
		// elements react only to certain values of it.
		sim->particles[spark].life = life;
		return spark;
	}

	int CountOf(int type)
	{
		int count = 0;
		// The bound is inclusive, since lastActiveParticle is an index and not a count. Free slots
		// below it have type 0, so they never add to the count of a real element.
		for (int i = 0; i <= sim->lastActiveParticle; ++i)
			count += sim->particles[i].type == type;
		return count;
	}
};

// [SECTION] Learning and emitting

TEST_F(Clones, CloneLearnsTheLastSuitableNeighbourOfItsScan)
{
	int clone = Place(PT_CLNE, 100, 100);
	Place(PT_WATR, 99, 100);
	Place(PT_SAND, 101, 99);
	Place(PT_PBCN, 101, 101); // met last, but clones never learn clones
	Update(clone);
	// The scan walks columns from left to right and rows within a column. WATR at x = 99 therefore
	// comes before SAND at x = 101, and the later match overwrites the earlier one. Row by row,
	// SAND at y = 99 would come first and WATR would win.
	EXPECT_EQ(sim->particles[clone].ctype, PT_SAND);
	EXPECT_EQ(LiveCount(), 4) << "a learning clone emits nothing";
}

TEST_F(Clones, CloneNeverLearnsFiguresOrClones)
{
	int clone = Place(PT_CLNE, 100, 100);
	Place(PT_BCLN, 99, 100);
	Place(PT_PCLN, 101, 100);
	Place(PT_CLNE, 100, 101);
	Update(clone);
	// All three neighbours are clones, so nothing was learnable and ctype keeps its empty value 0.
	EXPECT_EQ(sim->particles[clone].ctype, 0);

	// A ctype naming no enabled element is not learned either: the clone keeps learning.
	sim->particles[clone].ctype = 146;
	// The three clones are still in place, which leaves this water as the one neighbour that can
	// be learned.
	Place(PT_WATR, 100, 99);
	Update(clone);
	EXPECT_EQ(sim->particles[clone].ctype, PT_WATR);
}

TEST_F(Clones, CloneEmitsOneParticleIntoARandomPixelOfItsBlock)
{
	int clone = Place(PT_CLNE, 100, 100);
	sim->particles[clone].ctype = PT_WATR;
	sim->rng.Script({2, 0}); // row offset first, then column
	Update(clone);
	// Each draw less 1 is an offset: row 2 gives y = 101 and column 0 gives x = 99.
	EXPECT_EQ(TypeAt(99, 101), PT_WATR);
	sim->rng.Script({1, 1}); // its own pixel
	Update(clone);
	// The draws 1, 1 give offset (0, 0), where the clone itself stands, so nothing is added and
	// only the clone and the first water are counted.
	EXPECT_EQ(LiveCount(), 2);
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
}

TEST_F(Clones, LavaCloneRemembersWhatTheLavaWasMeltedFrom)
{
	int clone = Place(PT_CLNE, 100, 100);
	int lava = Place(PT_LAVA, 101, 100);
	sim->particles[lava].ctype = PT_STNE;
	Update(clone);
	ASSERT_EQ(sim->particles[clone].ctype, PT_LAVA);
	// The clone keeps two things: ctype is what it emits, tmp is the lava's own ctype, which goes
	// back into the ctype of each lava it makes.
	EXPECT_EQ(sim->particles[clone].tmp, PT_STNE);
	sim->rng.Script({0, 0});
	Update(clone);
	ASSERT_EQ(TypeAt(99, 99), PT_LAVA);
	EXPECT_EQ(At(99, 99)->ctype, PT_STNE);

	// WATR does not melt into LAVA: the emitted lava keeps no material.
	sim->particles[clone].tmp = PT_WATR;
	sim->rng.Script({0, 1});
	Update(clone);
	ASSERT_EQ(TypeAt(100, 99), PT_LAVA);
	EXPECT_EQ(At(100, 99)->ctype, 0);
}

TEST_F(Clones, LightningCloneEmitsOnceInThirty)
{
	int clone = Place(PT_CLNE, 100, 100);
	sim->particles[clone].ctype = PT_LIGH;
	// A roll of 1 fails. The roll comes before the two offset draws, so a failed frame uses up
	// exactly one number.
	sim->rng.Script({1});
	Update(clone);
	EXPECT_EQ(sim->rng.ScriptedRemaining(), 0u) << "no offset is drawn";
	EXPECT_EQ(LiveCount(), 1);
	// A roll of 30 passes, and the two zeros then place the lightning at (99, 99).
	sim->rng.Script({30, 0, 0});
	Update(clone);
	EXPECT_EQ(TypeAt(99, 99), PT_LIGH);
}

TEST_F(Clones, LifeCloneEmitsItsKind)
{
	int clone = Place(PT_CLNE, 100, 100);
	// A kind of LIFE is packed above the low byte of the type: 5 << 8 creates LIFE of kind 5,
	// which the particle holds in its ctype.
	Place(PT_LIFE | 5 << 8, 101, 100);
	Update(clone);
	EXPECT_EQ(sim->particles[clone].ctype, PT_LIFE);
	EXPECT_EQ(sim->particles[clone].tmp, 5);
	sim->rng.Script({0, 0});
	Update(clone);
	ASSERT_EQ(TypeAt(99, 99), PT_LIFE);
	EXPECT_EQ(At(99, 99)->ctype, 5);

	// A kind outside 0..23 means the clone is still learning.
	sim->particles[clone].tmp = 24;
	int before = LiveCount();
	Update(clone);
	EXPECT_EQ(LiveCount(), before);
}

TEST_F(Clones, BreakableCloneStartsItsCountdownAboveFourAndDrifts)
{
	int clone = Place(PT_BCLN, 100, 100);
	// The air grid is indexed by row, then column, in cells of four pixels, so pixel (100, 100)
	// lies in cell [25][25].
	sim->airPressure[25][25] = 4.0f;
	Update(clone);
	EXPECT_EQ(sim->particles[clone].life, 0) << "4.0 exactly is not above 4";
	sim->airPressure[25][25] = 4.5f;
	sim->airVelocityX[25][25] = 2.0f;
	sim->rng.Script({5});
	Update(clone);
	// The countdown starts at 80 plus the draw, here 80 + 5. A life of 0 means that it has not
	// started.
	EXPECT_EQ(sim->particles[clone].life, 85);
	// One tenth of the air velocity of 2.0 is added to a clone that was at rest.
	EXPECT_FLOAT_EQ(sim->particles[clone].vx, 0.2f);
}

// [SECTION] Powered clones

TEST_F(Clones, PoweredCloneSwitchesOnWithPscnAndOffWithNscn)
{
	int clone = Place(PT_PCLN, 100, 100);
	sim->particles[clone].ctype = PT_WATR;
	// Two pixels away: the clone senses sparks beyond the pixels that touch it.
	int spark = Spark(102, 100, PT_PSCN, 3);
	sim->rng.Script({0, 0});
	Update(clone);
	EXPECT_EQ(sim->particles[clone].life, 10);
	EXPECT_EQ(TypeAt(99, 99), PT_WATR) << "emits in the frame it is powered";

	// A spark's material is its ctype, so this turns the same spark from an on signal into an off
	// signal without moving it.
	sim->particles[spark].ctype = PT_NSCN;
	Update(clone);
	EXPECT_EQ(sim->particles[clone].life, 9);
	sim->KillParticle(spark);
	// Nine updates take the life from 9 to 0, one step each.
	for (int frame = 0; frame < 9; ++frame)
		Update(clone);
	EXPECT_EQ(sim->particles[clone].life, 0) << "counts down once the spark is gone";
}

TEST_F(Clones, PowerAndSwitchingOffSpreadThroughTouchingClones)
{
	int a = Place(PT_PCLN, 100, 100);
	int b = Place(PT_PCLN, 101, 100);
	// Life 10 means on, and an idle neighbour copies it. A life of 9 marks a clone going off, and
	// a clone that is on takes that value over, so a whole cluster follows one switch.
	sim->particles[a].life = 10;
	Update(b);
	EXPECT_EQ(sim->particles[b].life, 10);
	sim->particles[b].life = 9;
	Update(a);
	EXPECT_EQ(sim->particles[a].life, 9);
}

TEST_F(Clones, PhotonCloneShinesInEightDirections)
{
	int clone = Place(PT_PCLN, 100, 100);
	sim->particles[clone].ctype = PT_PHOT;
	sim->particles[clone].life = 10;
	Update(clone);
	int photons = 0;
	for (int dx = -1; dx <= 1; ++dx)
		for (int dy = -1; dy <= 1; ++dy)
		{
			// Photons have a map of their own, so particleMap would not show them. An entry packs
			// type and index; MapIndex extracts the index.
			int entry = sim->photonMap[100 + dy][100 + dx];
			if (!entry)
				continue;
			const Particle& photon = sim->particles[MapIndex(entry)];
			photons++;
			// Each component is 3 times the offset, so a photon at (-1, 1) gets (-3, 3) and the
			// diagonal ones are faster than the straight ones.
			EXPECT_EQ(photon.vx, 3.0f * dx);
			EXPECT_EQ(photon.vy, 3.0f * dy);
			EXPECT_TRUE(photon.flags & FLAG_SKIPMOVE) << "created above the clone's index";
		}
	EXPECT_EQ(photons, 8);
}

TEST_F(Clones, LifeCloneFillsItsBlock)
{
	int clone = Place(PT_PCLN, 100, 100);
	sim->particles[clone].ctype = PT_LIFE;
	sim->particles[clone].tmp = 3;
	sim->particles[clone].life = 10;
	Update(clone);
	// LIFE is emitted into all eight surrounding pixels in one update, unlike WATR, which takes a
	// single random pixel. The kind comes from the clone's tmp.
	EXPECT_EQ(CountOf(PT_LIFE), 8);
	EXPECT_EQ(At(101, 101)->ctype, 3);
}

TEST_F(Clones, PoweredBreakableCloneBreaksUnderPressure)
{
	int clone = Place(PT_PBCN, 100, 100);
	sim->airPressure[25][25] = 5.0f;
	sim->rng.Script({0}); // countdown 80
	// Starts at 1 because the loop condition makes the first call. Update returns non-zero once
	// the clone is gone, and the limit of 200 ends the loop if it never breaks.
	int frames = 1;
	while (Update(clone) == 0 && frames < 200)
		frames++;
	// The update that starts the countdown already takes one off, so a countdown of 80 leaves 79
	// after the first call and reaches 0 on the eightieth.
	EXPECT_EQ(frames, 80);
	EXPECT_EQ(sim->particles[clone].type, 0);

	int whole = Place(PT_PBCN, 200, 100);
	sim->airPressure[25][50] = 4.0f;
	// At exactly 4.0 the countdown must not start. 150 updates are well past the 80 that the first
	// clone needed.
	for (int frame = 0; frame < 150; ++frame)
		EXPECT_EQ(Update(whole), 0);
	EXPECT_EQ(sim->particles[whole].type, PT_PBCN);
}

TEST_F(Clones, PoweredBreakableClonePassesItsPowerOn)
{
	int a = Place(PT_PBCN, 100, 100);
	int b = Place(PT_PBCN, 102, 100);
	int c = Place(PT_PBCN, 100, 102);
	sim->particles[a].life = 10;
	sim->particles[c].life = 4;
	// One update does both things: b, which is idle, is powered, and c, which is counting down
	// from 4, pulls a itself down to 9. Neither changes c.
	Update(a);
	EXPECT_EQ(sim->particles[b].life, 10);
	EXPECT_EQ(sim->particles[a].life, 9) << "one neighbour is switching off";
	EXPECT_EQ(sim->particles[c].life, 4);
}

// [SECTION] STOR

TEST_F(Clones, StoreTakesOnlyWhatItsFilterAllowsAndNoSolid)
{
	int store = Place(PT_STOR, 100, 100);
	sim->particles[store].ctype = PT_WATR;
	Place(PT_OIL, 101, 100);
	Place(PT_METL, 99, 100);
	Place(PT_STOR, 100, 101);
	Update(store);
	// Three different refusals: OIL does not match the filter in ctype, METL is a solid, and the
	// last one is another store. A tmp of 0 means the store is empty.
	EXPECT_EQ(sim->particles[store].tmp, 0);

	// The far corner of the five by five block around the store is still within reach.
	int water = Place(PT_WATR, 102, 102);
	sim->particles[water].temp = 310.0f;
	sim->particles[water].life = 4;
	sim->particles[water].tmp = 6;
	Update(store);
	// The store keeps the particle in its own fields: type in tmp, temperature in temp, life in
	// tmp2 and tmp in aux1. The original is then removed, so the particle exists in one place
	// only.
	EXPECT_EQ(sim->particles[store].tmp, PT_WATR);
	EXPECT_FLOAT_EQ(sim->particles[store].temp, 310.0f);
	EXPECT_EQ(sim->particles[store].tmp2, 4);
	EXPECT_EQ(sim->particles[store].aux1, 6.0f);
	EXPECT_EQ(sim->particles[water].type, 0);
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
}

TEST_F(Clones, StoreReleasesBelowFirstOnAPscnSpark)
{
	int store = Place(PT_STOR, 100, 100);
	sim->particles[store].tmp = PT_WATR;
	sim->particles[store].temp = 320.0f;
	sim->particles[store].tmp2 = 3;
	sim->particles[store].aux1 = 7.0f;
	Place(PT_METL, 100, 101); // below is taken, so the pixel below-right is next
	Spark(102, 100, PT_PSCN, 2);
	Update(store);
	ASSERT_EQ(TypeAt(101, 101), PT_WATR);
	const Particle* out = At(101, 101);
	// The release reverses the intake: tmp2 becomes life again, and aux1, a float, goes back into
	// the integer tmp.
	EXPECT_FLOAT_EQ(out->temp, 320.0f);
	EXPECT_EQ(out->life, 3);
	EXPECT_EQ(out->tmp, 7);
	EXPECT_EQ(sim->particles[store].tmp, 0);
	EXPECT_EQ(sim->particles[store].life, 10);

	// Resting: it takes nothing in until its life is back to 0.
	sim->KillParticle(MapIndex(sim->particleMap[100][102]));
	// This corner is the first pixel of the scan, so the oil is met before the water released at
	// (101, 101). With no filter set, either would do.
	Place(PT_OIL, 98, 98);
	for (int frame = 0; frame < 9; ++frame)
		Update(store);
	// Nine updates bring the rest from 10 down to 1. The tenth brings it to 0 and takes the oil in
	// the same call.
	EXPECT_EQ(sim->particles[store].tmp, 0);
	Update(store);
	EXPECT_EQ(sim->particles[store].life, 0);
	EXPECT_EQ(sim->particles[store].tmp, PT_OIL) << "the first of its scan";
}

TEST_F(Clones, StoreWithNoElementNumberReleasesNothing)
{
	// 300 & 0xFF is SAND: a stored type is checked before it names an element.
	const int bad[] = {300, -4, 0x7FFFFFFF};
	for (int held : bad)
	{
		sim->Clear();
		int store = Place(PT_STOR, 100, 100);
		sim->particles[store].tmp = held;
		Spark(102, 100, PT_PSCN, 3);
		Update(store);
		// The value is left untouched rather than cleared, and the two live particles are the
		// store and the spark, so nothing was created.
		EXPECT_EQ(sim->particles[store].tmp, held) << held;
		EXPECT_EQ(LiveCount(), 2) << held;
	}
}

// [SECTION] CONV

TEST_F(Clones, ConverterTurnsItsBlockIntoWhatItLearned)
{
	int converter = Place(PT_CONV, 100, 100);
	Place(PT_WATR, 99, 99);
	Update(converter);
	// The converter first learns from a neighbour; later updates turn the block into that element.
	ASSERT_EQ(sim->particles[converter].ctype, PT_WATR);

	Place(PT_DUST, 101, 100);
	Place(PT_DMND, 100, 101);
	Place(PT_CONV, 99, 101);
	Place(PT_PHOT, 101, 101);
	Update(converter);
	EXPECT_EQ(TypeAt(101, 100), PT_WATR);
	EXPECT_EQ(TypeAt(100, 101), PT_DMND);
	EXPECT_EQ(TypeAt(99, 101), PT_CONV);
	EXPECT_EQ(TypeAt(101, 101), PT_WATR) << "photons too, each in its own slot";
	// Turning a photon into WATR moves it from one map to the other, so the photon entry has to be
	// cleared for the maps to agree.
	EXPECT_EQ(sim->photonMap[101][101], 0);
	EXPECT_TRUE(CheckSimulationInvariants(*sim, {false}));
}

TEST_F(Clones, ConverterKeepsLearningAmongClonesAndConverters)
{
	int converter = Place(PT_CONV, 100, 100);
	Place(PT_CLNE, 99, 100);
	Place(PT_CONV, 101, 100);
	Update(converter);
	// Clones and converters are both passed over as teachers, so with no other neighbour the ctype
	// stays 0.
	EXPECT_EQ(sim->particles[converter].ctype, 0);
}

TEST_F(Clones, LifeConverterLeavesOtherKindsOfLife)
{
	int converter = Place(PT_CONV, 100, 100);
	sim->particles[converter].ctype = PT_LIFE;
	sim->particles[converter].tmp = 3;
	Place(PT_DUST, 101, 100);
	Place(PT_LIFE | 7 << 8, 99, 100);
	Update(converter);
	// DUST becomes LIFE of the converter's kind 3, while a neighbour that is already LIFE keeps
	// its own kind 7.
	EXPECT_EQ(At(101, 100)->ctype, 3);
	EXPECT_EQ(At(99, 100)->ctype, 7);
}

// [SECTION] WARP

TEST_F(Clones, WarpSwapsWithANeighbour)
{
	int warp = Place(PT_WARP, 100, 100);
	int dust = Place(PT_DUST, 101, 100);
	// Read back from the new warp instead of assumed, because only the gain of 4 matters here.
	int life = sim->particles[warp].life;
	// Try 1: (0, 0), skipped; try 2: (1, 0) swaps; then the neighbour's new velocity.
	sim->rng.Script({1, 1, 2, 1, 3, 0});
	Update(warp);
	EXPECT_EQ(sim->particles[warp].x, 101.0f);
	EXPECT_EQ(sim->particles[dust].x, 100.0f);
	// The last two draws are 3 and 0: the first less 1.5 gives vx = 1.5, the second less 2 gives
	// vy = -2.
	EXPECT_EQ(sim->particles[dust].vx, 1.5f);
	EXPECT_EQ(sim->particles[dust].vy, -2.0f);
	EXPECT_EQ(sim->particles[warp].life, life + 4);
	EXPECT_EQ(TypeAt(100, 100), PT_DUST);
	EXPECT_EQ(TypeAt(101, 100), PT_WARP);
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
}

TEST_F(Clones, EnergeticWarpHeatsRaisesPressureAndThrowsElectrons)
{
	int warp = Place(PT_WARP, 100, 100);
	sim->particles[warp].tmp2 = 12000;
	// The first draw is the electron roll, and 1 is below 2, so it passes. The ten that follow are
	// offset draws, and pairs of 1 mean (0, 0), which swaps with nothing.
	sim->rng.Script({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
	Update(warp);
	EXPECT_EQ(sim->particles[warp].temp, 10000.0f);
	EXPECT_FLOAT_EQ(sim->airPressure[25][25], 2.0f);
	EXPECT_EQ(CountOf(PT_ELEC), 1);
	sim->rng.Script({2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
	Update(warp);
	EXPECT_EQ(CountOf(PT_ELEC), 1) << "only below 2 in 100";
}

// [SECTION] Portals

class Portals : public Clones
{
protected:
	// Lets the store out through a PRTO at (x, y) until something appears around it.
	int RunPortalOut(int portal, int x, int y, int frames = 200)
	{
		// The exit is random, so one update may release nothing. All eight pixels must be empty
		// beforehand, or the first frame already counts as a release. Photons go unnoticed,
		// because only particleMap is read; -1 means nothing came out.
		for (int frame = 0; frame < frames; ++frame)
		{
			Update(portal);
			for (int dx = -1; dx <= 1; ++dx)
				for (int dy = -1; dy <= 1; ++dy)
					if ((dx || dy) && sim->particleMap[y + dy][x + dx])
						return frame;
		}
		return -1;
	}
};

TEST_F(Portals, ChannelFollowsTemperature)
{
	struct Case
	{
		float temp;
		int channel;
	};
	// The values fit one channel per 100 K, with channel 1 starting at 73.15 K. 295.15 K is a
	// little over two steps higher and gives 3, and anything above the range stays at 100.
	const Case cases[] = {{295.15f, 3}, {73.15f, 1}, {0.0f, 0}, {9999.0f, 100}, {1e30f, 100}};
	for (const Case& c : cases)
		EXPECT_EQ(Element_PRTI::channelOf(c.temp), c.channel) << c.temp;
	// NaN fails every ordered comparison, so a plain range check would let it through to an
	// undefined integer conversion. It has to come out as channel 0.
	EXPECT_EQ(Element_PRTI::channelOf(std::numeric_limits<float>::quiet_NaN()), 0);
	int portal = Place(PT_PRTI, 100, 100);
	// A stale channel: the update works it out again from the temperature each time and does not
	// trust the stored one.
	sim->particles[portal].tmp = 77;
	Update(portal);
	EXPECT_EQ(sim->particles[portal].tmp, 3);
}

TEST_F(Portals, CaptureByTheMovementRulesUsesTheSameChannel)
{
	// A temperature no int can hold (scripts may set one) is the top channel, not a wrapped one.
	int portal = Place(PT_PRTI, 90, 90);
	sim->particles[portal].temp = 1e30f;
	int photon = Place(PT_PHOT, 89, 90);
	// No update has run on this portal, so the channel found in tmp below was worked out during
	// the capture itself.
	EXPECT_EQ(sim->TryMove(photon, 89, 90, 90, 90), 0);
	EXPECT_EQ(sim->particles[portal].tmp, 100);
	// The store is indexed by channel, side and slot. The photon came from the left, which is side
	// 7, and took the first slot.
	EXPECT_EQ(sim->portalStore[100][7][0].type, PT_PHOT);
}

TEST_F(Portals, ParticleEntersInAndLeavesOutTowardsTheOppositeSide)
{
	// Taken from the upper-left (direction 0) it comes out of a PRTO of the same channel only
	// to the right, down-right or down.
	for (int trial = 0; trial < 12; ++trial)
	{
		sim->Clear();
		// A different but fixed seed for each trial varies the random exit while keeping a failure
		// repeatable.
		sim->rng.Seed(100 + trial);
		int in = Place(PT_PRTI, 100, 100);
		int water = Place(PT_WATR, 99, 99);
		sim->particles[water].temp = 295.15f;
		Update(in);
		ASSERT_EQ(sim->particles[water].type, 0);
		ASSERT_EQ(sim->portalStore[3][0][0].type, PT_WATR);

		int out = Place(PT_PRTO, 200, 100);
		ASSERT_GE(RunPortalOut(out, 200, 100), 0);
		bool allowed = TypeAt(201, 100) == PT_WATR || TypeAt(201, 101) == PT_WATR || TypeAt(200, 101) == PT_WATR;
		EXPECT_TRUE(allowed) << "trial " << trial;
		// A type of 0 frees the slot, so one captured particle cannot come out twice.
		EXPECT_EQ(sim->portalStore[3][0][0].type, 0);
		EXPECT_TRUE(CheckSimulationInvariants(*sim));
	}
}

TEST_F(Portals, ReleasedParticleKeepsItsRecordButMovesWhenTheRecordWasAtRest)
{
	int out = Place(PT_PRTO, 200, 100);
	// Zero-filled, so the record has no velocity and its position is (0, 0); the exit has to
	// supply both.
	Particle record = {};
	record.type = PT_PHOT;
	record.ctype = 0x3FF;
	record.temp = 500.0f;
	record.life = 100;
	// Every bucket holds one, so the first free direction always finds a record.
	for (int bucket = 0; bucket < 8; ++bucket)
		sim->portalStore[3][bucket][0] = record;
	Update(out);
	int entry = sim->photonMap[99][199]; // direction 0
	ASSERT_NE(entry, 0);
	const Particle& photon = sim->particles[MapIndex(entry)];
	EXPECT_EQ(photon.ctype, 0x3FF);
	EXPECT_EQ(photon.temp, 500.0f);
	EXPECT_EQ(photon.x, 199.0f);
	EXPECT_TRUE(photon.vx != 0 || photon.vy != 0) << "a record at rest takes the new photon's velocity";
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
}

TEST_F(Portals, ChargeTravelsAndTheConductorStays)
{
	int in = Place(PT_PRTI, 100, 100);
	Spark(99, 99, PT_METL, 3);
	Update(in);
	EXPECT_EQ(TypeAt(99, 99), PT_METL);
	EXPECT_EQ(sim->portalStore[3][0][0].type, PT_SPRK);

	int out = Place(PT_PRTO, 200, 100);
	// Neither conductor lies right of or below the portal, where a particle from side 0 would have
	// to leave. A single stored charge still sparks both.
	Place(PT_METL, 199, 100);
	Place(PT_METL, 200, 99);
	for (int frame = 0; frame < 200 && sim->portalStore[3][0][0].type; ++frame)
		Update(out);
	EXPECT_EQ(TypeAt(199, 100), PT_SPRK);
	EXPECT_EQ(TypeAt(200, 99), PT_SPRK);
}

TEST_F(Portals, FullBucketLeavesTheCandidateWhereItIs)
{
	int in = Place(PT_PRTI, 100, 100);
	// Marking each slot as taken makes the bucket full. The water must then stay in the world,
	// since removing it with no slot to hold it would lose it.
	for (Particle& record : sim->portalStore[3][0])
		record.type = PT_DUST;
	Place(PT_WATR, 99, 99);
	Update(in);
	EXPECT_EQ(TypeAt(99, 99), PT_WATR);
	EXPECT_NE(sim->particles[in].life, 0) << "free pixels around: it animates";
}

TEST_F(Portals, PortalGoesIdleWithoutFreeNeighbours)
{
	int in = Place(PT_PRTI, 100, 100);
	for (int dx = -1; dx <= 1; ++dx)
		for (int dy = -1; dy <= 1; ++dy)
			if (dx || dy)
				Place(PT_METL, 100 + dx, 100 + dy);
	// Left-over animation state. METL is neither captured nor free space, so the portal is idle
	// and clears both words.
	sim->particles[in].life = 1234;
	sim->particles[in].ctype = 99;
	Update(in);
	EXPECT_EQ(sim->particles[in].life, 0);
	EXPECT_EQ(sim->particles[in].ctype, 0);
}

TEST_F(Portals, OrbitWordsStartFromAnUnsignedProductOfThreeDraws)
{
	int in = Place(PT_PRTI, 100, 100);
	// The product 32767^3 does not fit an int; it is taken modulo 2^32.
	uint32_t product = uint32_t(32767) * 32767u * 32767u;
	sim->rng.Script({32767, 32767, 32767, 1, 2, 3});
	Update(in);
	int distances[4], angles[4];
	Simulation::UnpackBytes(sim->particles[in].life, sim->particles[in].ctype, distances, angles);
	for (int k = 0; k < 4; ++k)
	{
		int start = int((product >> (8 * k)) & 0xFF);
		if (start > 12)
			EXPECT_EQ(distances[k], start - 12) << k;
		else
			EXPECT_GE(distances[k], 128) << k;
	}
	int startAngles[4], ignored[4];
	// The other three draws give the angles: 1 * 2 * 3 = 6 sits in the lowest byte, so the first
	// angle is expected to be 6 + 2 = 8.
	Simulation::UnpackBytes(int(1u * 2u * 3u), 0, startAngles, ignored);
	EXPECT_EQ(angles[0], (startAngles[0] + 2) % 255) << "an angle moves on by 2";
}

TEST_F(Portals, PortalOutAnimatesOutward)
{
	int out = Place(PT_PRTO, 200, 100);
	// One byte per orbiting point, lowest first: distances 10, 250, 100 and 0, and in ctype the
	// angles 254 and 3. Outward motion adds 16 to each distance.
	sim->particles[out].life = 10 | 250 << 8 | 100 << 16;
	sim->particles[out].ctype = 254 | 3 << 8;
	sim->rng.Script(std::vector<int>(8 * 80, 0));
	Update(out);
	int distances[4], angles[4];
	Simulation::UnpackBytes(sim->particles[out].life, sim->particles[out].ctype, distances, angles);
	EXPECT_EQ(distances[0], 26);
	EXPECT_EQ(angles[0], 0) << "(254 + 1) % 255";
	EXPECT_EQ(distances[1], 0) << "250 + 16 passes 254: back to the centre";
	EXPECT_EQ(distances[2], 116);
}

// [SECTION] Holes, SING and REPL

TEST_F(Clones, GravityHolesChangeTheMassOfTheirCell)
{
	struct Case
	{
		int type, tmp;
		float mass;
	};
	// The mass is tmp / 1000, held between 0.1 and 51.2: 2000 gives 2.0, while 50 would give 0.05
	// and is raised to 0.1.
	const Case cases[] = {{PT_NBHL, 0, 0.1f}, {PT_NBHL, 2000, 2.0f}, {PT_NBHL, 50, 0.1f}, {PT_NBHL, 99999, 51.2f},
		{PT_NWHL, 0, -0.1f}};
	for (const Case& c : cases)
	{
		sim->Clear();
		int hole = Place(c.type, 100, 100);
		sim->particles[hole].tmp = c.tmp;
		Update(hole);
		EXPECT_FLOAT_EQ(sim->gravityMass[25][25], c.mass) << c.type << " " << c.tmp;
	}
}

TEST_F(Clones, SingularityBurstGrowsWithWhatItSwallowed)
{
	struct Case
	{
		int swallowed;
		int particles;
	};
	// The count is pi times a squared radius, rounded down. The radius is tmp / 8 in whole
	// numbers, with tmp capped at 255: 80 gives 10 and 314, 255 gives 31 and 3019, 7 gives 0.
	// Below 1, tmp itself is the radius, so -3 gives 9 * pi, or 28.
	const Case cases[] = {{0, 0}, {7, 0}, {80, 314}, {255, 3019}, {1000, 3019}, {-3, 28}};
	for (const Case& c : cases)
	{
		sim->Clear();
		int sing = Place(PT_SING, 300, 200);
		sim->particles[sing].life = 0;
		sim->particles[sing].tmp = c.swallowed;
		EXPECT_EQ(Update(sing), 1);
		EXPECT_EQ(sim->particles[sing].type, 0);
		EXPECT_EQ(CountOf(PT_PHOT) + CountOf(PT_NEUT) + CountOf(PT_ELEC), c.particles) << c.swallowed;
		// Pixel (300, 200) is in cell [50][75], so this is its diagonal neighbour. The pressure
		// takes tmp without the cap of 255 that limits the particle count.
		EXPECT_FLOAT_EQ(sim->airPressure[51][76], float(c.swallowed)) << "every cell around gets tmp";
	}
}

TEST_F(Clones, SingularityBurstStopsWhenTheArrayIsFull)
{
	int sing = Place(PT_SING, 300, 200);
	sim->particles[sing].life = 0;
	sim->particles[sing].tmp = 255;
	// Leave room for ten.
	for (int k = 0; k < PARTICLE_CAPACITY - 11; ++k)
		sim->CreateParticle(CREATE_ANYWHERE, 10, 10, PT_DMND);
	int before = LiveCount();
	Update(sing);
	// A tmp of 255 asks for 3019 particles but only ten fit, and the SING itself disappears, hence
	// the 1 taken off.
	EXPECT_EQ(LiveCount(), before + 10 - 1);
}

TEST_F(Clones, SingularityWithAHugeNegativeTmpStaysBounded)
{
	// tmp is used as the radius below 1; its square must neither overflow nor run away.
	sim->elements[PT_PHOT].Enabled = sim->elements[PT_NEUT].Enabled = sim->elements[PT_ELEC].Enabled = 0;
	int sing = Place(PT_SING, 300, 200);
	sim->particles[sing].life = 0;
	sim->particles[sing].tmp = -50000;
	EXPECT_EQ(Update(sing), 1);
	EXPECT_EQ(LiveCount(), 0);
}

TEST_F(Clones, SingularitySwallowsAndMerges)
{
	int sing = Place(PT_SING, 100, 100);
	sim->particles[sing].life = 100;
	sim->particles[sing].temp = 300.0f;
	int dust = Place(PT_DUST, 101, 100);
	sim->particles[dust].temp = 400.0f;
	// The draw is divided by 327, and a result of up to 32 passes. 10790 is the largest such draw,
	// and 10791, used further down, is the first that fails.
	sim->rng.Script({32 * 327 + 326});
	Update(sing);
	EXPECT_EQ(sim->particles[dust].type, 0);
	EXPECT_EQ(sim->particles[sing].tmp, 1);
	EXPECT_EQ(sim->particles[sing].life, 103);
	// The temperatures add up, 300 + 400, and the life grows by 3 for each particle swallowed.
	EXPECT_FLOAT_EQ(sim->particles[sing].temp, 700.0f);

	int diamond = Place(PT_DMND, 99, 100);
	int other = Place(PT_SING, 100, 101);
	sim->particles[other].life = 50;
	sim->rng.Script({33 * 327});
	Update(sing);
	EXPECT_EQ(sim->particles[other].type, PT_SING) << "a draw above 32 leaves it";
	EXPECT_EQ(sim->rng.ScriptedRemaining(), 0u) << "DMND is not even considered";
	sim->rng.Script({0});
	Update(sing);
	EXPECT_EQ(sim->particles[other].type, 0);
	// Merging adds the other one's whole life: 103 + 50.
	EXPECT_EQ(sim->particles[sing].life, 153);
	EXPECT_EQ(sim->particles[sing].tmp, 1) << "merging is not swallowing";
	EXPECT_EQ(sim->particles[diamond].type, PT_DMND);
}

TEST_F(Clones, FullSingularitySeedsANewOne)
{
	int sing = Place(PT_SING, 100, 100);
	// Close to full: the usual gain of 3 would make 256, so the dust becomes a new SING instead of
	// being swallowed.
	sim->particles[sing].life = 253;
	int dust = Place(PT_DUST, 101, 100);
	// Swallow roll, seeding roll, the new SING's own start, then its life.
	sim->rng.Script({0, 0, 0, 10});
	Update(sing);
	ASSERT_EQ(sim->particles[dust].type, PT_SING);
	EXPECT_EQ(sim->particles[dust].life, 70);
}

TEST_F(Clones, SingularityPullsThePressureDown)
{
	int sing = Place(PT_SING, 100, 100);
	sim->particles[sing].life = 100;
	sim->airPressure[25][25] = -200.0f; // below the target -100: moves up
	sim->airPressure[24][25] = 0.0f;    // above the target: left alone
	Update(sing);
	// The target is minus the life, -100, and a cell moves a tenth of the way there: -200 rises by
	// 10, and the zero cells checked below fall by 10.
	EXPECT_FLOAT_EQ(sim->airPressure[25][25], -190.0f);
	EXPECT_FLOAT_EQ(sim->airPressure[24][25], 0.0f);
	EXPECT_FLOAT_EQ(sim->airPressure[25][26], -10.0f) << "right: always";
	EXPECT_FLOAT_EQ(sim->airPressure[26][26], -10.0f) << "below-right: always";
	EXPECT_FLOAT_EQ(sim->airPressure[24][24], -10.0f) << "above-left: always";
	EXPECT_FLOAT_EQ(sim->airPressure[26][24], 0.0f) << "below-left: never";
}

TEST_F(Clones, RepellerPushesWarmAndPullsCold)
{
	int repeller = Place(PT_REPL, 100, 100);
	sim->particles[repeller].temp = 293.15f;
	int water = Place(PT_WATR, 105, 97);
	int metal = Place(PT_METL, 95, 100);
	// Hit (5, -3), then (-5, 0) on the metal, then the own pixel nine times.
	std::vector<int> draws = {15, 7, 5, 10};
	// Draws less 10 are the offsets, so 15, 7 means (5, -3). These nine pairs hit the repeller
	// itself and use up the remaining tries, which the check for an empty script relies on.
	for (int k = 0; k < 9; ++k)
		draws.insert(draws.end(), {10, 10});
	sim->rng.Script(draws);
	Update(repeller);
	// 293.15 K is 20 °C, and a tenth of that is the push. Only the sign of each offset counts, so
	// 5 and -3 both give a change of 2.
	EXPECT_NEAR(sim->particles[water].vx, 2.0f, 1e-4);
	EXPECT_NEAR(sim->particles[water].vy, -2.0f, 1e-4);
	EXPECT_EQ(sim->particles[metal].vx, 0.0f) << "solids are not moved";
	EXPECT_EQ(sim->rng.ScriptedRemaining(), 0u);

	sim->particles[repeller].temp = 253.15f;
	sim->rng.Script(draws);
	Update(repeller);
	// At -20 °C the same hit adds -2 to the velocity left from the first update, which brings it
	// back to 0.
	EXPECT_NEAR(sim->particles[water].vx, 0.0f, 1e-4) << "colder pulls in";
}

struct HoleCase
{
	const char* what;
	// ctype names the one element a VOID accepts, with 0 for any, and a tmp of 1 turns that choice
	// round.
	int hole, holeCtype, holeTmp;
	int mover;
	bool eaten;
};

TEST_F(Clones, HolesSwallowThroughTheMovementRules)
{
	const HoleCase cases[] = {
		{"VOID eats all", PT_VOID, 0, 0, PT_DUST, true},
		{"VOID of WATR", PT_VOID, PT_WATR, 0, PT_WATR, true},
		{"VOID of WATR, not DUST", PT_VOID, PT_WATR, 0, PT_DUST, false},
		{"inverted VOID of WATR", PT_VOID, PT_WATR, 1, PT_DUST, true},
		{"inverted VOID spares WATR", PT_VOID, PT_WATR, 1, PT_WATR, false},
		{"BHOL", PT_BHOL, 0, 0, PT_DUST, true},
		{"NBHL", PT_NBHL, 0, 0, PT_WATR, true},
		{"WHOL takes ANAR", PT_WHOL, 0, 0, PT_ANAR, true},
		{"WHOL refuses DUST", PT_WHOL, 0, 0, PT_DUST, false},
		{"NWHL takes ANAR", PT_NWHL, 0, 0, PT_ANAR, true},
	};
	for (const HoleCase& c : cases)
	{
		sim->Clear();
		// Directly below the mover, so the one-pixel move made further down leads straight into
		// the hole.
		int hole = Place(c.hole, 100, 101);
		sim->particles[hole].ctype = c.holeCtype;
		sim->particles[hole].tmp = c.holeTmp;
		sim->particles[hole].temp = 8000.0f;
		int mover = Place(c.mover, 100, 100);
		sim->particles[mover].temp = 600.0f;
		sim->MoveParticle(mover, 100, 100, 100.0f, 101.0f);
		EXPECT_EQ(sim->particles[mover].type == 0, c.eaten) << c.what;
		// Black holes gain half the mover's temperature: 8000 + 300. White holes lose half of what
		// the mover lacks to 9999 K: 8000 - 4699.5 = 3300.5. A VOID takes no heat, nor does any
		// hole that refused the mover.
		float heated = c.hole == PT_BHOL || c.hole == PT_NBHL ? 8300.0f : 8000.0f - (9999.0f - 600.0f) * 0.5f;
		EXPECT_FLOAT_EQ(sim->particles[hole].temp, c.eaten && c.hole != PT_VOID ? heated : 8000.0f) << c.what;
		EXPECT_EQ(TypeAt(100, 101), c.hole) << c.what;
	}
	sim->Clear();
	// Set after Clear, and with the hole left at its default temperature, so any change in heat
	// would show.
	sim->legacyHeat = 1;
	int hole = Place(PT_BHOL, 100, 101);
	int dust = Place(PT_DUST, 100, 100);
	sim->MoveParticle(dust, 100, 100, 100.0f, 101.0f);
	EXPECT_FLOAT_EQ(sim->particles[hole].temp, sim->elements[PT_BHOL].Temperature) << "no heat in legacy mode";
}

// [SECTION] Appearance

TEST_F(Clones, AppearanceOfClonesStoresWarpAndPortals)
{
	int clone = Place(PT_PCLN, 100, 100);
	sim->particles[clone].life = 10;
	Look look = Draw(clone);
	int colour = sim->elements[PT_PCLN].Colour;
	// Ten brightness steps for each level of power, so life 10 adds 100.
	EXPECT_EQ(look.colourR, ((colour >> 16) & 0xFF) + 100);
	EXPECT_EQ(look.colourG, ((colour >> 8) & 0xFF) + 100);
	sim->particles[clone].life = 30;
	EXPECT_EQ(Draw(clone).colourR, ((colour >> 16) & 0xFF) + 100) << "power counts up to 10";

	int breakable = Place(PT_PBCN, 102, 100);
	sim->particles[breakable].life = 4;
	colour = sim->elements[PT_PBCN].Colour;
	look = Draw(breakable);
	// The breakable kind brightens unevenly: at life 4 red gains 10 per level and green 5.
	EXPECT_EQ(look.colourR, ((colour >> 16) & 0xFF) + 40);
	EXPECT_EQ(look.colourG, ((colour >> 8) & 0xFF) + 20);

	int store = Place(PT_STOR, 104, 100);
	look = Draw(store);
	// Empty and full stores differ in colour and in glow, so a stored particle can be seen from
	// outside.
	EXPECT_EQ(look.colourR, 32);
	EXPECT_EQ(look.pixelMode, int(PMODE_FLAT));
	sim->particles[store].tmp = PT_WATR;
	look = Draw(store);
	EXPECT_EQ(look.colourG, 223);
	EXPECT_EQ(look.pixelMode, int(PMODE_FLAT | PMODE_GLOW));

	int warp = Place(PT_WARP, 106, 100);
	look = Draw(warp);
	// No opacity and no drawing mode bits: the warp cannot be seen.
	EXPECT_EQ(look.colourA, 0);
	EXPECT_EQ(look.pixelMode & int(PMODE), 0);

	int in = Place(PT_PRTI, 108, 100);
	look = Draw(in);
	EXPECT_EQ(look.result, 1);
	EXPECT_EQ(look.pixelMode, int(PMODE_ADD | EFFECT_GRAVIN | EFFECT_DBGLINES));
	// The two portal kinds are told apart by glow, red for the way in and blue for the way out.
	EXPECT_EQ(look.glowR, 255);
	int out = Place(PT_PRTO, 110, 100);
	look = Draw(out);
	EXPECT_EQ(look.pixelMode, int(PMODE_ADD | EFFECT_GRAVOUT | EFFECT_DBGLINES));
	EXPECT_EQ(look.glowB, 255);
	EXPECT_EQ(look.glowA, 8);
}

} // namespace
