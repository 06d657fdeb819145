/*
 * Turns thermite into very hot lava as soon as fire, plasma or lava lies within two cells. Because
 * the product is itself lava, it can light the next thermite, and so a pile burns through from one
 * touched grain. There is no fuse or counter: the neighbour scan is the whole trigger.
 */
#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/Simulation.h"

Element_THRM::Element_THRM()
{
	Identifier = "DEFAULT_PT_THRM";
	Name = "THRM";
	Colour = 0xA08090;
	MenuVisible = 1;
	MenuSection = SC_EXPLOSIVE;
	Enabled = 1;

	Advection = 0.4f;
	AirDrag = 0.04f;
	AirLoss = 0.94f;
	Loss = 0.95f;
	Collision = -0.1f;
	Gravity = 0.3f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 1;

	Flammable = 0;
	Explosive = 0;
	Meltable = 2;
	Hardness = 2;
	Weight = 90;

	Temperature = 295.15f;
	HeatConduct = 211;
	Description = "Thermite. Burns at extremely high temperature.";

	State = ST_SOLID;
	Properties = TYPE_PART;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 10000.0f;
	// No transition is set for heat, so ignition in update comes from contact and not from the
	// grain's own temperature.
	HighTemperatureTransition = NO_TRANSITION;

	Update = &Element_THRM::update;
	Graphics = &Element::DefaultGraphics;
}

int Element_THRM::update(Simulation* sim, int i, int x, int y, int, int, Particle* parts, int pmap[YRES][XRES])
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
			int t = MapType(r);
			// The scan does not stop at the first hit. With three hot neighbours the roll is made
			// three times, and the last one decides ctype.
			if (t != PT_FIRE && t != PT_PLSM && t != PT_LAVA)
				continue;
			// Thermite burns into lava that stays hot for a while; now and then it leaves
			// molten metal with a blast instead.
			if (sim->rng() % 500 != 0)
			{
				sim->ChangeParticleType(i, x, y, PT_LAVA);
				parts[i].life = 400;
				parts[i].ctype = PT_THRM;
				parts[i].temp = 3500.0f;
				parts[i].tmp = 20;
			}
			else
			{
				// One roll in 500 lands here. Life and tmp are not set on this path, unlike the
				// ordinary burn.
				sim->ChangeParticleType(i, x, y, PT_LAVA);
				parts[i].ctype = PT_BMTL;
				parts[i].temp = 3500.0f;
				sim->airPressure[y / CELL][x / CELL] += 50.0f;
			}
		}
	}
	return 0;
}
