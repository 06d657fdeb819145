/*
 * Defines a metal that crumbles with a delay, driven by tmp: 0 is idle, above 1 it counts down and
 * converts nearby PT_METL and PT_IRON, and 1 waits for a rare roll that turns it into PT_BRMT.
 * Converted neighbours receive a tmp of their own, so they carry the spread on in their own
 * updates.
 */
#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/Simulation.h"

Element_BMTL::Element_BMTL()
{
	Identifier = "DEFAULT_PT_BMTL";
	Name = "BMTL";
	Colour = 0x505070;
	MenuVisible = 1;
	MenuSection = SC_SOLIDS;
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
	Meltable = 1;
	Hardness = 1;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 251;
	Description = "Breakable metal.";

	State = ST_SOLID;
	Properties = TYPE_SOLID | PROP_CONDUCTS | PROP_HOT_GLOW | PROP_LIFE_DEC;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 1.0f;
	HighPressureTransition = PT_NUM;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 1273.0f;
	HighTemperatureTransition = PT_LAVA;

	Update = &Element_BMTL::update;
	Graphics = &Element::DefaultGraphics;
}

int Element_BMTL::update(Simulation* sim, int i, int x, int y, int, int, Particle* parts, int pmap[YRES][XRES])
{
	// tmp counts down while the breakage spreads into the metal around it, each converted
	// neighbour a little closer to the end; at 1 the metal waits to fall apart.
	Particle& self = parts[i];
	if (self.tmp > 1)
	{
		self.tmp--;
		for (int dx = -1; dx <= 1; dx++)
		{
			for (int dy = -1; dy <= 1; dy++)
			{
				int nx = x + dx, ny = y + dy;
				if ((!dx && !dy) || nx < 0 || nx >= XRES || ny < 1 || ny >= YRES)
					continue;
				int entry = pmap[ny][nx];
				if (!entry || (MapType(entry) != PT_METL && MapType(entry) != PT_IRON))
					continue;
				// Integer division makes a draw below 327 come out as 0, so only such draws
				// convert the neighbour.
				if (sim->rng() / 327 >= 1)
					continue;
				int n = MapIndex(entry);
				sim->ChangeParticleType(n, nx, ny, PT_BMTL);
				// A count of 10 hands on 6 to 10, so the neighbour gets at least 4 and can spread
				// further. At 7 or below both sides drop to 1, which ends the spread here.
				if (self.tmp > 7)
					parts[n].tmp = self.tmp - sim->rng() % 5;
				else
				{
					self.tmp = 1;
					parts[n].tmp = 1;
				}
			}
		}
	}
	else if (self.tmp == 1 && sim->rng() % 1000 < 1)
	{
		self.tmp = 0;
		sim->ChangeParticleType(i, x, y, PT_BRMT);
	}
	return 0;
}
