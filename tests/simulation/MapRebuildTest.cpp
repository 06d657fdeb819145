// The map pass: maps, counts, the free list and the live range rebuilt from the array.

#include "SimulationFixture.h"

#include <climits>

namespace
{

class MapRebuild : public SimulationTest
{
protected:
	// Writes a live particle straight into slot i, as a behaviour's direct assignment would.
	void Put(int i, int type, float x, float y)
	{
		sim->particles[i] = Particle{};
		sim->particles[i].type = type;
		sim->particles[i].x = x;
		sim->particles[i].y = y;
	}
	std::vector<int> FreeListStart(int count)
	{
		std::vector<int> slots;
		for (int slot = sim->firstFreeParticle; slot >= 0 && int(slots.size()) < count;
		     slot = sim->particles[slot].life)
			slots.push_back(slot);
		return slots;
	}
};

TEST_F(MapRebuild, FreeListRunsThroughTheHolesThenAboveTheOldRange)
{
	Put(0, PT_DUST, 1, 1);
	Put(5, PT_DUST, 2, 2);
	sim->lastActiveParticle = 9;
	sim->RebuildParticleMaps();
	EXPECT_EQ(FreeListStart(9), (std::vector<int>{1, 2, 3, 4, 6, 7, 8, 9, 10}));
	EXPECT_EQ(sim->lastActiveParticle, 5);
	EXPECT_EQ(sim->particleCount, 2);
	EXPECT_TRUE(CheckSimulationInvariants(*sim, {.counts = false}));
}

TEST_F(MapRebuild, NoLiveParticleStartsTheListAtZero)
{
	sim->lastActiveParticle = 40;
	sim->RebuildParticleMaps();
	EXPECT_EQ(sim->lastActiveParticle, 0);
	EXPECT_EQ(FreeListStart(3), (std::vector<int>{0, 1, 2}));
}

TEST_F(MapRebuild, HighestIndexWinsExceptInvisibleAndFilter)
{
	Put(0, PT_INVIS, 3, 3);
	Put(1, PT_DUST, 3, 3);
	Put(2, PT_DUST, 4, 3);
	Put(3, PT_FILT, 4, 3);
	Put(4, PT_THDR, 5, 3);
	Put(5, PT_DUST, 5, 3);
	Put(6, PT_PHOT, 5, 3);
	Put(7, PT_DUST, 700, 3); // outside the grid: live, in no map
	sim->lastActiveParticle = 7;
	sim->RebuildParticleMaps();
	EXPECT_EQ(sim->particleMap[3][3], MapEntry(PT_DUST, 1));
	EXPECT_EQ(sim->particleMap[3][4], MapEntry(PT_DUST, 2));
	EXPECT_EQ(sim->particleMap[3][5], MapEntry(PT_DUST, 5));
	EXPECT_EQ(sim->photonMap[3][5], MapEntry(PT_PHOT, 6));
	EXPECT_EQ(sim->particleCountMap[3][3], 2);
	EXPECT_EQ(sim->particleCountMap[3][5], 1); // THDR is not counted
	EXPECT_EQ(sim->particleCount, 8);
	EXPECT_EQ(sim->lastActiveParticle, 7);
}

// A slot whose type names no element is live: it holds up the live range and the count, but it
// stands on no map and is no free slot.
TEST_F(MapRebuild, SlotsOfNoElementAreLiveButOnNoMap)
{
	for (const int type : {256, 300, 0x1FF, -1, INT_MIN, INT_MAX})
	{
		SCOPED_TRACE(type);
		Put(0, PT_DUST, 3, 3);
		Put(1, type, 3, 3);
		Put(2, type, 4, 4);
		for (int i = 3; i <= 5; ++i)
			sim->particles[i] = Particle{};
		sim->lastActiveParticle = 5;
		sim->RebuildParticleMaps();
		EXPECT_EQ(sim->particleMap[3][3], MapEntry(PT_DUST, 0));
		EXPECT_EQ(sim->particleCountMap[3][3], 1);
		EXPECT_EQ(sim->particleMap[4][4], 0);
		EXPECT_EQ(sim->photonMap[4][4], 0);
		EXPECT_EQ(sim->particleCountMap[4][4], 0);
		EXPECT_EQ(sim->particleCount, 3);
		EXPECT_EQ(sim->lastActiveParticle, 2);
		EXPECT_EQ(FreeListStart(4), (std::vector<int>{3, 4, 5, 6}));
	}
}

} // namespace
