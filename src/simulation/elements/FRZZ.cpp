/*
 * A cold powder that reacts with touching water, turning it into FRZW and vanishing in the same
 * update. Left alone, it changes only through its pressure and temperature limits.
 */
#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/Simulation.h"

Element_FRZZ::Element_FRZZ()
{
	Identifier = "DEFAULT_PT_FRZZ";
	Name = "FRZZ";
	Colour = 0xC0E0FF;
	MenuVisible = 1;
	MenuSection = SC_POWDERS;
	Enabled = 1;

	Advection = 0.7f;
	AirDrag = 0.01f;
	AirLoss = 0.96f;
	Loss = 0.9f;
	Collision = -0.1f;
	Gravity = 0.05f;
	Diffusion = 0.01f;
	HotAir = -0.00005f;
	Falldown = 1;

	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 20;
	Weight = 50;

	Temperature = 253.15f;
	HeatConduct = 46;
	Description = "Freeze powder. When melted, forms ice that always cools. Spreads with regular water.";

	State = ST_SOLID;
	Properties = TYPE_PART;

	// The starting 253.15 K lies between the two temperature limits, so fresh powder is stable: it
	// becomes water above 273.15 K, ice below 50 K and snow above a pressure of 1.8.
	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 1.8f;
	HighPressureTransition = PT_SNOW;
	LowTemperature = 50.0f;
	LowTemperatureTransition = PT_ICEI;
	HighTemperature = 273.15f;
	HighTemperatureTransition = PT_WATR;

	Update = &Element_FRZZ::update;
	Graphics = &Element::DefaultGraphics;
}

// Freeze powder turns water into freeze water and is used up by it. The freeze water starts
// with life 100, which keeps it from freezing by chance.
int Element_FRZZ::update(Simulation* sim, int i, int x, int y, int, int, Particle* parts, int pmap[YRES][XRES])
{
	bool usedUp = false;
	for (int rx = -1; rx <= 1; rx++)
	{
		for (int ry = -1; ry <= 1; ry++)
		{
			int nx = x + rx, ny = y + ry;
			if ((!rx && !ry) || nx < 0 || nx >= XRES || ny < 1 || ny >= YRES)
				continue;
			int r = pmap[ny][nx];
			if (!r || MapType(r) != PT_WATR || sim->rng() % 100 >= 5)
				continue;
			int n = MapIndex(r);
			sim->ChangeParticleType(n, nx, ny, PT_FRZW);
			if (parts[n].type == PT_FRZW)
				parts[n].life = 100;
			// The scan goes on after a hit, so one grain can convert several water neighbours,
			// each with a 5% chance.
			usedUp = true;
		}
	}
	if (usedUp)
	{
		// Killed only after the scan, so the particle still exists while its neighbours are
		// handled.
		sim->KillParticle(i);
		return 1;
	}
	return 0;
}
