// Undo snapshots: what they bring back, and that the world's bookkeeping is whole again
// right after a restore, before any frame runs.

#include "simulation/Snapshot.h"
#include "SimulationFixture.h"
#include "simulation/AirField.h"

namespace
{

class Snapshots : public SimulationTest
{
};

TEST_F(Snapshots, RestoreBringsBackTheMomentOfTheSnapshot)
{
	int dust = Place(PT_DUST, 10, 10);
	sim->wallMap[5][5] = WL_WALL;
	sim->airPressure[3][3] = 2.5f;
	sim->gravityMass[4][4] = 1.25f;
	sim->portalStore[7][2][1].type = PT_WATR;
	sim->wireless[9][0] = 1;
	sim->player.command = 4;
	std::unique_ptr<Snapshot> snapshot = sim->CreateSnapshot();
	EXPECT_EQ(snapshot->stickmen.size(), std::size_t(FIGHTER_SLOTS + 2));
	EXPECT_EQ(snapshot->stickmen.back().command, 4);

	int painted = Place(PT_STNE, 20, 20);
	sim->wallMap[6][6] = WL_FAN;
	sim->airPressure[3][3] = -1.0f;
	sim->gravityMass[4][4] = 0.0f;
	sim->portalStore[7][2][1].type = 0;
	sim->wireless[9][0] = 0;
	sim->player.command = 0;
	sim->KillParticle(dust);

	for (int round = 0; round < 2; round++) // a snapshot may be restored again and again
	{
		sim->Restore(*snapshot);
		EXPECT_EQ(TypeAt(10, 10), PT_DUST);
		EXPECT_EQ(sim->particles[painted].type, 0);
		EXPECT_EQ(sim->wallMap[5][5], WL_WALL);
		EXPECT_EQ(sim->wallMap[6][6], 0);
		EXPECT_EQ(sim->airPressure[3][3], 2.5f);
		EXPECT_EQ(sim->gravityMass[4][4], 1.25f);
		EXPECT_EQ(sim->portalStore[7][2][1].type, PT_WATR);
		EXPECT_EQ(sim->wireless[9][0], 1);
		EXPECT_EQ(sim->player.command, 4);
		EXPECT_TRUE(CheckSimulationInvariants(*sim));
		sim->KillParticle(dust);
	}
}

TEST_F(Snapshots, RestoreRebuildsTheFreeListMapsCountsAndFighters)
{
	for (int n = 0; n < 3; n++)
		Place(PT_DUST, 10 + n, 10);
	std::unique_ptr<Snapshot> snapshot = sim->CreateSnapshot();

	for (int i = 0; i < 3; i++)
		sim->KillParticle(i);
	int fighter = Place(PT_FIGH, 50, 50);
	ASSERT_GE(fighter, 0);
	ASSERT_EQ(sim->fighterCount, 1);

	sim->Restore(*snapshot);
	EXPECT_EQ(sim->fighterCount, 0);
	EXPECT_EQ(sim->elementCount[PT_DUST], 3);
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
	// The next particle takes a free slot, never one of the restored ones.
	int next = Place(PT_WATR, 30, 30);
	EXPECT_GE(next, 3);
	EXPECT_EQ(TypeAt(10, 10), PT_DUST);
	EXPECT_TRUE(CheckSimulationInvariants(*sim));

	// And the other way round: a snapshot with a fighter brings its count back.
	int again = Place(PT_FIGH, 60, 60);
	ASSERT_GE(again, 0);
	std::unique_ptr<Snapshot> withFighter = sim->CreateSnapshot();
	sim->KillParticle(again);
	ASSERT_EQ(sim->fighterCount, 0);
	sim->Restore(*withFighter);
	EXPECT_EQ(sim->fighterCount, 1);
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
}

TEST_F(Snapshots, ASnapshotOfTheWrongShapeIsIgnored)
{
	Place(PT_DUST, 10, 10);
	Snapshot empty;
	sim->Restore(empty);
	EXPECT_EQ(TypeAt(10, 10), PT_DUST);
}

} // namespace
