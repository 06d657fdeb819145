#pragma once
// One Simulation per test suite (it is tens of megabytes and costs a catalogue build), emptied
// and brought back to its default settings and element table before every test.

#include "simulation/ElementNumbers.h"
#include "simulation/PixelModes.h"
#include "simulation/RendererBase.h"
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

	// Calls the update callback of particle i the way the per-particle step does, with the
	// neighbour counts it would pass; returns the callback's result.
	int RunUpdate(int i)
	{
		const Particle& part = sim->particles[i];
		int x = PixelOf(part.x), y = PixelOf(part.y);
		int emptyNeighbours = 0, unlikeNeighbours = 0;
		for (int dx = -1; dx <= 1; dx++)
		{
			for (int dy = -1; dy <= 1; dy++)
			{
				if (!dx && !dy)
					continue;
				int entry = sim->particleMap[y + dy][x + dx];
				emptyNeighbours += !MapType(entry);
				unlikeNeighbours += MapType(entry) != part.type;
			}
		}
		UpdateFunction update = sim->elements[part.type].Update;
		EXPECT_NE(update, nullptr) << "element " << part.type << " has no update";
		return update ? update(sim, i, x, y, emptyNeighbours, unlikeNeighbours, sim->particles, sim->particleMap) : 0;
	}

	// The outputs of an element's graphics callback, started from the values the renderer
	// prepares: flat pixel, the element's colour at full alpha, no fire colour.
	struct Look
	{
		int pixelMode, colourA, colourR, colourG, colourB, glowA, glowR, glowG, glowB;
		int cacheable;
	};
	Look RunGraphics(RendererBase& renderer, int i)
	{
		Particle& part = sim->particles[i];
		int colour = sim->elements[part.type].Colour;
		Look look{int(PMODE_FLAT), 255, (colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF, 0, 0, 0, 0, 0};
		renderer.sim = sim;
		look.cacheable = sim->elements[part.type].Graphics(&renderer, &part, PixelOf(part.x), PixelOf(part.y),
			&look.pixelMode, &look.colourA, &look.colourR, &look.colourG, &look.colourB, &look.glowA, &look.glowR,
			&look.glowG, &look.glowB);
		return look;
	}

	Simulation* sim = nullptr;

private:
	static inline std::unique_ptr<Simulation> shared;
	static inline Element defaultElements[PT_NUM];
};
