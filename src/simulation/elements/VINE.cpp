/*
 * Registers a plant tip that creeps at random. Each update picks one cell of the surrounding 3 by
 * 3 block, and the tip then either hardens into plant or puts a new vine there and hardens behind
 * it, so a strand normally keeps one living tip.
 */
#include "simulation/elements/ElementClasses.h"

#include "common/MathUtil.h"
#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/Simulation.h"

Element_VINE::Element_VINE()
{
	Identifier = "DEFAULT_PT_VINE";
	Name = "VINE";
	Colour = 0x079A00;
	MenuVisible = 1;
	MenuSection = SC_SOLIDS;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = 0.0f;
	AirLoss = 0.95f;
	Loss = 0.0f;
	Collision = 0.0f;
	Gravity = 0.0f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 0;

	Flammable = 20;
	Explosive = 0;
	Meltable = 0;
	Hardness = 10;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 65;
	Description = "Vine, grows";

	State = ST_SOLID;
	Properties = TYPE_SOLID;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 573.0f;
	HighTemperatureTransition = PT_FIRE;

	Update = &Element_VINE::update;
	Graphics = &Element::DefaultGraphics;
}

int Element_VINE::update(Simulation* sim, int i, int x, int y, int, int, Particle* parts, int pmap[YRES][XRES])
{
	// The vine grows one pixel at a time; what it leaves behind turns into plant that may itself
	// grow vines on wood (tmp 1).
	Particle& self = parts[i];
	int rx = sim->rng() % 3 - 1;
	int ry = sim->rng() % 3 - 1;
	int nx = x + rx, ny = y + ry;
	if (nx >= 0 && nx < XRES && ny >= 1 && ny < YRES && (rx || ry))
	{
		// One time in 15 the tip hardens without growing, which ends the strand.
		if (sim->rng() % 15 < 1)
			sim->ChangeParticleType(i, x, y, PT_PLNT);
		else if (!pmap[ny][nx])
		{
			int grown = sim->CreateParticle(CREATE_WHERE_MOVABLE, nx, ny, PT_VINE);
			// When nothing could be created the tip stays a vine and may try again in a later
			// update.
			if (grown < 0)
				return 0;
			parts[grown].temp = self.temp;
			self.tmp = 1;
			sim->ChangeParticleType(i, x, y, PT_PLNT);
		}
	}
	// tmp2 keeps the highest temperature above 350 in whole degrees: 400.7 over a stored 380
	// leaves 400.
	if (self.temp > 350.0f && self.temp > float(self.tmp2))
		self.tmp2 = TruncateToInt(self.temp);
	return 0;
}
