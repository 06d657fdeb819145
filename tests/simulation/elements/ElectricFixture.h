#pragma once
// What the spark and component tests share: placing a spark of a given material and life, and
// running one particle's update the way the per-particle step calls it.

#include "../SimulationFixture.h"

class ElectricTest : public SimulationTest
{
protected:
	void SetUp() override
	{
		SimulationTest::SetUp();
		// Clearing the world leaves these frame flags alone.
		sim->wirelessRefresh = 0;
		sim->ppipChanged = 0;
	}

	// A spark of `material` at (x, y) whose `life` frames of charge are left.
	int PlaceSpark(int material, int x, int y, int life)
	{
		int i = Place(material, x, y);
		if (i < 0)
			return i;
		sim->particles[i].ctype = material;
		sim->ChangeParticleType(i, x, y, PT_SPRK);
		sim->particles[i].life = life;
		return i;
	}

	// Calls particle i's update with its pixel and the neighbour counts of the per-particle step.
	int Update(int i)
	{
		const Particle& part = sim->particles[i];
		int x = PixelOf(part.x), y = PixelOf(part.y);
		int empty = 0, unlike = 0;
		for (int dx = -1; dx <= 1; ++dx)
		{
			for (int dy = -1; dy <= 1; ++dy)
			{
				if (!dx && !dy)
					continue;
				int type = MapType(sim->particleMap[y + dy][x + dx]);
				empty += type == 0;
				unlike += type != part.type;
			}
		}
		UpdateFunction update = sim->elements[part.type].Update;
		EXPECT_NE(update, nullptr) << "element " << part.type << " has no update";
		return update ? update(sim, i, x, y, empty, unlike, sim->particles, sim->particleMap) : 0;
	}

	// Map bookkeeping must hold after every scenario; counts are left to the frame's recount.
	::testing::AssertionResult MapsConsistent()
	{
		return CheckSimulationInvariants(*sim, InvariantOptions{.counts = false});
	}
};
