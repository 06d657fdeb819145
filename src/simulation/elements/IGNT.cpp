/*
 * Defines a fuse that burns along its length. A tmp of 0 means unlit: the update then only looks
 * for something to light it. Once tmp is 1, each update throws out an ember or a flame and uses up
 * one unit of life, until the last unit lets the next piece of cord catch.
 */
#include "simulation/elements/ElementClasses.h"

#include "common/MathUtil.h"
#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/Simulation.h"

Element_IGNT::Element_IGNT()
{
	Identifier = "DEFAULT_PT_IGNT";
	Name = "IGNC";
	Colour = 0xC0B050;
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
	Description = "Ignition cord.";

	State = ST_SOLID;
	// PROP_LIFE_DEC is absent because the update lowers life itself, and only while the cord
	// burns; an automatic countdown would use up unlit cord.
	Properties = TYPE_SOLID | PROP_NEUTPENETRATE | PROP_LIFE_KILL | PROP_SPARKSETTLE;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 673.0f;
	HighTemperatureTransition = PT_FIRE;

	Update = &Element_IGNT::update;
	Graphics = &Element::DefaultGraphics;
}

int Element_IGNT::update(Simulation* sim, int i, int x, int y, int, int, Particle* parts, int pmap[YRES][XRES])
{
	Particle& self = parts[i];
	if (self.tmp == 0)
	{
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
				// A burning cord lights its neighbour only on its last spark.
				if (t == PT_FIRE || t == PT_PLSM || t == PT_SPRK || t == PT_LIGH ||
					(t == PT_IGNT && parts[MapIndex(r)].life == 1))
					self.tmp = 1;
			}
		}
		// A cord lit by this scan gives off its first ember or flame on the next update.
		return 0;
	}
	if (self.life <= 0)
		return 0; // burnt out: the frame removes it
	// Two updates in three throw an ember, the third a flame.
	if (sim->rng() % 3 != 0)
	{
		int ex = x + sim->rng() % 3 - 1;
		int ey = y + sim->rng() % 3 - 1;
		int k = sim->CreateParticle(CREATE_WHERE_MOVABLE, ex, ey, PT_EMBR);
		// A negative index means no ember could be placed. Life is still spent below, so a
		// boxed-in cord burns out at the same rate.
		if (k >= 0)
		{
			Particle& ember = parts[k];
			ember.tmp = 0;
			ember.life = 30;
			ember.vx = float(sim->rng() % 20 - 10);
			ember.vy = float(sim->rng() % 20 - 10);
			ember.temp = ClampFloat(self.temp + 400.0f - 273.15f, MIN_TEMP, MAX_TEMP);
		}
	}
	else
	{
		int fx = x + sim->rng() % 3 - 1;
		int fy = y + sim->rng() % 3 - 1;
		sim->CreateParticle(CREATE_WHERE_MOVABLE, fx, fy, PT_FIRE);
	}
	// Life sets how fast the burn travels, because neighbouring cord catches only when this
	// reaches 1.
	self.life--;
	return 0;
}
