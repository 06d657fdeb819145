#pragma once
// Running one element callback the way the frame does, for tests of a single behaviour: the
// update gets the neighbour counts of the particle's pixel, the graphics callback the values the
// renderer presets.

#include "../SimulationFixture.h"

#include "simulation/PixelModes.h"
#include "simulation/RendererBase.h"

class ElementStepping : public SimulationTest
{
protected:
	// Particle i's update with the counts of the per-particle step: of the eight particle-map
	// entries around its pixel, those that are empty and those not of its element (empty ones
	// included); photons are not seen.
	int Update(int i)
	{
		Particle& part = sim->particles[i];
		int x = PixelOf(part.x), y = PixelOf(part.y);
		int empty = 0, unlike = 0;
		for (int dx = -1; dx <= 1; ++dx)
			for (int dy = -1; dy <= 1; ++dy)
			{
				if (!dx && !dy)
					continue;
				int entry = sim->particleMap[y + dy][x + dx];
				empty += MapType(entry) == 0;
				unlike += MapType(entry) != part.type;
			}
		UpdateFunction update = sim->elements[part.type].Update;
		EXPECT_NE(update, nullptr) << "element " << part.type << " has no update";
		return update ? update(sim, i, x, y, empty, unlike, sim->particles, sim->particleMap) : 0;
	}

	// The outcome of a graphics callback on particle i, from the renderer's preset values.
	struct Look
	{
		int result;
		int pixelMode;
		int colourA, colourR, colourG, colourB;
		int glowA, glowR, glowG, glowB;
	};

	Look Draw(int i)
	{
		Particle& part = sim->particles[i];
		int colour = sim->elements[part.type].Colour;
		Look look = {0, int(PMODE_FLAT), 255, (colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF, 0, 0, 0, 0};
		GraphicsFunction graphics = sim->elements[part.type].Graphics;
		renderer.sim = sim;
		look.result = graphics(&renderer, &part, PixelOf(part.x), PixelOf(part.y), &look.pixelMode, &look.colourA,
			&look.colourR, &look.colourG, &look.colourB, &look.glowA, &look.glowR, &look.glowG, &look.glowB);
		return look;
	}

	RendererBase renderer;
};
