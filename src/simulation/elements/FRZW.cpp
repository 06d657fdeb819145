/*
 * A cold liquid that converts neighbouring water to its own kind and turns to ice either by chance
 * or through its temperature limit. Its life field acts as a brake on the chance: the higher it
 * is, up to 100, the rarer the freezing.
 */
#include "simulation/elements/ElementClasses.h"

#include "common/MathUtil.h"
#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/Simulation.h"

#include <cstdint>

Element_FRZW::Element_FRZW()
{
	Identifier = "DEFAULT_PT_FRZW";
	Name = "FRZW";
	Colour = 0x1020C0;
	MenuVisible = 1;
	MenuSection = 16; // past the last section: listed in no menu
	Enabled = 1;

	Advection = 0.6f;
	AirDrag = 0.01f;
	AirLoss = 0.98f;
	Loss = 0.95f;
	Collision = 0.0f;
	Gravity = 0.1f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 2;

	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 20;
	Weight = 30;

	Temperature = 120.0f;
	HeatConduct = 29;
	Description = "Freeze water. Hybrid liquid formed when Freeze powder melts.";

	State = ST_LIQUID;
	Properties = TYPE_PART;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 53.0f;
	HighTemperatureTransition = PT_ICEI;

	Update = &Element_FRZW::update;
	Graphics = &Element::DefaultGraphics;
}

// Freeze water spreads through water and now and then freezes into ice 200 K colder, which
// remembers where it came from and keeps cooling.
int Element_FRZW::update(Simulation* sim, int i, int x, int y, int, int, Particle* parts, int pmap[YRES][XRES])
{
	Particle& self = parts[i];
	for (int rx = -1; rx <= 1; rx++)
	{
		for (int ry = -1; ry <= 1; ry++)
		{
			int nx = x + rx, ny = y + ry;
			if ((!rx && !ry) || nx < 0 || nx >= XRES || ny < 1 || ny >= YRES)
				continue;
			int r = pmap[ny][nx];
			// About 7% for each water neighbour in each update.
			if (r && MapType(r) == PT_WATR && sim->rng() % 70 < 5)
				sim->ChangeParticleType(MapIndex(r), nx, ny, PT_FRZW);
		}
	}
	// At life 0 the first test passes 13 times in 2500 and the second adds 100 in 50000. At life
	// 100 the sum can't fall below 100, so neither passes. The 64-bit sum keeps a huge life from
	// overflowing.
	if ((self.life == 0 && sim->rng() % 2500 < 13) || sim->rng() % 50000 + int64_t(self.life) < 100)
	{
		sim->ChangeParticleType(i, x, y, PT_ICEI);
		// The type change may not have taken place, so the ice fields are written only once the
		// type shows it.
		if (self.type == PT_ICEI)
		{
			self.ctype = PT_FRZW;
			self.temp = ClampFloat(self.temp - 200.0f, MIN_TEMP, MAX_TEMP);
		}
	}
	return 0;
}
