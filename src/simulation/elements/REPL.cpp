// REPL: pushes particles within ten pixels away when warmer than 273.15 K and pulls them in when
// colder, by a tenth of a pixel per frame per kelvin of difference.

#include "simulation/elements/ElementClasses.h"

#include "common/MathUtil.h"
#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/Simulation.h"

Element_REPL::Element_REPL()
{
	Identifier = "DEFAULT_PT_REPL";
	Name = "RPEL";
	Colour = 0x99CC00;
	MenuVisible = 1;
	MenuSection = SC_FORCE;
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

	Temperature = 293.15f;
	// With no heat conduction the neighbours do not shift the temperature, which here is the
	// strength setting.
	HeatConduct = 0;
	Description = "Repel or attract particles based on temp value.";

	State = ST_NONE;
	Properties = TYPE_SOLID;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NO_TRANSITION;

	Update = &Element_REPL::update;
	Graphics = &Element::DefaultGraphics;
}

// Samples 11 random spots per frame instead of scanning the whole square, so a given particle is
// hit in some frames and missed in others, and can be hit twice in one.
int Element_REPL::update(Simulation* sim, int i, int x, int y, int, int, Particle* parts, int pmap[YRES][XRES])
{
	const Particle& repeller = parts[i];
	for (int attempt = 0; attempt < 11; ++attempt)
	{
		// Gives -10 to 9, so the reach is one pixel shorter to the right and downwards.
		int rx = sim->rng() % 20 - 10;
		int ry = sim->rng() % 20 - 10;
		int nx = x + rx, ny = y + ry;
		if ((!rx && !ry) || nx < 0 || nx >= XRES || ny < 1 || ny >= YRES)
			continue;
		int entry = pmap[ny][nx];
		// Photon map entries count only where the ordinary map is empty, so of two particles on
		// one spot the ordinary one is moved.
		if (!entry)
			entry = sim->photonMap[ny][nx];
		if (!entry)
			continue;
		Particle& other = parts[MapIndex(entry)];
		if (!other.type || (sim->elements[other.type].Properties & TYPE_SOLID))
			continue;
		// At 293.15 K this is 2.0, a push; at 263.15 K it is -1.0, a pull. The distance does not
		// enter, so a far particle gets as much as a near one.
		double strength = (double(repeller.temp) - 273.15) * 0.1;
		other.vx = float(other.vx + FloatSign(float(rx)) * strength);
		other.vy = float(other.vy + FloatSign(float(ry)) * strength);
	}
	return 0;
}
