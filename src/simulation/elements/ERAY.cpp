/*
 * Defines a solid emitter that changes one distant particle when it is sparked. For each fitting
 * spark beside it, update calls FireRay in the direction away from that spark. FireRay fills the
 * empty pixels on its way with BRAY until it meets a particle or leaves the grid, and EditParticle
 * then changes the particle met. The emitter's ctype chooses what is edited and its tmp, in most
 * cases, gives the new value.
 */
#include "simulation/elements/ElementClasses.h"

#include "common/MathUtil.h"
#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/Simulation.h"

Element_ERAY::Element_ERAY()
{
	Identifier = "DEFAULT_PT_ERAY";
	Name = "ERAY";
	Colour = 0xFFF400;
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
	Description = "Property Ray. Will edit element values like a ray element would.";

	State = ST_SOLID;
	Properties = TYPE_SOLID;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NO_TRANSITION;

	Update = &Element_ERAY::update;
	Graphics = &Element::DefaultGraphics;
}

namespace {

// The edit an ERAY's ray makes to the particle it hits, chosen by the ERAY's ctype. Type and
// temperature go through the simulation's own checks: a type that is no element removes the
// particle at once, and a temperature stays within 0..9999.
void EditParticle(Simulation* sim, const Particle& emitter, int j, int px, int py)
{
	Particle& part = sim->particles[j];
	int value = emitter.tmp;
	switch (emitter.ctype)
	{
	case PT_FIRE:
		// The remainder wraps: 9998 stays, while 9999 becomes 0. A negative tmp stays negative and
		// is raised to MIN_TEMP.
		part.temp = ClampFloat(float(value % 9999), MIN_TEMP, MAX_TEMP);
		break;
	case PT_CLNE:
		part.ctype = value;
		break;
	case PT_PSCN:
		part.vx = float(value);
		break;
	case PT_NSCN:
		part.vy = float(value);
		break;
	case PT_LIFE:
		part.life = value;
		break;
	case PT_CONV:
	{
		// 300 becomes type 44 and 256 becomes 0. Zero and negative results are caught before the
		// table lookup, so the index used is within 1 to 255.
		int type = value % 256;
		if (type <= 0 || !sim->elements[type].Enabled)
			sim->KillParticle(j);
		else
			sim->ChangeParticleType(j, px, py, type);
		break;
	}
	case PT_BIZR:
		// The one edit that ignores tmp: the emitter's own decoration colour is copied.
		part.dcolour = emitter.dcolour;
		break;
	case PT_ACEL:
		part.tmp = value;
		break;
	case PT_DCEL:
		part.tmp2 = value;
		break;
	// A ctype without an edit of its own, 0 included, destroys the target.
	default:
		sim->KillParticle(j);
		break;
	}
}

void FireRay(Simulation* sim, const Particle& emitter, int x, int y, int dx, int dy)
{
	// The loop has no bound of its own. It ends because update never passes a zero direction, so
	// each step moves towards an edge.
	for (int k = 1;; ++k)
	{
		int px = x + k * dx, py = y + k * dy;
		if (px < 0 || px >= XRES || py < 0 || py >= YRES)
			return;
		int r = sim->particleMap[py][px];
		// Existing BRAY is passed through like an empty pixel, so crossing beams neither block nor
		// edit each other. The ray goes on even where no BRAY could be created.
		if (!r || MapType(r) == PT_BRAY)
		{
			int j = sim->CreateParticle(CREATE_WHERE_MOVABLE, px, py, PT_BRAY);
			if (j >= 0)
			{
				sim->particles[j].dcolour = 0x22110;
				sim->particles[j].life = 5;
			}
			continue;
		}
		EditParticle(sim, emitter, MapIndex(r), px, py);
		return;
	}
}

} // namespace

int Element_ERAY::update(Simulation* sim, int i, int x, int y, int, int, Particle* parts, int pmap[YRES][XRES])
{
	for (int rx = -1; rx <= 1; ++rx)
	{
		for (int ry = -1; ry <= 1; ++ry)
		{
			int nx = x + rx, ny = y + ry;
			if ((!rx && !ry) || nx < 0 || nx >= XRES || ny < 1 || ny >= YRES)
				continue;
			int r = pmap[ny][nx];
			// Testing for one exact life value ties the shot to a single moment of the spark
			// rather than its whole duration. A spark on the left, at (-1, 0), fires to the right,
			// and several sparks at that moment fire one ray each.
			if (r && MapType(r) == PT_SPRK && parts[MapIndex(r)].life == 3)
				FireRay(sim, parts[i], x, y, -rx, -ry);
		}
	}
	return 0;
}
