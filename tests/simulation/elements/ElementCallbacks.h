#pragma once
// Calling one element callback the way the frame and the renderer do, for tests of single
// behaviours: the update gets the particle's pixel and its neighbour counts, the graphics
// callback the renderer's preset outputs.

#include "simulation/PixelModes.h"
#include "simulation/RendererBase.h"
#include "simulation/Simulation.h"

// The update of particle i's element, with the neighbour counts of the per-particle step.
inline int CallUpdate(Simulation* sim, int i)
{
	Particle& part = sim->particles[i];
	int x = PixelOf(part.x), y = PixelOf(part.y);
	int emptyNeighbours = 0, unlikeNeighbours = 0;
	for (int dx = -1; dx <= 1; ++dx)
	{
		for (int dy = -1; dy <= 1; ++dy)
		{
			int nx = x + dx, ny = y + dy;
			if ((!dx && !dy) || nx < 0 || nx >= XRES || ny < 0 || ny >= YRES)
				continue;
			int entry = sim->particleMap[ny][nx];
			emptyNeighbours += MapType(entry) == 0;
			unlikeNeighbours += MapType(entry) != part.type;
		}
	}
	UpdateFunction update = sim->elements[part.type].Update;
	return update ? update(sim, i, x, y, emptyNeighbours, unlikeNeighbours, sim->particles, sim->particleMap) : 0;
}

// The nine outputs of a graphics callback and its result.
struct GraphicsOutcome
{
	int result;
	int pixelMode;
	int colourA, colourR, colourG, colourB;
	int glowA, glowR, glowG, glowB;
};

// The particle's graphics callback, with the outputs preset as the renderer presets them:
// flat pixel, opaque element colour, no fire colour.
inline GraphicsOutcome CallGraphics(RendererBase& renderer, Particle& part, int presetMode = PMODE_FLAT)
{
	const Element& element = renderer.sim->elements[part.type];
	GraphicsOutcome out{};
	out.pixelMode = presetMode;
	out.colourA = 255;
	out.colourR = (element.Colour >> 16) & 0xFF;
	out.colourG = (element.Colour >> 8) & 0xFF;
	out.colourB = element.Colour & 0xFF;
	out.result = element.Graphics(&renderer, &part, PixelOf(part.x), PixelOf(part.y), &out.pixelMode, &out.colourA,
		&out.colourR, &out.colourG, &out.colourB, &out.glowA, &out.glowR, &out.glowG, &out.glowB);
	return out;
}
