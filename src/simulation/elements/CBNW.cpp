// Carbonated water: loses its gas at low pressure, fizzes when powder falls in, and the fizz
// spreads through touching carbonated water until it ends in CO2.
#include "simulation/elements/ElementClasses.h"

#include "common/MathUtil.h"
#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ColourTerms.h"

Element_CBNW::Element_CBNW()
{
	Identifier = "DEFAULT_PT_CBNW";
	Name = "BUBW";
	Colour = 0x2030D0;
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
	Weight = 30;

	Temperature = 293.15f;
	HeatConduct = 29;
	Description = "Carbonated water. Conducts electricity. Freezes. Extinguishes fires.";

	State = ST_LIQUID;
	Properties = TYPE_LIQUID | PROP_CONDUCTS | PROP_NEUTPENETRATE | PROP_LIFE_DEC;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = 273.15f;
	LowTemperatureTransition = PT_ICEI;
	HighTemperature = 373.0f;
	HighTemperatureTransition = PT_WTRV;

	Update = &Element_CBNW::update;
	Graphics = &Element_CBNW::graphics;
}

namespace
{
// The gas keeps ctype 5 to carry its water, which it gives back later.
void Degas(Simulation* sim, int i, int x, int y, float pressureRise)
{
	sim->ChangeParticleType(i, x, y, PT_CO2);
	if (sim->particles[i].type == PT_CO2)
		sim->particles[i].ctype = 5;
	sim->airPressure[y / CELL][x / CELL] += pressureRise;
}
} // namespace

int Element_CBNW::update(Simulation* sim, int i, int x, int y, int, int, Particle* parts, int pmap[YRES][XRES])
{
	Particle& self = parts[i];
	int fizzOnEntry = self.tmp;
	float pressure = sim->airPressure[y / CELL][x / CELL];

	if (pressure <= 3.0f && (sim->rng() % 80000 < 20 || pressure <= -0.5f))
		Degas(sim, i, x, y, 0.5f);
	if (!self.type)
		return 1;
	if (self.tmp > 0)
		self.tmp--;
	if (sim->rng() % 200 == 0)
		self.tmp2 = sim->rng() % 40;
	else if (self.tmp2 != 20)
		self.tmp2 += self.tmp2 > 20 ? -1 : 1;
	if (fizzOnEntry == 1 && sim->rng() % 4 != 0)
		Degas(sim, i, x, y, 0.2f);
	if (!self.type)
		return 1;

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
			int properties = sim->elements[rt].Properties;
			bool fizzStarted = false;
			if ((properties & TYPE_PART) && self.tmp == 0 && sim->rng() % 250 == 0)
			{
				self.tmp = sim->rng() % 25;
				fizzStarted = true;
			}
			if (!fizzStarted && (properties & TYPE_SOLID) && rt != PT_DMND && rt != PT_GLAS && self.tmp == 0)
			{
				float nearSurface = 2.0f - sim->airPressure[y / CELL][x / CELL];
				if (nearSurface > float(sim->rng() % 20000) && sim->rng() % 2 != 0)
				{
					Degas(sim, i, x, y, 0.2f);
					if (!self.type)
						return 1;
				}
			}
			if (rt == PT_CBNW)
			{
				// The fizz runs one frame behind in slots visited later in the frame; a count from
				// a save may lie anywhere, and stops at the ends of the range.
				if (!self.tmp && parts[n].tmp)
					self.tmp = SaturatingSubtract(parts[n].tmp, n > i ? 1 : 0);
				else if (self.tmp && !parts[n].tmp)
					parts[n].tmp = SaturatingAdd(self.tmp, n > i ? 1 : 0);
			}
			if (Element_WATR::meetRubidiumOrFire(sim, i, x, y, rt, n, false))
				return 1;
		}
	}
	return 0;
}

// The colour shimmers with tmp2, strongest in blue.
int Element_CBNW::graphics(
	RendererBase*, Particle* p, int, int, int*, int*, int* colourR, int* colourG, int* colourB, int*, int*, int*, int*)
{
	const int64_t shimmer = int64_t(p->tmp2) - 20;
	*colourR += ColourTerm(shimmer);
	*colourG += ColourTerm(2 * shimmer);
	*colourB += ColourTerm(8 * shimmer);
	return 0;
}
