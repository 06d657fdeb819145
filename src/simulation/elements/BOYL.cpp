/*
 * Defines a gas that works on two scales: it nudges the coarse air pressure cells around it
 * according to its temperature, then reacts with single particles in the eight pixels next to it.
 * Pressure is handled first in each update, because the oxygen reaction can change the particle's
 * type.
 */
#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/Simulation.h"

Element_BOYL::Element_BOYL()
{
	Identifier = "DEFAULT_PT_BOYL";
	Name = "BOYL";
	Colour = 0x0A3200;
	MenuVisible = 1;
	MenuSection = SC_GAS;
	Enabled = 1;

	Advection = 1.0f;
	AirDrag = 0.01f;
	AirLoss = 0.99f;
	Loss = 0.3f;
	Collision = -0.1f;
	Gravity = 0.0f;
	Diffusion = 0.18f;
	HotAir = 0.0f;
	Falldown = 0;

	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 1;
	Weight = 1;

	Temperature = 297.15f;
	HeatConduct = 42;
	Description = "Boyle, variable pressure gas. Expands when heated.";

	State = ST_GAS;
	Properties = TYPE_GAS;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NO_TRANSITION;

	Update = &Element_BOYL::update;
	Graphics = &Element::DefaultGraphics;
}

// Boyle gas pushes the air pressure around it towards a level set by its temperature (only
// upwards in its own cell and the cells straight above and below), turns water into fog, and
// with oxygen becomes water.
int Element_BOYL::update(Simulation* sim, int i, int x, int y, int, int, Particle* parts, int pmap[YRES][XRES])
{
	// At the starting 297.15 K the level is about 2.97, so a cell at pressure 0 gains about 0.003
	// per particle and update.
	float level = parts[i].temp * 0.01f;
	int cx = x / CELL, cy = y / CELL;
	auto raise = [level](float& pressure)
	{
		// A cell above the level is left alone here, while approach pulls it down: at level 2.97 a
		// pressure of 10 loses about 0.007.
		if (level > pressure)
			pressure += (level - pressure) * 0.001f;
	};
	auto approach = [level](float& pressure) { pressure += (level - pressure) * 0.001f; };
	auto& air = sim->airPressure;
	raise(air[cy][cx]);
	// Neighbouring cells are checked against the grid edge before they are touched. Of the
	// diagonals, only below right and above left take part.
	if (y + CELL < YRES)
		raise(air[cy + 1][cx]);
	if (x + CELL < XRES)
	{
		approach(air[cy][cx + 1]);
		if (y + CELL < YRES)
			approach(air[cy + 1][cx + 1]);
	}
	if (y - CELL >= 0)
		raise(air[cy - 1][cx]);
	if (x - CELL >= 0)
	{
		approach(air[cy][cx - 1]);
		if (y - CELL >= 0)
			approach(air[cy - 1][cx - 1]);
	}

	for (int rx = -1; rx <= 1; rx++)
	{
		for (int ry = -1; ry <= 1; ry++)
		{
			int nx = x + rx, ny = y + ry;
			if ((!rx && !ry) || nx < 0 || nx >= XRES || ny < 1 || ny >= YRES)
				continue;
			int r = pmap[ny][nx];
			if (!r)
				continue;
			int rt = MapType(r);
			if (rt == PT_WATR)
			{
				if (sim->rng() % 30 == 0)
					sim->ChangeParticleType(MapIndex(r), nx, ny, PT_FOG);
			}
			else if (rt == PT_O2 && sim->rng() % 9 == 0)
			{
				sim->KillParticle(MapIndex(r));
				sim->ChangeParticleType(i, x, y, PT_WATR);
				// The type change can leave no particle behind; the update then ends at once and
				// adds no pressure.
				if (!parts[i].type)
					return 1;
				air[cy][cx] += 4.0f;
			}
		}
	}
	return 0;
}
