/*
 * Defines a powder that rises instead of falling and reacts with cold flame. The update searches
 * two cells in each direction for PT_HFLM; a successful roll converts the particle in place, so it
 * keeps its slot and the function still returns 0.
 */
#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/Simulation.h"

Element_ANAR::Element_ANAR()
{
	Identifier = "DEFAULT_PT_ANAR";
	Name = "ANAR";
	Colour = 0xFFFFEE;
	MenuVisible = 1;
	MenuSection = SC_POWDERS;
	Enabled = 1;

	// Advection, AirDrag and Gravity are all negative, which reverses the response to air as well
	// as to weight.
	Advection = -0.7f;
	AirDrag = -0.02f;
	AirLoss = 0.96f;
	Loss = 0.8f;
	Collision = 0.1f;
	Gravity = -0.1f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 1;

	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 30;
	Weight = 85;

	Temperature = 295.15f;
	HeatConduct = 70;
	Description = "Very light dust. Behaves opposite gravity";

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

	Update = &Element_ANAR::update;
	Graphics = &Element::DefaultGraphics;
}

int Element_ANAR::update(Simulation* sim, int i, int x, int y, int, int, Particle* parts, int pmap[YRES][XRES])
{
	// Cold flame turns anti-air into more cold flame, at absolute zero, and draws the air in.
	Particle& self = parts[i];
	for (int dx = -2; dx <= 2; dx++)
	{
		for (int dy = -2; dy <= 2; dy++)
		{
			int nx = x + dx, ny = y + dy;
			if ((!dx && !dy) || nx < 0 || nx >= XRES || ny < 1 || ny >= YRES)
				continue;
			int entry = pmap[ny][nx];
			// Each flame in range rolls separately at 1 in 22, so three of them give about 13
			// percent per update. The scan goes on after a hit; a second hit draws a new life from
			// 50 to 199 and lowers the pressure again.
			if (!entry || MapType(entry) != PT_HFLM || sim->rng() % 22 >= 1)
				continue;
			sim->ChangeParticleType(i, x, y, PT_HFLM);
			self.temp = 0.0f;
			self.life = sim->rng() % 150 + 50;
			parts[MapIndex(entry)].temp = 0.0f;
			sim->airPressure[y / CELL][x / CELL] -= 0.5f;
		}
	}
	return 0;
}
