/*
 * A bomb that works by writing mass into the gravity grid. It lies idle at life 0 until something
 * suitable is within two cells, then life becomes a timer that selects first attraction and then
 * repulsion. The drawing reads the same timer to tell armed from idle.
 */
#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/PixelModes.h"
#include "simulation/Simulation.h"

Element_GBMB::Element_GBMB()
{
	Identifier = "DEFAULT_PT_GBMB";
	Name = "GBMB";
	Colour = 0x1144BB;
	MenuVisible = 1;
	MenuSection = SC_EXPLOSIVE;
	Enabled = 1;

	Advection = 0.6f;
	AirDrag = 0.01f;
	AirLoss = 0.98f;
	Loss = 0.95f;
	Collision = 0.0f;
	Gravity = 0.1f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 1;

	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 20;
	Weight = 30;

	Temperature = 293.15f;
	HeatConduct = 29;
	Description = "Sticks to first object it touches then produces strong gravity push.";

	State = ST_NONE;
	// The second life flag removes the particle when the countdown reaches zero; without it the
	// bomb would be idle again and could re-arm.
	Properties = TYPE_PART | PROP_LIFE_DEC | PROP_LIFE_KILL_DEC;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NO_TRANSITION;

	Update = &Element_GBMB::update;
	Graphics = &Element_GBMB::graphics;
}

int Element_GBMB::update(Simulation* sim, int i, int x, int y, int, int, Particle* parts, int pmap[YRES][XRES])
{
	Particle& self = parts[i];
	if (self.life <= 0)
	{
		for (int rx = -2; rx <= 2; ++rx)
		{
			for (int ry = -2; ry <= 2; ++ry)
			{
				int nx = x + rx, ny = y + ry;
				if (nx < 0 || nx >= XRES || ny < 1 || ny >= YRES)
					continue;
				int r = pmap[ny][nx];
				if (!r)
					continue;
				int t = MapType(r);
				// The scan includes the bomb's own cell, but GBMB is on the exempt list, so it
				// can't set itself off.
				if (t != PT_BOMB && t != PT_GBMB && t != PT_CLNE && t != PT_PCLN && t != PT_DMND)
					self.life = 60;
			}
		}
	}
	// Forty frames of pull, one at rest, then a hard push outward until it is gone.
	float& mass = sim->gravityMass[y / CELL][x / CELL];
	// A bomb armed just above pulls in the same update, at life 60. Mass is assigned, not added,
	// so bombs sharing a grid cell don't add up.
	if (self.life > 20)
		mass = 20.0f;
	else if (self.life >= 1 && self.life <= 19)
		mass = -80.0f;
	return 0;
}

int Element_GBMB::graphics(RendererBase*, Particle* p, int, int, int* pixelMode, int*, int*, int*, int*, int*, int*,
	int*, int*)
{
	*pixelMode |= p->life > 0 ? PMODE_SPARK : PMODE_FLARE;
	return 0;
}
