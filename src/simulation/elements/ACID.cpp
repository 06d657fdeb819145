// Acid dissolves what it touches by the target's hardness, weakening with every particle it
// eats; it sets explosives alight, turns into caustic gas with steam, and evens its strength
// out with other acid. CAUS shares the dissolving.
#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/PixelModes.h"
#include "simulation/Simulation.h"
#include "simulation/elements/Levelling.h"

#include <algorithm>

Element_ACID::Element_ACID()
{
	Identifier = "DEFAULT_PT_ACID";
	Name = "ACID";
	Colour = 0xED55FF;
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

	Flammable = 40;
	Explosive = 0;
	Meltable = 0;
	Hardness = 1;
	Weight = 10;

	Temperature = 295.15f;
	HeatConduct = 34;
	Description = "Dissolves almost everything.";

	State = ST_LIQUID;
	Properties = TYPE_LIQUID | PROP_DEADLY;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NO_TRANSITION;

	Update = &Element_ACID::update;
	Graphics = &Element_ACID::graphics;
}

int Element_ACID::update(Simulation* sim, int i, int x, int y, int, int, Particle* parts, int pmap[YRES][XRES])
{
	// A result of 1 means that slot i no longer holds this particle, so its life must not be
	// levelled afterwards.
	if (dissolve(sim, i, x, y, parts, pmap, true))
		return 1;
	// Each try picks an offset from -2 to 2 on both axes. Landing on the centre or outside the
	// grid uses the try up.
	for (int attempt = 0; attempt < 2; attempt++)
	{
		int rx = sim->rng() % 5 - 2;
		int ry = sim->rng() % 5 - 2;
		int nx = x + rx, ny = y + ry;
		if ((!rx && !ry) || nx < 0 || nx >= XRES || ny < 1 || ny >= YRES)
			continue;
		int r = pmap[ny][nx];
		if (r && MapType(r) == PT_ACID)
			LevelStores(parts[i].life, parts[MapIndex(r)].life);
	}
	return 0;
}

// Visits the 5 by 5 square around the particle and can eat several neighbours in one call. It
// returns 1 as soon as particle i is gone, otherwise 0. With acid false, the explosive and steam
// branches are skipped.
int Element_ACID::dissolve(Simulation* sim, int i, int x, int y, Particle* parts, int pmap[YRES][XRES], bool acid)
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
			int n = MapIndex(r);
			if (rt == PT_ACID || rt == PT_CAUS)
				continue;
			if (acid && (rt == PT_GUNP || rt == PT_NITR || rt == PT_PLEX || rt == PT_RBDM || rt == PT_LRBD))
			{
				sim->ChangeParticleType(i, x, y, PT_FIRE);
				// Type 0 after the change means the particle did not survive it, so nothing more
				// may be written to it.
				if (!self.type)
					return 1;
				self.life = 4;
				sim->ChangeParticleType(n, nx, ny, PT_FIRE);
				if (parts[n].type == PT_FIRE)
					parts[n].life = 4;
				continue;
			}
			if (acid && rt == PT_WTRV)
			{
				if (sim->rng() % 250 == 0)
				{
					sim->ChangeParticleType(i, x, y, PT_CAUS);
					if (!self.type)
						return 1;
					self.life = sim->rng() % 50 + 25;
					sim->KillParticle(n);
				}
				continue;
			}
			if (rt == PT_CLNE || rt == PT_PCLN)
			{
				// Clone material is not eaten, but it does finish off acid whose life has fallen
				// to 50 or less.
				if (self.life <= 50)
				{
					sim->KillParticle(i);
					return 1;
				}
				continue;
			}
			// WTRV and the explosives are dissolved like anything else by caustic gas.
			int hardness = sim->elements[rt].Hardness;
			// Hardness is the chance in a thousand per visit: 30 gives 3 percent, 0 rules
			// dissolving out. Glass midway shields the target. At exactly 50, acid can still eat
			// once and drop to 49; the next dissolvable or resistant neighbour then destroys it
			// through the branch below.
			if (sim->rng() % 1000 < hardness && self.life >= 50 && sim->MidpointType(i, n, PT_GLAS) != PT_GLAS)
			{
				// Softer targets release more heat: hardness 1 adds 413 degrees, hardness 60 or
				// more adds none.
				self.life--;
				self.temp += float(std::max((60 - hardness) * 7, 0));
				sim->KillParticle(n);
			}
			else if (self.life <= 50)
			{
				sim->KillParticle(i);
				return 1;
			}
		}
	}
	return 0;
}

// Stronger acid is brighter.
int Element_ACID::graphics(RendererBase*, Particle* p, int, int, int* pixelMode, int*, int* colourR, int* colourG,
	int* colourB, int*, int*, int*, int*)
{
	// Life 75 or more gives shade 78, which adds 312 to red, 78 to green and 156 to blue. Life 49
	// or less gives 0, raised to 1.
	int strength = std::clamp(p->life, 49, 75);
	int shade = 3 * (strength - 49);
	if (!shade)
		shade = 1;
	*colourR += 4 * shade;
	*colourG += shade;
	*colourB += 2 * shade;
	*pixelMode |= PMODE_BLUR;
	return 0;
}
