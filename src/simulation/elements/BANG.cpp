/*
 * Runs an explosive through stages kept in tmp: 0 waits for ignition, 1 spreads it, 2 delays and 3
 * blows up. Each update moves a particle on by at most one stage. The last stage raises the air
 * pressure and replaces the particle with fire, smoke or an ember, or removes it.
 */
#include "simulation/elements/ElementClasses.h"

#include "common/MathUtil.h"
#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/Simulation.h"

#include <cstddef>

Element_BANG::Element_BANG()
{
	Identifier = "DEFAULT_PT_BANG";
	Name = "TNT";
	Colour = 0xC05050;
	MenuVisible = 1;
	MenuSection = SC_EXPLOSIVE;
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

	Temperature = 295.15f;
	HeatConduct = 88;
	Description = "Explosive.";

	State = ST_SOLID;
	Properties = TYPE_SOLID | PROP_NEUTPENETRATE;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NO_TRANSITION;

	Update = &Element_BANG::update;
	Graphics = &Element::DefaultGraphics;
}

int Element_BANG::update(Simulation* sim, int i, int x, int y, int, int, Particle* parts, int pmap[YRES][XRES])
{
	Particle& self = parts[i];
	// A negative tmp matches no stage and leaves the particle inert.
	if (self.tmp < 0)
		return 0;
	if (self.tmp == 0)
	{
		// Armed: heat or a flame, spark or bolt beside it ignites it.
		if (self.temp >= 673.0f)
		{
			self.tmp = 1;
			return 0;
		}
		for (int rx = -1; rx <= 1; ++rx)
		{
			for (int ry = -1; ry <= 1; ++ry)
			{
				int nx = x + rx, ny = y + ry;
				if ((!rx && !ry) || nx < 0 || nx >= XRES || ny < 1 || ny >= YRES)
					continue;
				int r = pmap[ny][nx];
				if (!r)
					continue;
				int t = MapType(r);
				if (t == PT_FIRE || t == PT_PLSM || t == PT_SPRK || t == PT_LIGH)
					self.tmp = 1;
			}
		}
		return 0;
	}
	if (self.tmp == 1)
	{
		// Ignited: mark the whole connected charge so that it goes off together.
		if (pmap[y][x] && MapIndex(pmap[y][x]) == i)
		{
			int marked = 2;
			sim->FloodProperty(x, y, offsetof(Particle, tmp), &marked, int(PropertyType::Integer));
		}
		// Set here as well, because the flood may have been skipped.
		self.tmp = 2;
		return 0;
	}
	if (self.tmp == 2)
	{
		self.tmp = 3;
		return 0;
	}

	float base = self.temp - 275.13f;
	sim->airPressure[y / CELL][x / CELL] += 0.5f;
	self.tmp = 0;
	// One in three becomes fire or smoke in equal shares. Of the rest, 14 in 15 vanish, about 62
	// percent overall, and some 4 percent become embers.
	if (sim->rng() % 3 == 0)
	{
		if (sim->rng() % 2 == 0)
			sim->CreateParticle(i, x, y, PT_FIRE);
		else
		{
			sim->CreateParticle(i, x, y, PT_SMKE);
			parts[i].life = sim->rng() % 50 + 500;
		}
		// The charge's own heat carries over: at 295.15 degrees base is 20.02, giving 2519.02
		// before clamping.
		parts[i].temp = ClampFloat(base + 2499.0f, MIN_TEMP, MAX_TEMP);
		return 1;
	}
	if (sim->rng() % 15 != 0)
	{
		sim->KillParticle(i);
		return 1;
	}
	sim->CreateParticle(i, x, y, PT_EMBR);
	Particle& ember = parts[i];
	ember.tmp = 0;
	ember.life = 50;
	ember.temp = ClampFloat(base + 3333.0f, MIN_TEMP, MAX_TEMP);
	ember.vx = float(sim->rng() % 20 - 10);
	ember.vy = float(sim->rng() % 20 - 10);
	return 1;
}
