/*
 * Multiplies the velocity of movable particles directly beside an accelerator. The update passes a
 * factor to changeNeighbourSpeeds, which also records in tmp whether it found anything to act on;
 * graphics later reads that mark to decide on the glow.
 */
#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/PixelModes.h"
#include "simulation/Simulation.h"

Element_ACEL::Element_ACEL()
{
	Identifier = "DEFAULT_PT_ACEL";
	Name = "ACEL";
	Colour = 0x0099CC;
	MenuVisible = 1;
	MenuSection = SC_FORCE;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = 0.0f;
	AirLoss = 0.9f;
	Loss = 0.0f;
	Collision = 0.0f;
	Gravity = 0.0f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 0;

	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 1;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 251;
	Description = "Accelerator";

	State = ST_NONE;
	Properties = TYPE_SOLID;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NO_TRANSITION;

	Update = &Element_ACEL::update;
	Graphics = &Element_ACEL::graphics;
}

int Element_ACEL::update(Simulation* sim, int i, int x, int y, int, int, Particle*, int[YRES][XRES])
{
	return changeNeighbourSpeeds(sim, i, x, y, 1.1f);
}

// A factor above 1 speeds neighbours up and one below 1 slows them. Two accelerators touching the
// same particle compound: at 1.1 each, a speed of 2 becomes 2.42.
int Element_ACEL::changeNeighbourSpeeds(Simulation* sim, int i, int x, int y, float factor)
{
	Particle* parts = sim->particles;
	// Cleared before the scan, or a single contact would leave the glow on for good.
	parts[i].tmp = 0;
	const int straightX[4] = {x - 1, x + 1, x, x};
	const int straightY[4] = {y, y, y - 1, y + 1};
	for (int k = 0; k < 4; k++)
	{
		int nx = straightX[k], ny = straightY[k];
		if (nx < 0 || nx >= XRES || ny < 1 || ny >= YRES)
			continue;
		// The photon map is consulted only where the particle map is empty, so a photon sharing a
		// cell with a particle is not reached.
		int entry = sim->particleMap[ny][nx];
		if (!entry)
			entry = sim->photonMap[ny][nx];
		if (!entry)
			continue;
		// Only what moves on its own is sped up or slowed down.
		if (!(sim->elements[MapType(entry)].Properties & (TYPE_PART | TYPE_LIQUID | TYPE_GAS | TYPE_ENERGY)))
			continue;
		Particle& other = parts[MapIndex(entry)];
		other.vx *= factor;
		other.vy *= factor;
		parts[i].tmp = 1;
	}
	return 0;
}

int Element_ACEL::graphics(RendererBase*, Particle* p, int, int, int* pixelMode, int*, int*, int*, int*, int*, int*,
	int*, int*)
{
	// Glows in the frames in which it acted on something (DCEL's too).
	if (p->tmp)
		*pixelMode |= PMODE_GLOW;
	return 0;
}
