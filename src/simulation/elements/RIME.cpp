/*
 * Sets up a frozen solid that melts to water by its temperature rule and turns to fog when
 * electricity reaches it. The update stops its motion and then looks at the eight neighbours.
 * Because thawed rime becomes fog with life above 0, it can set off the rime beside it in turn,
 * and the charge runs through a whole patch.
 */
#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/Simulation.h"

Element_RIME::Element_RIME()
{
	Identifier = "DEFAULT_PT_RIME";
	Name = "RIME";
	Colour = 0xCCCCCC;
	MenuVisible = 1;
	MenuSection = 16; // past the last section: listed in no menu
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = 0.0f;
	AirLoss = 0.0f;
	Loss = 1.0f;
	Collision = 0.0f;
	Gravity = 0.0f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 0;

	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 30;
	Weight = 100;

	Temperature = 243.15f;
	HeatConduct = 100;
	Description = "Not quite Ice";

	State = ST_SOLID;
	Properties = TYPE_SOLID;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 273.15f;
	HighTemperatureTransition = PT_WATR;

	Update = &Element_RIME::update;
	Graphics = &Element::DefaultGraphics;
}

// Rime holds still; a spark or charged fog thaws it back into fog.
int Element_RIME::update(Simulation* sim, int i, int x, int y, int, int, Particle* parts, int pmap[YRES][XRES])
{
	Particle& self = parts[i];
	self.vx = 0;
	self.vy = 0;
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
			const Particle& other = parts[MapIndex(r)];
			if (rt == PT_SPRK)
			{
				// The type change can leave the slot empty, so the type is checked before life is
				// written; returning 1 tells the caller that the particle is gone.
				sim->ChangeParticleType(i, x, y, PT_FOG);
				if (!self.type)
					return 1;
				// Gives 60 to 109 frames of charge. The scan goes on after a thaw, so a later
				// neighbour can still replace this value.
				self.life = sim->rng() % 50 + 60;
			}
			else if (rt == PT_FOG && other.life > 0)
			{
				sim->ChangeParticleType(i, x, y, PT_FOG);
				if (!self.type)
					return 1;
				// Takes over the neighbour's remaining charge rather than a fresh one. Fog at life
				// 0 carries none and leaves rime alone.
				self.life = other.life;
			}
		}
	}
	return 0;
}
