/*
 * Models a liquid whose volume follows its temperature, with life counting the extra matter packed
 * into one particle. Each update works out how much a particle may hold, less when hot and more
 * under gravity. Below that limit it absorbs DEUT neighbours; above it, it sheds new particles
 * into empty cells. Random exchanges then even out the stores nearby, and graphics brightens with
 * the same life.
 */
#include "simulation/elements/ElementClasses.h"

#include "common/MathUtil.h"
#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/PixelModes.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ColourTerms.h"
#include "simulation/elements/Levelling.h"

#include <algorithm>
#include <cmath>

Element_DEUT::Element_DEUT()
{
	Identifier = "DEFAULT_PT_DEUT";
	Name = "DEUT";
	Colour = 0x00153F;
	MenuVisible = 1;
	MenuSection = SC_NUCLEAR;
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
	Weight = 31;

	Temperature = 293.15f;
	HeatConduct = 251;
	Description = "Deuterium oxide. Volume changes with temp, radioactive with neutrons.";

	State = ST_LIQUID;
	Properties = TYPE_LIQUID | PROP_NEUTPENETRATE;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NO_TRANSITION;

	Update = &Element_DEUT::update;
	Graphics = &Element_DEUT::graphics;
}

int Element_DEUT::update(Simulation* sim, int i, int x, int y, int, int, Particle* parts, int pmap[YRES][XRES])
{
	Particle& self = parts[i];
	int cx = x / CELL, cy = y / CELL;
	float gravity = std::fabs(sim->gravityX[cy][cx]) + std::fabs(sim->gravityY[cy][cx]);
	// Cold DEUT holds little matter per particle and spreads out; gravity packs it tighter.
	// A temperature below 0 (only scripts write one) counts as 0.
	float temperature = std::max(self.temp, 0.0f);
	// Falls as the temperature rises: at 293.15 K, 10000 / 294.15 - 1 is cut to 32, while at 0 it
	// is 9999.
	int amount = TruncateToInt(10000.0f / (temperature + 1.0f) - 1.0f);
	int modulus = SaturatingAdd(TruncateToInt(temperature), 1);
	// Adds one now and then for the part lost in division. At 293.15 K the modulus is 294 and the
	// remainder 4, so 4 draws in 294 give 33 instead of 32.
	if (10000 % modulus > sim->rng() % modulus)
		amount++;
	// Without gravity the factor is 5 - 4 = 1 and the limit equals amount. At a gravity of 2 it is
	// 3, and it approaches 5 as gravity grows.
	int limit = TruncateToInt((5.0f - 8.0f / (gravity + 2.0f)) * float(amount));

	if (self.life < limit)
	{
		for (int rx = -1; rx <= 1; ++rx)
		{
			for (int ry = -1; ry <= 1; ++ry)
			{
				int nx = x + rx, ny = y + ry;
				if ((!rx && !ry) || nx < 0 || nx >= XRES || ny < 1 || ny >= YRES)
					continue;
				int r = pmap[ny][nx];
				// The limit is tested again for each neighbour because life may have grown since
				// the scan began.
				if (!r || MapType(r) != PT_DEUT || self.life >= limit)
					continue;
				// The division lets through draws below 33 * 327 = 10791. The neighbour is removed
				// only if TakeInStore accepts its matter as well.
				if (sim->rng() / 327 < 33 && TakeInStore(self.life, parts[MapIndex(r)].life, limit))
					sim->KillParticle(MapIndex(r));
			}
		}
	}
	else
	{
		for (int rx = -1; rx <= 1; ++rx)
		{
			for (int ry = -1; ry <= 1; ++ry)
			{
				int nx = x + rx, ny = y + ry;
				if ((!rx && !ry) || nx < 0 || nx >= XRES || ny < 1 || ny >= YRES)
					continue;
				// A life equal to the limit also comes to this branch but sheds nothing. With life
				// 35 and limit 32, at most three particles are made before the test stops it.
				if (pmap[ny][nx] || self.life <= limit || self.life < 1)
					continue;
				int k = sim->CreateParticle(CREATE_WHERE_MOVABLE, nx, ny, PT_DEUT);
				if (k < 0)
					continue;
				// Paid only after the particle exists, so a failed creation loses no matter. The
				// new particle stands for the one unit taken and therefore starts with an empty
				// store.
				self.life--;
				parts[k].temp = self.temp;
				parts[k].life = 0;
			}
		}
	}

	// These probes reach two pixels out, further than the loops above, and run whether the
	// particle was absorbing or shedding.
	for (int attempt = 0; attempt < 4; ++attempt)
	{
		int rx = sim->rng() % 5 - 2;
		int ry = sim->rng() % 5 - 2;
		int nx = x + rx, ny = y + ry;
		if ((!rx && !ry) || nx < 0 || nx >= XRES || ny < 1 || ny >= YRES)
			continue;
		int r = pmap[ny][nx];
		if (!r || MapType(r) != PT_DEUT)
			continue;
		// Matter passes down the difference between two DEUT particles.
		LevelStores(self.life, parts[MapIndex(r)].life);
	}
	return 0;
}

int Element_DEUT::graphics(RendererBase*, Particle* p, int, int, int* pixelMode, int*, int* colourR, int* colourG,
	int* colourB, int* glowA, int* glowR, int* glowG, int* glowB)
{
	int matter = ColourTerm(p->life);
	*colourR += matter;
	*colourG += matter * 2;
	*colourB += matter * 3;
	// Without gravity a limit of 700 needs about 13 K, so the glow marks very cold or strongly
	// compressed DEUT.
	if (matter < 700)
	{
		*pixelMode |= PMODE_BLUR;
		return 0;
	}
	*glowA = 60;
	*glowR = *colourR;
	*glowG = *colourG;
	*glowB = *colourB;
	*pixelMode |= FIRE_ADD | PMODE_GLOW;
	return 0;
}
