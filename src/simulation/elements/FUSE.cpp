/*
 * A solid cord with two independent countdowns, both started by dropping a field from above 40 to
 * 39. Life is the burn, started by spark or heat and ending in plasma; tmp is the crumbling,
 * started by pressure and ending in FSEP powder. Burning out is tested first, so it wins when both
 * have run down.
 */
#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/Simulation.h"

Element_FUSE::Element_FUSE()
{
	Identifier = "DEFAULT_PT_FUSE";
	Name = "FUSE";
	Colour = 0x0A5706;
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
	Meltable = 0;
	Hardness = 20;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 200;
	Description = "Solid. Burns slowly. Ignites at somewhat high temperatures and electricity.";

	State = ST_SOLID;
	Properties = TYPE_SOLID;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NO_TRANSITION;

	Update = &Element_FUSE::update;
	Graphics = &Element::DefaultGraphics;
}

int Element_FUSE::update(Simulation* sim, int i, int x, int y, int, int, Particle* parts, int pmap[YRES][XRES])
{
	Particle& self = parts[i];
	if (self.life <= 0)
	{
		int k = sim->CreateParticle(i, x, y, PT_PLSM);
		if (k >= 0)
			parts[k].life = 50;
		return 1;
	}
	if (self.life < 40)
	{
		// Burning down, shedding plasma now and then.
		self.life--;
		if (sim->rng() % 100 == 0)
		{
			int px = x + sim->rng() % 3 - 1;
			int py = y + sim->rng() % 3 - 1;
			int k = sim->CreateParticle(CREATE_WHERE_MOVABLE, px, py, PT_PLSM);
			if (k >= 0)
				parts[k].life = 50;
		}
	}
	// Under pressure the cord crumbles into powder.
	if (sim->airPressure[y / CELL][x / CELL] > 2.7f && self.tmp > 40)
		self.tmp = 39;
	else if (self.tmp <= 0)
	{
		sim->CreateParticle(i, x, y, PT_FSEP);
		return 1;
	}
	else if (self.tmp < 40)
		self.tmp--;

	for (int rx = -2; rx <= 2; ++rx)
	{
		for (int ry = -2; ry <= 2; ++ry)
		{
			int nx = x + rx, ny = y + ry;
			if ((!rx && !ry) || nx < 0 || nx >= XRES || ny < 1 || ny >= YRES)
				continue;
			int r = pmap[ny][nx];
			if (!r)
				continue;
			// A spark within two cells lights the cord at once; heat from 973.15 K needs a 1 in 20
			// throw for each occupied neighbour.
			if (MapType(r) == PT_SPRK || (self.temp >= 973.15 && sim->rng() % 20 == 0))
			{
				if (self.life > 40)
					self.life = 39;
			}
		}
	}
	return 0;
}
