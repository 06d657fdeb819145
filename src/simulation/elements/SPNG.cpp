// The sponge soaks up water while pressure and temperature are moderate, gives it back when
// squeezed or heated, evens its water out with other sponges, and steams when it burns.
#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ColourTerms.h"
#include "simulation/elements/Levelling.h"

#include <algorithm>
#include <cstdint>

Element_SPNG::Element_SPNG()
{
	Identifier = "DEFAULT_PT_SPNG";
	Name = "SPNG";
	Colour = 0xFFBE30;
	MenuVisible = 1;
	MenuSection = SC_SOLIDS;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = 0.0f;
	AirLoss = 0.0f;
	Loss = 0.0f;
	Collision = 0.0f;
	Gravity = 0.0f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 0;

	Flammable = 20;
	Explosive = 0;
	Meltable = 0;
	Hardness = 30;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 251;
	Description = "A sponge, absorbs water.";

	State = ST_SOLID;
	Properties = TYPE_SOLID;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 2730.0f;
	HighTemperatureTransition = PT_FIRE;

	Update = &Element_SPNG::update;
	Graphics = &Element_SPNG::graphics;
}

namespace
{
// Creates type in the free pixels of the 3x3 block while the sponge still holds water.
// onCreated is called for each new particle and uses up the water.
template <typename OnCreated>
void ReleaseAround(Simulation* sim, int x, int y, int type, const Particle& sponge, OnCreated onCreated)
{
	for (int rx = -1; rx <= 1; rx++)
	{
		for (int ry = -1; ry <= 1; ry++)
		{
			int nx = x + rx, ny = y + ry;
			if ((!rx && !ry) || nx < 0 || nx >= XRES || ny < 1 || ny >= YRES || sim->particleMap[ny][nx])
				continue;
			if (sponge.life < 1)
				return;
			int j = sim->CreateParticle(CREATE_WHERE_MOVABLE, nx, ny, type);
			if (j >= 0)
				onCreated(sim->particles[j]);
		}
	}
}
} // namespace

int Element_SPNG::update(Simulation* sim, int i, int x, int y, int, int, Particle* parts, int pmap[YRES][XRES])
{
	Particle& self = parts[i];
	float pressure = sim->airPressure[y / CELL][x / CELL];

	if (self.life < 50 && pressure >= -3.0f && pressure <= 3.0f && self.temp <= 374.0f)
	{
		// The wetter the sponge, the slower it absorbs.
		// In 64 bits: a life far below 0 (a save's or the property tool's) is still no zero.
		int64_t reluctance = int64_t(self.life) * 10000 / 50 + 500;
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
				int n = MapIndex(r);
				if (rt == PT_WATR || rt == PT_DSTW || rt == PT_FRZW)
				{
					if (self.life < 50 && sim->rng() % reluctance < 500)
					{
						self.life++;
						sim->KillParticle(n);
					}
				}
				else if (rt == PT_SLTW)
				{
					if (self.life < 50 && sim->rng() % reluctance < 50)
					{
						self.life++;
						if (sim->rng() % 4 == 0)
							sim->ChangeParticleType(n, nx, ny, PT_SALT);
						else
							sim->KillParticle(n);
					}
				}
				else if (rt == PT_CBNW)
				{
					if (self.life < 50 && sim->rng() % reluctance < 100)
					{
						self.life++;
						sim->ChangeParticleType(n, nx, ny, PT_CO2);
					}
				}
				else if (rt == PT_PSTE)
				{
					if (self.life < 50 && sim->rng() % reluctance < 20)
					{
						self.life++;
						sim->CreateParticle(n, nx, ny, PT_CLST);
					}
				}
			}
		}
	}
	else
	{
		ReleaseAround(sim, x, y, PT_WATR, self, [&](Particle&) { self.life--; });
	}

	for (int attempt = 0; attempt < 9; attempt++)
	{
		int rx = sim->rng() % 5 - 2;
		int ry = sim->rng() % 5 - 2;
		int nx = x + rx, ny = y + ry;
		if ((!rx && !ry) || nx < 0 || nx >= XRES || ny < 1 || ny >= YRES)
			continue;
		int r = pmap[ny][nx];
		if (r && MapType(r) == PT_SPNG && LevelStores(self.life, parts[MapIndex(r)].life))
			break;
	}

	// Drying: fire around a wet sponge dries it and is damped by it.
	int fires = 0;
	if (self.life > 0)
	{
		for (int rx = -1; rx <= 1; rx++)
		{
			for (int ry = -1; ry <= 1; ry++)
			{
				int nx = x + rx, ny = y + ry;
				if ((!rx && !ry) || nx < 0 || nx >= XRES || ny < 1 || ny >= YRES)
					continue;
				int r = pmap[ny][nx];
				if (!r || MapType(r) != PT_FIRE)
					continue;
				fires++;
				Particle& fire = parts[MapIndex(r)];
				if (fire.life > 60)
					fire.life -= fire.life / 60;
				else if (fire.life > 2)
					fire.life--;
			}
		}
		if (fires > 0 && self.life > 3)
			self.life -= self.life / 3;
		if (fires > 1)
			fires /= 2;
	}

	if (!fires && self.temp < 374.0f)
		return 0;
	ReleaseAround(sim, x, y, PT_WTRV, self,
		[&](Particle& steam)
		{
			fires--;
			steam.temp = self.temp;
			self.life--;
			self.temp -= 20.0f;
		});
	if (fires > 0)
		self.life = std::max(self.life - fires, 0);
	return 0;
}

// Darker the wetter it is.
int Element_SPNG::graphics(
	RendererBase*, Particle* p, int, int, int*, int*, int* colourR, int* colourG, int* colourB, int*, int*, int*, int*)
{
	const int64_t darkening = 15 * int64_t(p->life);
	*colourR = ColourTerm(std::max<int64_t>(*colourR - darkening, 50));
	*colourG = ColourTerm(std::max<int64_t>(*colourG - darkening, 50));
	*colourB = ColourTerm(std::max<int64_t>(*colourB - darkening, 20));
	return 0;
}
