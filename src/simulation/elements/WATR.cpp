// Water dissolves salt, puts out fire and reacts with rubidium; it freezes and boils through
// its transitions. The salt, rubidium and fire checks are shared with the other waters.
#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/NeighbourBlock.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/Simulation.h"

Element_WATR::Element_WATR()
{
	Identifier = "DEFAULT_PT_WATR";
	Name = "WATR";
	Colour = 0x2030D0;
	MenuVisible = 1;
	MenuSection = SC_LIQUID;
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

	Temperature = 293.15f;
	HeatConduct = 29;
	Description = "Liquid. Conducts electricity. Freezes. Extinguishes fires.";

	State = ST_LIQUID;
	Properties = TYPE_LIQUID | PROP_CONDUCTS | PROP_NEUTPENETRATE | PROP_LIFE_DEC;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = 273.15f;
	LowTemperatureTransition = PT_ICEI;
	HighTemperature = 373.0f;
	HighTemperatureTransition = PT_WTRV;

	Update = &Element_WATR::update;
	Graphics = &Element::DefaultGraphics;
}

int Element_WATR::update(Simulation* sim, int i, int x, int y, int, int, Particle*, int pmap[YRES][XRES])
{
	// In a pool no salt, rubidium or fire is near, and the scan below would do nothing.
	if (!HasWork(pmap, x, y))
		return 0;
	for (int rx = -2; rx <= 2; rx++)
	{
		for (int ry = -2; ry <= 2; ry++)
		{
			int nx = x + rx, ny = y + ry;
			if ((!rx && !ry) || nx < 0 || nx >= XRES || ny < 1 || ny >= YRES)
				continue;
			int r = pmap[ny][nx];
			if (!r)
				continue;
			int rt = MapType(r);
			if (rt == PT_SALT)
			{
				if (dissolveSalt(sim, i, x, y, MapIndex(r), nx, ny))
					return 1;
			}
			else if (meetRubidiumOrFire(sim, i, x, y, rt, MapIndex(r), false))
				return 1;
		}
	}
	return 0;
}

int Element_WATR::dissolveSalt(Simulation* sim, int i, int x, int y, int salt, int saltX, int saltY)
{
	if (sim->rng() % 250 != 0)
		return 0;
	sim->ChangeParticleType(i, x, y, PT_SLTW);
	if (!sim->particles[i].type)
		return 1;
	if (sim->rng() % 3 == 0)
		sim->ChangeParticleType(salt, saltX, saltY, PT_SLTW);
	return 0;
}

int Element_WATR::reactWithRubidiumOrFire(Simulation* sim, int i, int x, int y, int rt, int n, bool distilled)
{
	Particle& self = sim->particles[i];
	if (rt == PT_RBDM || rt == PT_LRBD)
	{
		// Distilled water reacts even when frozen hard; the others only above 12 degrees C.
		float threshold = distilled ? 12.0f : 285.15f;
		if ((sim->legacyHeat || self.temp > threshold) && sim->rng() % 500 == 0)
		{
			sim->ChangeParticleType(i, x, y, PT_FIRE);
			if (!self.type)
				return 1;
			self.life = 4;
			// Marks the flame as made from water, so that the other waters leave it burning.
			if (!distilled)
				self.ctype = PT_WATR;
		}
	}
	else if (rt == PT_FIRE)
	{
		if (distilled || sim->particles[n].ctype != PT_WATR)
		{
			sim->KillParticle(n);
			if (sim->rng() % 150 == 0)
			{
				sim->KillParticle(i);
				return 1;
			}
		}
	}
	return 0;
}
