#pragma once
// One Simulation per test suite (it is tens of megabytes and costs a catalogue build), emptied
// and brought back to its default settings and element table before every test.

#include "simulation/ElementNumbers.h"
#include "simulation/Simulation.h"
#include "SimulationInvariants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

class SimulationTest : public ::testing::Test
{
protected:
	static void SetUpTestSuite()
	{
		shared = std::make_unique<Simulation>();
		std::copy(std::begin(shared->elements), std::end(shared->elements), defaultElements);
	}
	static void TearDownTestSuite() { shared.reset(); }

	void SetUp() override
	{
		sim = shared.get();
		bool elementsChanged = false;
		for (int t = 0; t < PT_NUM; ++t)
		{
			const Element& now = sim->elements[t];
			const Element& original = defaultElements[t];
			if (now.Enabled != original.Enabled || now.Weight != original.Weight ||
				now.Properties != original.Properties || now.Falldown != original.Falldown)
				elementsChanged = true;
		}
		std::copy(std::begin(defaultElements), std::end(defaultElements), sim->elements);
		if (elementsChanged)
			sim->InitCanMove();
		sim->edgeMode = 0;
		sim->gravityMode = 0;
		sim->legacyHeat = 0;
		sim->ambientHeat = 0;
		sim->waterEqualisation = 0;
		sim->paused = 0;
		sim->framesToStep = 0;
		sim->sandEffect = 0;
		sim->sandColour = 0;
		sim->lightningBudget = 0;
		sim->gravityWallChanged = false;
		sim->particleCount = 0;
		sim->Clear();
		sim->rng.Script({});
		sim->rng.Seed(1);
	}

	// A particle placed without a position test; fails the test when refused.
	int Place(int type, int x, int y)
	{
		int i = sim->CreateParticle(CREATE_ANYWHERE, x, y, type);
		EXPECT_GE(i, 0) << "could not place element " << type << " at (" << x << ", " << y << ")";
		return i;
	}

	// The particle of the particle map at (x, y), or null.
	Particle* At(int x, int y)
	{
		int entry = sim->particleMap[y][x];
		return entry ? &sim->particles[MapIndex(entry)] : nullptr;
	}

	int TypeAt(int x, int y)
	{
		Particle* part = At(x, y);
		return part ? part->type : 0;
	}

	int LiveCount()
	{
		int count = 0;
		for (int i = 0; i <= sim->lastActiveParticle; ++i)
			count += sim->particles[i].type != 0;
		return count;
	}

	Simulation* sim = nullptr;

private:
	static inline std::unique_ptr<Simulation> shared;
	static inline Element defaultElements[PT_NUM];
};
