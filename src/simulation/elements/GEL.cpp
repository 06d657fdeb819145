// Gel soaks up water from its surroundings and from sponges, shares it with other gel, and
// pulls itself and loose matter together, the less the wetter it is.
#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ColourTerms.h"

#include <algorithm>
#include <cstdlib>

Element_GEL::Element_GEL()
{
	Identifier = "DEFAULT_PT_GEL";
	Name = "GEL";
	Colour = 0xFF9900;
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

	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 20;
	Weight = 35;

	Temperature = 293.15f;
	HeatConduct = 29;
	Description = "Gel. A liquid with variable viscosity and heat conductivity";

	State = ST_LIQUID;
	Properties = TYPE_LIQUID | PROP_NEUTPENETRATE | PROP_LIFE_DEC;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NO_TRANSITION;

	Update = &Element_GEL::update;
	Graphics = &Element_GEL::graphics;
}

int Element_GEL::update(Simulation* sim, int i, int x, int y, int, int, Particle* parts, int pmap[YRES][XRES])
{
	Particle& self = parts[i];
	self.tmp = std::clamp(self.tmp, 0, 100);
	// The wetter the gel, the slower it absorbs.
	int reluctance = self.tmp * 10 + 500;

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
			Particle& other = parts[n];

			if ((rt == PT_WATR || rt == PT_DSTW || rt == PT_FRZW) && self.tmp < 100 && sim->rng() % reluctance < 500)
			{
				self.tmp++;
				sim->KillParticle(n);
			}
			if (rt == PT_PSTE && self.tmp < 100 && sim->rng() % reluctance < 20)
			{
				self.tmp++;
				sim->CreateParticle(n, nx, ny, PT_CLST);
			}
			if (rt == PT_SLTW && self.tmp < 100 && sim->rng() % reluctance < 50)
			{
				self.tmp++;
				if (sim->rng() % 4 == 0)
					sim->ChangeParticleType(n, nx, ny, PT_SALT);
				else
					sim->KillParticle(n);
			}
			if (rt == PT_CBNW && self.tmp < 100 && sim->rng() % reluctance < 100)
			{
				self.tmp++;
				sim->ChangeParticleType(n, nx, ny, PT_CO2);
			}
			// Compared without adding to the neighbour's store, which may hold any value.
			if (rt == PT_SPNG && self.tmp < 100 && other.life >= self.tmp)
			{
				other.life--;
				self.tmp++;
			}
			if (rt == PT_GEL && other.tmp < self.tmp - 1)
			{
				other.tmp++;
				self.tmp--;
			}
			if (rt == PT_SPNG && other.life < self.tmp - 1)
			{
				other.life++;
				self.tmp--;
			}

			// Cohesion: a pull towards the neighbour that vanishes when the gel is full.
			float dx = self.x - other.x;
			float dy = self.y - other.y;
			float distanceSquared = dx * dx + dy * dy;
			const Element& element = sim->elements[rt];
			if (distanceSquared > 1.5f &&
				(rt == PT_GEL || element.Falldown == 0 || (std::abs(rx) < 2 && std::abs(ry) < 2)))
			{
				float pull = ((distanceSquared - 0.5f) / (distanceSquared + (distanceSquared - 0.5f)) - 0.5f) * 5.0f *
					float(1 - self.tmp / 100);
				if (element.State == ST_LIQUID)
					pull *= 0.1f;
				self.vx += pull * dx;
				self.vy += pull * dy;
				if ((element.Properties & TYPE_PART) || rt == PT_GOO)
				{
					other.vx -= pull * dx;
					other.vy -= pull * dy;
				}
			}
		}
	}
	return 0;
}

// From orange-pink when dry to blue when full of water.
int Element_GEL::graphics(
	RendererBase*, Particle* p, int, int, int*, int*, int* colourR, int* colourG, int* colourB, int*, int*, int*, int*)
{
	// Drawn before any update has bounded the water held, so tmp may still be anything.
	const int64_t water = p->tmp;
	*colourR = ColourTerm(255 - water * 223 / 120);
	*colourG = ColourTerm(186 - water * 138 / 120);
	*colourB = ColourTerm(water * 208 / 120);
	return 0;
}
