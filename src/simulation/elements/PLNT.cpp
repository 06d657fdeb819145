/*
 * Defines a solid that reacts with the particles up to two pixels away and tints itself by
 * temperature. Each update scans the neighbours, then handles a breathing timer held in life, then
 * records scorching in tmp2. The drawing code reads that tmp2 together with the current
 * temperature, so the look depends on what update stored earlier.
 */
#include "simulation/elements/ElementClasses.h"

#include "common/MathUtil.h"
#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/Simulation.h"

#include <algorithm>
#include <cstdlib>

Element_PLNT::Element_PLNT()
{
	Identifier = "DEFAULT_PT_PLNT";
	Name = "PLNT";
	Colour = 0x0CAC00;
	MenuVisible = 1;
	MenuSection = SC_SOLIDS;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = 0.0f;
	AirLoss = 0.95f;
	Loss = 0.0f;
	Collision = 0.0f;
	Gravity = 0.0f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 0;

	Flammable = 20;
	Explosive = 0;
	Meltable = 0;
	Hardness = 10;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 65;
	Description = "Plant, drinks water and grows.";

	State = ST_SOLID;
	Properties = TYPE_SOLID | PROP_NEUTPENETRATE | PROP_LIFE_DEC;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 573.0f;
	HighTemperatureTransition = PT_FIRE;

	Update = &Element_PLNT::update;
	Graphics = &Element_PLNT::graphics;
}

int Element_PLNT::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int, Particle* parts,
	int pmap[YRES][XRES])
{
	Particle& self = parts[i];
	for (int dx = -2; dx <= 2; dx++)
	{
		for (int dy = -2; dy <= 2; dy++)
		{
			int nx = x + dx, ny = y + dy;
			// Skips the plant's own pixel and anything off the grid; row 0 is left out too, as ny
			// must be at least 1.
			if ((!dx && !dy) || nx < 0 || nx >= XRES || ny < 1 || ny >= YRES)
				continue;
			int entry = pmap[ny][nx];
			if (!entry)
				continue;
			int n = MapIndex(entry);
			switch (MapType(entry))
			{
			case PT_WATR:
				// The plant drinks the water and grows into its place.
				if (sim->rng() % 250 < 1)
				{
					// Passing the water's own index n reuses that particle instead of adding one.
					// A negative result means nothing was created, so it must not be used as an
					// index.
					int grown = sim->CreateParticle(n, nx, ny, PT_PLNT);
					if (grown >= 0)
						parts[grown].life = 0;
				}
				break;
			case PT_LAVA:
				if (sim->rng() % 250 < 1)
				{
					sim->ChangeParticleType(i, x, y, PT_FIRE);
					self.life = 4;
				}
				break;
			case PT_SMKE:
			case PT_CO2:
				// What it breathes in comes back out as oxygen when life has run down to 2.
				if (sim->rng() % 250 < 1)
				{
					sim->KillParticle(n);
					// Starts the timer at 60 to 119; breathing in again before it runs out
					// restarts it.
					self.life = sim->rng() % 60 + 60;
				}
				break;
			case PT_WOOD:
				if (emptyNeighbours && sim->rng() % 20 < 1 && std::abs(dx + dy) <= 2 &&
					(sim->vineMode || self.tmp == 1))
				{
					int rx = sim->rng() % 3 - 1;
					int ry = sim->rng() % 3 - 1;
					int vx = nx + rx, vy = ny + ry;
					// The vine sprouts beside the wood, not beside the plant. The offset (0, 0) is
					// the wood itself, and an occupied pixel is refused.
					if (vx >= 0 && vx < XRES && vy >= 1 && vy < YRES && (rx || ry) && !pmap[vy][vx])
					{
						int vine = sim->CreateParticle(CREATE_WHERE_MOVABLE, vx, vy, PT_VINE);
						if (vine >= 0)
							parts[vine].temp = self.temp;
					}
				}
				break;
			default:
				break;
			}
		}
	}

	// The test is for 2 because 0 is the resting value; clearing life afterwards keeps the release
	// to one update.
	if (self.life == 2)
	{
		for (int dx = -1; dx <= 1; dx++)
		{
			for (int dy = -1; dy <= 1; dy++)
			{
				int nx = x + dx, ny = y + dy;
				if ((!dx && !dy) || nx < 0 || nx >= XRES || ny < 1 || ny >= YRES || pmap[ny][nx])
					continue;
				sim->CreateParticle(CREATE_WHERE_MOVABLE, nx, ny, PT_O2);
			}
		}
		self.life = 0;
	}

	// tmp2 remembers the worst scorching, so a burnt plant stays brown after it cools.
	if (self.temp > 350.0f && self.temp > float(self.tmp2))
		self.tmp2 = TruncateToInt(self.temp);
	return 0;
}

int Element_PLNT::graphics(RendererBase*, Particle* p, int, int, int*, int*, int* colourR, int* colourG,
	int* colourB, int*, int*, int*, int*)
{
	// Heat browns the leaves, cold turns them pale blue.
	float t = std::max(p->temp, float(p->tmp2));
	// At 400 K red and blue gain 20 and green loses 50. The caps are reached at 590 K for red, 504
	// K for green and 650 K for blue.
	if (t > 300.0f)
	{
		*colourR += int(ClampFloat((t - 300.0f) * 0.2f, 0.0f, 58.0f));
		*colourG -= int(ClampFloat((t - 300.0f) * 0.5f, 0.0f, 102.0f));
		*colourB += int(ClampFloat((t - 300.0f) * 0.2f, 0.0f, 70.0f));
	}
	// At 233 K green gains 10 and blue 26. A plant whose tmp2 records scorching can't get here,
	// since t is then at least 350.
	if (t < 273.0f)
	{
		*colourG += int(ClampFloat((273.0f - t) * 0.25f, 0.0f, 255.0f));
		*colourB += int(ClampFloat((273.0f - t) * 0.6666667f, 0.0f, 255.0f));
	}
	return 0;
}
