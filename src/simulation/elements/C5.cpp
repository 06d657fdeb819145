/*
 * Defines a solid explosive that is set off by cold. Its update searches two pixels around for a
 * trigger, then becomes a cold flame, chills the trigger to 0 and adds pressure. The flame it
 * turns into is itself a trigger, so the blast can travel through a block of C5.
 */
#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/Simulation.h"

Element_C5::Element_C5()
{
	Identifier = "DEFAULT_PT_C5";
	Name = "C-5";
	Colour = 0x2050E0;
	MenuVisible = 1;
	MenuSection = SC_EXPLOSIVE;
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
	HeatConduct = 88;
	Description = "Cold explosive";

	State = ST_SOLID;
	Properties = TYPE_SOLID | PROP_NEUTPENETRATE;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NO_TRANSITION;

	Update = &Element_C5::update;
	Graphics = &Element::DefaultGraphics;
}

int Element_C5::update(Simulation* sim, int i, int x, int y, int, int, Particle* parts, int pmap[YRES][XRES])
{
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
			int rt = MapType(r);
			// The test below leaves out C5 itself, so a block at 50 K does not set itself off. A
			// neighbour whose HeatConduct is 0 does not count either, and PT_HSWC counts only with
			// a life of 10.
			Particle& other = parts[MapIndex(r)];
			// Cold that conducts (or a cold flame) sets it off.
			bool triggers = rt == PT_HFLM || (rt != PT_C5 && other.temp < 100.0f && sim->elements[rt].HeatConduct &&
				(rt != PT_HSWC || other.life == 10));
			if (!triggers || sim->rng() % 6 != 0)
				continue;
			sim->ChangeParticleType(i, x, y, PT_HFLM);
			parts[i].temp = 0.0f;
			other.temp = 0.0f;
			// The flame gets a life of 50 to 199, written after the type change.
			parts[i].life = sim->rng() % 150 + 50;
			sim->airPressure[y / CELL][x / CELL] += 1.5f;
		}
	}
	return 0;
}
