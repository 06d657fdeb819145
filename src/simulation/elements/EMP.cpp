/*
 * Defines a solid that answers a nearby spark with one pulse across the whole simulation. When it
 * is idle and ChargedSparkNearby finds a spark, update sets its life as a recharge time and walks
 * the particle array. Each charged particle found may be damaged itself and is then handed to
 * DamageAround, which damages its neighbours. All damage is drawn from the simulation's random
 * generator, so adding or reordering a roll changes every later result. The graphics callback
 * shows the remaining recharge time as a colour.
 */
#include "simulation/elements/ElementClasses.h"

#include "common/MathUtil.h"
#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/Simulation.h"

#include <algorithm>

Element_EMP::Element_EMP()
{
	Identifier = "DEFAULT_PT_EMP";
	Name = "EMP";
	Colour = 0x66AAFF;
	MenuVisible = 1;
	MenuSection = SC_ELEC;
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
	Hardness = 3;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 121;
	Description = "Breaks activated electronics.";

	State = ST_SOLID;
	Properties = TYPE_SOLID | PROP_LIFE_DEC;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NO_TRANSITION;

	Update = &Element_EMP::update;
	Graphics = &Element_EMP::graphics;
}

namespace {

// Only life 1 to 3 counts, so a spark that SparkNeighbour has just made with life 4 does not
// trigger the pulse until it has aged.
bool ChargedSparkNearby(Simulation* sim, int x, int y)
{
	// Unlike the other scans this one admits row 0.
	for (int dx = -2; dx <= 2; ++dx)
	{
		for (int dy = -2; dy <= 2; ++dy)
		{
			int nx = x + dx, ny = y + dy;
			if ((!dx && !dy) || nx < 0 || nx >= XRES || ny < 0 || ny >= YRES)
				continue;
			int entry = sim->particleMap[ny][nx];
			if (MapType(entry) == PT_SPRK && sim->particles[MapIndex(entry)].life > 0 &&
				sim->particles[MapIndex(entry)].life < 4)
				return true;
		}
	}
	return false;
}

// The clamp lets hits add up without leaving the allowed range: several may strike one particle in
// a single pulse.
void Heat(Particle& part, float amount)
{
	part.temp = ClampFloat(part.temp + amount, MIN_TEMP, MAX_TEMP);
}

// Damage done by the pulse around one charged particle p at (px, py).
void DamageAround(Simulation* sim, int px, int py, bool electronics)
{
	Particle* parts = sim->particles;
	for (int nx = px - 2; nx <= px + 2; ++nx)
	{
		for (int ny = py - 2; ny <= py + 2; ++ny)
		{
			// The centre is left out because update deals with the charged particle itself.
			if (nx < 0 || nx >= XRES || ny < 0 || ny >= YRES || (nx == px && ny == py))
				continue;
			int entry = sim->particleMap[ny][nx];
			if (!entry)
				continue;
			int n = MapIndex(entry);
			// Type and index are read once per pixel. METL that turns into BMTL below is still
			// treated as METL for the rest of this visit, and gets the BMTL rolls only if another
			// charged particle reaches it.
			int t = MapType(entry);
			if (electronics)
			{
				// The rolls are independent, so a BMTL particle can take both 3000 and 1000
				// degrees in one visit.
				if ((t == PT_METL || t == PT_BMTL) && sim->rng() % 280 == 0)
					Heat(parts[n], 3000.0f);
				if (t == PT_BMTL && sim->rng() % 160 == 0)
					Heat(parts[n], 1000.0f);
				if (t == PT_METL && sim->rng() % 300 == 0)
					sim->ChangeParticleType(n, nx, ny, PT_BMTL);
				if (t == PT_WIFI && sim->rng() % 8 == 0)
				{
					parts[n].temp = float(sim->rng() % 9999);
					// This roll is nested in the 1 in 8 above, so a WIFI particle breaks in about
					// 1 of 128 visits.
					if (sim->rng() % 16 == 0)
					{
						sim->CreateParticle(n, nx, ny, PT_BREC);
						Heat(parts[n], 1000.0f);
					}
				}
			}
			// From here on the damage does not depend on the electronics flag: even a spark in
			// plain metal can break a SWCH, ARAY or DLAY setting beside it.
			if (t == PT_SWCH && sim->rng() % 100 == 0)
			{
				sim->ChangeParticleType(n, nx, ny, PT_BREC);
				if (sim->rng() % 100 == 0)
					Heat(parts[n], 2000.0f);
			}
			if (t == PT_ARAY && sim->rng() % 60 == 0)
			{
				sim->CreateParticle(n, nx, ny, PT_BREC);
				Heat(parts[n], 1000.0f);
			}
			// Sets a whole number of degrees from 0 to 255 °C, stored in kelvin.
			if (t == PT_DLAY && sim->rng() % 70 == 0)
				parts[n].temp = float(sim->rng() % 256) + 273.15f;
		}
	}
}

} // namespace

// An electromagnetic pulse: one charged spark near the EMP fries electronics everywhere.
int Element_EMP::update(Simulation* sim, int i, int x, int y, int, int, Particle* parts, int[YRES][XRES])
{
	// A nonzero life means the last pulse is still being recovered from. PROP_LIFE_DEC counts it
	// down, so one spark cannot fire the same EMP again and again.
	if (parts[i].life != 0 || !ChargedSparkNearby(sim, x, y))
		return 0;
	parts[i].life = 220;
	// Pulses add up in the flash but stop at 40: from 39 the next one gives 40, not 42.
	sim->empFlash = std::min(sim->empFlash + 3, 40);

	for (int r = 0; r <= sim->lastActiveParticle; ++r)
	{
		Particle& p = parts[r];
		int t = p.type;
		// Charged means any spark, a SWCH at a level other than 0 (off) or 10 (on), or a WIRE with
		// a positive ctype.
		if (!(t == PT_SPRK || (t == PT_SWCH && p.life != 0 && p.life != 10) || (t == PT_WIRE && p.ctype > 0)))
			continue;
		int px = int(p.x), py = int(p.y);
		// For a spark, ctype names the conductor carrying it, as SparkNeighbour stores it. A spark
		// in METL is therefore charged but not electronics: it is spared itself and has the milder
		// effect on its surroundings.
		bool electronics = p.ctype == PT_PSCN || p.ctype == PT_NSCN || p.ctype == PT_PTCT ||
			p.ctype == PT_NTCT || p.ctype == PT_INST || p.ctype == PT_SWCH || t == PT_WIRE || t == PT_SWCH;
		if (electronics)
		{
			if (sim->elements[t].HeatConduct && sim->rng() % 100 == 0)
				Heat(p, 3000.0f);
			// The map entry lives at the rounded pixel, which may differ from the truncated one.
			if (sim->rng() % 80 == 0)
				sim->ChangeParticleType(r, PixelOf(p.x), PixelOf(p.y), PT_BREC);
			else if (sim->rng() % 120 == 0)
				sim->ChangeParticleType(r, PixelOf(p.x), PixelOf(p.y), PT_NTCT);
		}
		// The position and the flag were taken before the rolls above, so a particle that has just
		// broken still damages its surroundings.
		DamageAround(sim, px, py, electronics);
	}
	return 0;
}

int Element_EMP::graphics(RendererBase*, Particle* p, int, int, int*, int*, int* colourR, int* colourG,
	int* colourB, int*, int*, int*, int*)
{
	// At life 100 the colour is 150, 150, 100. At the full 220 blue is cut to 0, and at 0 the
	// element keeps its normal colour.
	if (p->life > 0)
	{
		// Any life above 170 gives full red and green; the cut keeps the product in range.
		*colourR = *colourG = std::min(int(std::min(p->life, 256) * 1.5), 255);
		*colourB = std::clamp(200 - p->life, 0, 255);
	}
	return 0;
}
