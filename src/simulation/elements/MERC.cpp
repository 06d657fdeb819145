// Mercury: each particle stands for tmp + 1 units of a store that expands into more particles
// when hot and gathers into fewer when cold, and that evens out between neighbouring drops.
// Units are only moved, never made or lost.
#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/Simulation.h"
#include "simulation/elements/Levelling.h"

Element_MERC::Element_MERC()
{
	Identifier = "DEFAULT_PT_MERC";
	Name = "MERC";
	Colour = 0x736B6D;
	MenuVisible = 1;
	MenuSection = SC_ELEC;
	Enabled = 1;

	Advection = 0.4f;
	AirDrag = 0.04f;
	AirLoss = 0.94f;
	Loss = 0.8f;
	Collision = 0.0f;
	Gravity = 0.3f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 2;

	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 20;
	Weight = 91;

	Temperature = 295.15f;
	HeatConduct = 251;
	Description = "Mercury. Volume changes with temperature, Conductive.";

	State = ST_LIQUID;
	Properties = TYPE_LIQUID | PROP_CONDUCTS | PROP_NEUTABSORB | PROP_LIFE_DEC;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NO_TRANSITION;

	Update = &Element_MERC::update;
	Graphics = &Element::DefaultGraphics;
}

int Element_MERC::capacity(Simulation* sim, float temp)
{
	// The heat step keeps temperatures within 0..9999, but with heat simulation off nothing
	// does, and tools and scripts may set anything: a temperature of -1 would divide by zero.
	if (!(temp >= MIN_TEMP))
		temp = MIN_TEMP;
	if (temp > MAX_TEMP)
		temp = MAX_TEMP;
	int units = int(10000.0f / (temp + 1.0f) - 1.0f);
	// Counts the fractional part on average.
	int divisor = int(temp) + 1;
	if (sim->rng() % divisor < 10000 % divisor)
		units++;
	return units;
}

int Element_MERC::update(Simulation* sim, int i, int x, int y, int, int, Particle* parts, int pmap[YRES][XRES])
{
	Particle& self = parts[i];
	int limit = capacity(sim, self.temp);

	if (self.tmp < limit)
	{
		// Contracting: the drop swallows neighbouring drops that fit into it.
		for (int rx = -1; rx <= 1; rx++)
		{
			for (int ry = -1; ry <= 1; ry++)
			{
				int nx = x + rx, ny = y + ry;
				if ((!rx && !ry) || nx < 0 || nx >= XRES || ny < 1 || ny >= YRES)
					continue;
				int r = pmap[ny][nx];
				if (!r || MapType(r) != PT_MERC)
					continue;
				Particle& drop = parts[MapIndex(r)];
				if (self.tmp < limit && sim->rng() / 327 <= 32 && TakeInStore(self.tmp, drop.tmp, limit))
					sim->KillParticle(MapIndex(r));
			}
		}
	}
	else
	{
		// Expanding: one unit into each free pixel around, as far as the store goes.
		for (int rx = -1; rx <= 1; rx++)
		{
			for (int ry = -1; ry <= 1; ry++)
			{
				int nx = x + rx, ny = y + ry;
				if ((!rx && !ry) || nx < 0 || nx >= XRES || ny < 1 || ny >= YRES || pmap[ny][nx])
					continue;
				if (self.tmp <= limit || self.tmp < 1)
					continue;
				int j = sim->CreateParticle(CREATE_WHERE_MOVABLE, nx, ny, PT_MERC);
				if (j < 0)
					continue;
				self.tmp--;
				parts[j].temp = self.temp;
				parts[j].dcolour = self.dcolour;
				parts[j].tmp = 0;
			}
		}
	}

	for (int attempt = 0; attempt < 4; attempt++)
	{
		int rx = sim->rng() % 5 - 2;
		int ry = sim->rng() % 5 - 2;
		int nx = x + rx, ny = y + ry;
		if ((!rx && !ry) || nx < 0 || nx >= XRES || ny < 1 || ny >= YRES)
			continue;
		int r = pmap[ny][nx];
		if (r && MapType(r) == PT_MERC)
			LevelStores(self.tmp, parts[MapIndex(r)].tmp);
	}
	return 0;
}
