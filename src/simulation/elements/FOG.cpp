/*
 * Drifts as a cold gas whose life acts as a charge that holds off freezing. Its update scans the
 * eight neighbours, where solids may turn it to rime and sparks add to life, which PROP_LIFE_DEC
 * wears down again. Both effects share one pass, so a spark met early in the scan can prevent
 * freezing against a solid met later. Heat takes the other way out, through the transition to
 * WTRV.
 */
#include "simulation/elements/ElementClasses.h"

#include "common/MathUtil.h"
#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/Simulation.h"

Element_FOG::Element_FOG()
{
	Identifier = "DEFAULT_PT_FOG";
	Name = "FOG";
	Colour = 0xAAAAAA;
	MenuVisible = 1;
	MenuSection = 16; // past the last section: listed in no menu
	Enabled = 1;

	Advection = 0.8f;
	AirDrag = 0.0f;
	AirLoss = 0.4f;
	Loss = 0.7f;
	Collision = -0.1f;
	Gravity = 0.0f;
	Diffusion = 0.99f;
	HotAir = 0.0f;
	Falldown = 0;

	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 30;
	Weight = 1;

	Temperature = 243.15f;
	HeatConduct = 100;
	Description = "Not quite Steam";

	State = ST_GAS;
	Properties = TYPE_GAS | PROP_LIFE_DEC;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 373.15f;
	HighTemperatureTransition = PT_WTRV;

	Update = &Element_FOG::update;
	Graphics = &Element::DefaultGraphics;
}

// Uncharged fog freezes into rime on solids (not on clones, which would copy it); sparks
// charge it.
int Element_FOG::update(Simulation* sim, int i, int x, int y, int, int, Particle* parts, int pmap[YRES][XRES])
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
			if (!r)
				continue;
			int rt = MapType(r);
			// The draw passes for 0 to 5 out of 50, a 12% chance for each solid neighbour, so fog
			// touching more solids freezes sooner.
			if (sim->elements[rt].State == ST_SOLID && sim->rng() % 50 <= 5 && self.life == 0 && rt != PT_CLNE &&
				rt != PT_PCLN)
			{
				sim->ChangeParticleType(i, x, y, PT_RIME);
				// Type 0 after the change means the particle no longer exists, so the scan must
				// stop. Otherwise it carries on with the particle as rime.
				if (!self.type)
					return 1;
			}
			if (rt == PT_SPRK)
				self.life = SaturatingAdd(self.life, int(sim->rng() % 20)); // a stored life may be any int
		}
	}
	return 0;
}
