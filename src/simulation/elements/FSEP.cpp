/*
 * A powder fuse driven by its life field: above 40 it waits, from 39 down it burns, and at zero it
 * turns into plasma. A spark nearby or enough heat moves it from waiting to burning, and the
 * plasma it throws off carries the fire on.
 */
#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/Simulation.h"

Element_FSEP::Element_FSEP()
{
	Identifier = "DEFAULT_PT_FSEP";
	Name = "FSEP";
	Colour = 0x63AD5F;
	MenuVisible = 1;
	MenuSection = SC_POWDERS;
	Enabled = 1;

	Advection = 0.7f;
	AirDrag = 0.02f;
	AirLoss = 0.96f;
	Loss = 0.8f;
	Collision = 0.0f;
	Gravity = 0.1f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 1;

	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 30;
	Weight = 70;

	Temperature = 295.15f;
	HeatConduct = 70;
	Description = "Fuse Powder. See FUSE.";

	State = ST_SOLID;
	Properties = TYPE_PART;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NO_TRANSITION;

	Update = &Element_FSEP::update;
	Graphics = &Element::DefaultGraphics;
}

int Element_FSEP::update(Simulation* sim, int i, int x, int y, int, int, Particle* parts, int pmap[YRES][XRES])
{
	Particle& self = parts[i];
	if (self.life <= 0)
	{
		int k = sim->CreateParticle(i, x, y, PT_PLSM);
		if (k >= 0)
			parts[k].life = 50;
		return 1;
	}
	if (self.life < 40)
	{
		// PROP_LIFE_DEC is not set, so this is the countdown: 39 updates from ignition to zero,
		// with about four tries at plasma on average.
		self.life--;
		if (sim->rng() % 10 == 0)
		{
			int px = x + sim->rng() % 3 - 1;
			int py = y + sim->rng() % 3 - 1;
			int k = sim->CreateParticle(CREATE_WHERE_MOVABLE, px, py, PT_PLSM);
			if (k >= 0)
				parts[k].life = 50;
		}
		return 0;
	}
	for (int rx = -2; rx <= 2; ++rx)
	{
		for (int ry = -2; ry <= 2; ++ry)
		{
			int nx = x + rx, ny = y + ry;
			if ((!rx && !ry) || nx < 0 || nx >= XRES || ny < 1 || ny >= YRES)
				continue;
			int r = pmap[ny][nx];
			if (!r)
				continue;
			// The dice are thrown per occupied cell, so a hot grain with nothing within two cells
			// never lights, while one with all 24 cells filled lights in about 81% of updates.
			if ((MapType(r) == PT_SPRK || self.temp >= 673.15) && sim->rng() % 15 == 0)
			{
				if (self.life > 40)
					self.life = 39;
			}
		}
	}
	return 0;
}
