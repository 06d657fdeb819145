/*
 * Defines a conducting metal powder whose update looks for broken electronics in the eight pixels
 * around it and, when hot enough, turns one of the pair into thermite. The metal itself melts to
 * lava above 1273 K, which bounds the reaction from above.
 */
#include "simulation/elements/ElementClasses.h"

#include "common/MathUtil.h"
#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/Simulation.h"

#include <algorithm>

Element_BRMT::Element_BRMT()
{
	Identifier = "DEFAULT_PT_BRMT";
	Name = "BRMT";
	Colour = 0x705060;
	MenuVisible = 1;
	MenuSection = SC_POWDERS;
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
	Description = "Broken metal.";

	State = ST_SOLID;
	Properties = TYPE_PART | PROP_CONDUCTS | PROP_HOT_GLOW | PROP_LIFE_DEC;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 1273.0f;
	HighTemperatureTransition = PT_LAVA;

	Update = &Element_BRMT::update;
	Graphics = &Element::DefaultGraphics;
}

int Element_BRMT::update(Simulation* sim, int i, int x, int y, int, int, Particle* parts, int pmap[YRES][XRES])
{
	// Hot broken metal beside broken electronics makes thermite, the more readily the hotter
	// it is: 1 in 1000 per frame just above 523.15 K, 1 in 2 from 1022.15 K on.
	Particle& self = parts[i];
	// Written as a negated comparison, so a temperature that is not a number also leaves here.
	if (!(self.temp > 523.15f))
		return 0;
	for (int dx = -1; dx <= 1; dx++)
	{
		for (int dy = -1; dy <= 1; dy++)
		{
			int nx = x + dx, ny = y + dy;
			if ((!dx && !dy) || nx < 0 || nx >= XRES || ny < 1 || ny >= YRES)
				continue;
			int entry = pmap[ny][nx];
			if (!entry || MapType(entry) != PT_BREC)
				continue;
			// At 773.15 K this gives 1000 - 500 = 500, so 1 in 500 for each such neighbour. The
			// floor of 2 keeps the divisor of the roll from reaching zero or below at higher heat.
			int odds = std::max(2, TruncateToInt(1000.0f - (self.temp - 523.15f) * 2.0f));
			if (sim->rng() % odds >= 1)
				continue;
			// An even chance decides which of the two becomes thermite; the return that follows
			// limits this to one per update.
			if (sim->rng() % 2)
				sim->CreateParticle(MapIndex(entry), nx, ny, PT_THRM);
			else
				sim->CreateParticle(i, x, y, PT_THRM);
			return 1;
		}
	}
	return 0;
}
