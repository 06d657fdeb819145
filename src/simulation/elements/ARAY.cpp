/*
 * Fires straight rays out of an emitter when a fresh spark touches it. The update finds the sparks
 * and calls FireRay for each, which walks cell by cell, leaves PT_BRAY in empty cells and reacts
 * to whatever it meets. RayPasses names what lets a ray through, and ReleaseStored empties a store
 * that is hit. The spark's ctype picks the kind of ray: PT_PSCN erases, PT_INST carries on through
 * conductors.
 */
#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/Simulation.h"

Element_ARAY::Element_ARAY()
{
	Identifier = "DEFAULT_PT_ARAY";
	Name = "ARAY";
	Colour = 0xFFBB00;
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
	Hardness = 1;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 0;
	Description = "Ray Emitter. Rays create points when they collide";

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

	Update = &Element_ARAY::update;
	Graphics = &Element::DefaultGraphics;
}

namespace {

bool InsideGrid(int x, int y)
{
	return x >= 0 && x < XRES && y >= 0 && y < YRES;
}

// A STOR hit by a ray lets its particle out beside it, below first.
void ReleaseStored(Simulation* sim, Particle& store, int px, int py)
{
	// An empty store still gets life 10, the same value that a successful release sets.
	if (!store.tmp)
	{
		store.life = 10;
		return;
	}
	// The row below is tried first, then the store's own row, then the one above; within a row the
	// middle column comes before the sides.
	const int rows[3] = {py + 1, py, py - 1};
	const int columns[3] = {px, px + 1, px - 1};
	for (int row : rows)
	{
		for (int column : columns)
		{
			// Once released, tmp is 0 and the remaining tries create nothing.
			int k = sim->CreateParticle(CREATE_WHERE_MOVABLE, column, row, store.tmp);
			if (k < 0)
				continue;
			Particle& released = sim->particles[k];
			released.temp = store.temp;
			released.life = store.tmp2;
			released.tmp = int(store.aux1);
			released.ctype = int(store.aux2);
			store.tmp = 0;
			store.life = 10;
		}
	}
}

// Elements a ray runs through untouched.
bool RayPasses(const Particle& part, int t)
{
	return t == PT_INWR || (t == PT_SPRK && part.ctype == PT_INWR) || t == PT_ARAY || t == PT_WIFI ||
		(t == PT_SWCH && part.life >= 10);
}

// One ray from (x, y) in the direction (dx, dy); colour is the wavelength mask the ray has
// picked up from filters so far (it carries over to later rays of the same update).
void FireRay(Simulation* sim, const Particle& emitter, int x, int y, int dx, int dy, bool erases,
	bool passesConductors, int& colour)
{
	// The loop has no upper bound of its own; it ends at the grid edge or at an obstacle. That
	// requires dx and dy not both to be 0.
	for (int k = 1;; ++k)
	{
		int px = x + k * dx, py = y + k * dy;
		if (!InsideGrid(px, py))
			return;
		int r = sim->particleMap[py][px];
		if (!r)
		{
			int k2 = sim->CreateParticle(CREATE_WHERE_MOVABLE, px, py, PT_BRAY);
			if (k2 >= 0)
			{
				Particle& ray = sim->particles[k2];
				ray.temp = emitter.temp;
				if (erases)
				{
					ray.tmp = 2;
					ray.life = 2;
				}
				else
					ray.ctype = colour;
			}
			continue;
		}
		int t = MapType(r);
		Particle& part = sim->particles[MapIndex(r)];
		// An erasing ray cuts existing beam points to life 1 and empties stores without releasing
		// their contents. It crosses filters without taking their colour.
		if (erases)
		{
			if (t == PT_BRAY)
				part.life = 1;
			else if (t == PT_STOR)
			{
				part.tmp = 0;
				part.life = 0;
			}
			else if (!RayPasses(part, t) && t != PT_FILT)
				return;
			continue;
		}
		// A plain beam point stops the ray. In the cell next to the emitter, where k is 1, it does
		// so without becoming a collision point.
		if (t == PT_BRAY && part.tmp == 0)
		{
			// Two rays crossing leave a lasting collision point.
			if (k > 1)
			{
				part.life = 1020;
				part.tmp = 1;
				if (!part.ctype)
					part.ctype = colour;
			}
			return;
		}
		// An existing collision point is renewed and crossed. Points with tmp 2, left by erasing
		// rays, match none of these cases and end in the last branch, which stops the ray.
		if (t == PT_BRAY && part.tmp == 1)
			part.life = 1020;
		else if (t == PT_FILT)
			colour = part.ctype;
		else if (t == PT_STOR)
			ReleaseStored(sim, part, px, py);
		else if (!RayPasses(part, t))
		{
			if (k > 1)
				sim->CreateParticle(CREATE_WHERE_MOVABLE, px, py, PT_SPRK);
			// Read after the spark attempt because part refers to the live particle: a conductor
			// that has just turned into PT_SPRK counts as charged, with its former type in ctype.
			bool charged = part.type == PT_SPRK && part.ctype > 0 && part.ctype < PT_NUM &&
				(sim->elements[part.ctype].Properties & PROP_CONDUCTS);
			if (!passesConductors || !charged)
				return;
		}
	}
}

} // namespace

int Element_ARAY::update(Simulation* sim, int i, int x, int y, int, int, Particle* parts, int pmap[YRES][XRES])
{
	if (parts[i].life)
		return 0;
	int colour = 0;
	for (int rx = -1; rx <= 1; ++rx)
	{
		for (int ry = -1; ry <= 1; ++ry)
		{
			int nx = x + rx, ny = y + ry;
			if ((!rx && !ry) || nx < 0 || nx >= XRES || ny < 1 || ny >= YRES)
				continue;
			int r = pmap[ny][nx];
			if (!r || MapType(r) != PT_SPRK)
				continue;
			const Particle& spark = parts[MapIndex(r)];
			// Accepting a single value of life keeps one spark from firing at every step of its
			// countdown.
			if (spark.life != 3)
				continue;
			// The ray runs away from the spark.
			FireRay(sim, parts[i], x, y, -rx, -ry, spark.ctype == PT_PSCN, spark.ctype == PT_INST, colour);
		}
	}
	return 0;
}
