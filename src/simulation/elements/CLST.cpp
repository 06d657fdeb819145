// Clay dust: with water it makes paste, with nitroglycerine it explodes, and it clumps with
// itself, more strongly the colder it is. It is drawn like quartz, shaded by its tmp.
#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/Simulation.h"

Element_CLST::Element_CLST()
{
	Identifier = "DEFAULT_PT_CLST";
	Name = "CLST";
	Colour = 0xE4A4A4;
	MenuVisible = 1;
	MenuSection = SC_POWDERS;
	Enabled = 1;

	Advection = 0.7f;
	AirDrag = 0.02f;
	AirLoss = 0.94f;
	Loss = 0.95f;
	Collision = 0.0f;
	Gravity = 0.2f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 1;

	Flammable = 0;
	Explosive = 0;
	Meltable = 2;
	Hardness = 2;
	Weight = 55;

	Temperature = 295.15f;
	HeatConduct = 70;
	Description = "Clay dust. Produces paste when mixed with water.";

	State = ST_SOLID;
	Properties = TYPE_PART;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 1256.0f;
	HighTemperatureTransition = PT_LAVA;

	Update = &Element_CLST::update;
	Graphics = &Element_QRTZ::graphics;
}

// Neighbours within two pixels act one by one, so the clumping pulls add up: dust at opposite
// offsets cancels out, while a lone neighbour draws the particle towards it.
int Element_CLST::update(Simulation* sim, int i, int x, int y, int, int, Particle* parts, int pmap[YRES][XRES])
{
	Particle& self = parts[i];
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
			if (rt == PT_WATR)
			{
				// The chance is 1 in 1500 for each water pixel in each update.
				if (sim->rng() % 1500 == 0)
				{
					// The clay changes first and the water is removed only if the clay particle
					// still exists, so a change that leaves nothing behind uses up no water.
					sim->ChangeParticleType(i, x, y, PT_PSTS);
					if (!self.type)
						return 1;
					sim->KillParticle(MapIndex(r));
				}
			}
			else if (rt == PT_NITR)
			{
				// Both partners are replaced through their own indices, so the dust and the
				// nitroglycerine go off together.
				sim->CreateParticle(i, x, y, PT_BANG);
				sim->CreateParticle(MapIndex(r), nx, ny, PT_BANG);
			}
			else if (rt == PT_CLST)
			{
				float temp = self.temp;
				// The limits are exclusive: the starting 295.15 K is past 295 and gives 0.01, so a
				// neighbour two pixels to the right adds 0.02 to vx, against 0.1 below 195 K.
				float clumping = temp < 195 ? 0.05f : temp < 295 ? 0.015f : temp < 350 ? 0.01f : 0.005f;
				self.vx += float(rx) * clumping;
				self.vy += float(ry) * clumping;
			}
		}
	}
	return 0;
}
