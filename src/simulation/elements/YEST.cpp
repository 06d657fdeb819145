/*
 * Defines a flammable powder that turns to PT_DYST above 373 degrees and whose update scans the
 * cells up to two away and then may grow. Each PT_DYST neighbour found gives a separate chance of
 * turning this particle to PT_DYST while heat is simulated. After the scan, a temperature strictly
 * between 303 and 317 makes it try to create one more PT_YEST around itself.
 */
#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/Simulation.h"

Element_YEST::Element_YEST()
{
	Identifier = "DEFAULT_PT_YEST";
	Name = "YEST";
	Colour = 0xEEE0C0;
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

	Flammable = 15;
	Explosive = 0;
	Meltable = 0;
	Hardness = 30;
	Weight = 80;

	Temperature = 295.15f;
	HeatConduct = 70;
	Description = "Yeast, grows when warm (~37C).";

	State = ST_SOLID;
	Properties = TYPE_PART;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 373.0f;
	HighTemperatureTransition = PT_DYST;

	Update = &Element_YEST::update;
	Graphics = &Element::DefaultGraphics;
}

int Element_YEST::update(Simulation* sim, int i, int x, int y, int, int, Particle* parts, int pmap[YRES][XRES])
{
	// Dead yeast spreads death, but only where heat is simulated.
	for (int dx = -2; dx <= 2; dx++)
	{
		for (int dy = -2; dy <= 2; dy++)
		{
			int nx = x + dx, ny = y + dy;
			if ((!dx && !dy) || nx < 0 || nx >= XRES || ny < 1 || ny >= YRES)
				continue;
			int entry = pmap[ny][nx];
			if (!entry || MapType(entry) != PT_DYST)
				continue;
			// The number is drawn before legacyHeat is tested, so the random sequence advances
			// equally with heat simulation on or off.
			if (sim->rng() % 30 < 1 && !sim->legacyHeat)
				sim->ChangeParticleType(i, x, y, PT_DYST);
		}
	}

	// Yeast multiplies at around body temperature. The first number drawn is the row offset.
	if (parts[i].temp > 303.0f && parts[i].temp < 317.0f)
	{
		// Separate statements fix the order of the two draws, which C++ leaves open between
		// function arguments.
		int rowOffset = sim->rng() % 3;
		int columnOffset = sim->rng() % 3;
		sim->CreateParticle(CREATE_WHERE_MOVABLE, x + columnOffset - 1, y + rowOffset - 1, PT_YEST);
	}
	return 0;
}
