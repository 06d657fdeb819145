/*
 * Shoots a straight ray of particles away from a spark that touches it. While ctype names no
 * enabled element, update only looks for one in the 3 by 3 block around the emitter; after that it
 * calls FireRay for each neighbouring spark at the right stage. The ray takes its length from tmp
 * and LIFE's rule from tmp2, and FILT in its path colours what it places further on. The material
 * under the spark decides whether obstacles stop the ray, are destroyed or are passed over.
 */
#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/Simulation.h"

#include <algorithm>

Element_CRAY::Element_CRAY()
{
	Identifier = "DEFAULT_PT_CRAY";
	Name = "CRAY";
	Colour = 0xBBFF00;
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
	Description = "Particle Ray Emitter. Creates a beam of particles set by ctype, range is set by tmp";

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

	Update = &Element_CRAY::update;
	Graphics = &Element::DefaultGraphics;
}

// Packs the colour as opaque 0xAARRGGBB. Each channel is capped at 255 first, since a larger one
// would spill into the channel above it: 300, 16, 0 becomes 0xFFFF1000.
unsigned int Element_CRAY::spectrumToColour(int mask)
{
	int r, g, b;
	Element_PHOT::wavelengthColour(mask, r, g, b);
	return 0xFF000000u | unsigned(std::min(r, 255)) << 16 | unsigned(std::min(g, 255)) << 8 |
		unsigned(std::min(b, 255));
}

namespace {

// One ray of at most length points from (x, y) in the direction (dx, dy), placing particles
// of the emitter's element where they fit.
void FireRay(Simulation* sim, const Particle& emitter, int x, int y, int dx, int dy, bool destroys,
	bool passesAll)
{
	// A tmp of 0 stands for 255 points. A negative tmp makes the loop below run zero times, so
	// nothing is fired.
	int length = emitter.tmp ? emitter.tmp : 255;
	int element = emitter.ctype;
	// LIFE carries its rule above the element number.
	int created = element == PT_LIFE ? int(unsigned(emitter.tmp2) << 8 | PT_LIFE) : element;
	// Stays 0 until the ray meets FILT, and each further FILT replaces it. FILT is tested before
	// the destroying branch, so a destroying ray passes through it too.
	unsigned int colour = 0;
	for (int k = 1; k <= length; ++k)
	{
		int px = x + k * dx, py = y + k * dy;
		if (px < 0 || px >= XRES || py < 0 || py >= YRES)
			return;
		int r = sim->particleMap[py][px];
		int t = r ? MapType(r) : 0;
		// A conductor fills its cell, yet a SPRK ray must still reach the creation call there to
		// spark it. A destroying ray gets no such exception.
		bool sparksConductor = element == PT_SPRK && r && (sim->elements[t].Properties & PROP_CONDUCTS) && !destroys;
		if (!sim->IsPositionBlocked(px, py, element) || sparksConductor)
		{
			// A negative result means nothing was placed; the ray still goes on to the next point.
			int j = sim->CreateParticle(CREATE_WHERE_MOVABLE, px, py, created);
			if (j >= 0)
				sim->particles[j].dcolour = colour;
		}
		else if (t == PT_FILT)
			colour = Element_CRAY::spectrumToColour(sim->particles[MapIndex(r)].ctype);
		else if (destroys)
		{
			// DMND is spared, but it does not stop the ray, which goes on destroying behind it.
			if (t != PT_DMND)
				sim->KillParticle(MapIndex(r));
		}
		else if (t != PT_CRAY && !passesAll)
			return;
	}
}

} // namespace

int Element_CRAY::update(Simulation* sim, int i, int x, int y, int, int, Particle* parts, int pmap[YRES][XRES])
{
	Particle& self = parts[i];
	if (self.ctype > 0 && self.ctype < PT_NUM && sim->elements[self.ctype].Enabled)
	{
		// No ray starts while life is above 0; PROP_LIFE_DEC is set so that life runs down.
		if (self.life)
			return 0;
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
				// Matching a single value of life, not a range, ties the ray to one stage of the
				// spark. The ray leaves on the opposite side: a spark at (-1, 0) fires towards (1,
				// 0). A spark on PSCN destroys, one on INST passes everything.
				if (spark.life == 3)
					FireRay(sim, self, x, y, -rx, -ry, spark.ctype == PT_PSCN, spark.ctype == PT_INST);
			}
		}
		return 0;
	}
	// Without an element of its own, it takes one from what touches it.
	for (int rx = -1; rx <= 1; ++rx)
	{
		for (int ry = -1; ry <= 1; ++ry)
		{
			int nx = x + rx, ny = y + ry;
			if (nx < 0 || nx >= XRES || ny < 0 || ny >= YRES)
				continue;
			int r = sim->photonMap[ny][nx];
			if (!r)
				r = pmap[ny][nx];
			if (!r)
				continue;
			int t = MapType(r);
			// The wiring that triggers the emitter is left out, or it would be learned as the
			// element to shoot. The scan does not stop at a match, so the last fitting neighbour
			// wins.
			if (t != PT_CRAY && t != PT_PSCN && t != PT_INST && t != PT_METL && t != PT_SPRK)
				self.ctype = t;
		}
	}
	return 0;
}
