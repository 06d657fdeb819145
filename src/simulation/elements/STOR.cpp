// STOR: holds one particle (in the pipe encoding) and lets it out when a PSCN spark arrives.

#include "simulation/elements/ElementClasses.h"

#include "common/MathUtil.h"
#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/PixelModes.h"
#include "simulation/Simulation.h"

Element_STOR::Element_STOR()
{
	Identifier = "DEFAULT_PT_STOR";
	Name = "STOR";
	Colour = 0x50DFDF;
	MenuVisible = 1;
	MenuSection = SC_POWERED;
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
	Description = "Solid. Stores a single particle, releases when charged with PSCN, also passes to PIPE";

	State = ST_NONE;
	Properties = TYPE_SOLID;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NO_TRANSITION;

	Update = &Element_STOR::update;
	Graphics = &Element_STOR::graphics;
}

namespace
{
// The build stops if one of these four element numbers changes. A held element is kept as its bare
// number in tmp.
static_assert(PT_STOR == 83 && PT_SPRK == 15 && PT_PSCN == 35 && PT_SOAP == 149);

// After a release the store takes nothing in until life has run from 10 to 0. Without this pause
// it could swallow the particle it has just let out.
constexpr int REFRACTORY_FRAMES = 10;

// Below first, then its own row, then above; the column below before its right and left.
void Release(Simulation* sim, Particle& store, int x, int y)
{
	// The held element is only used when it is one: a tmp written from outside may be anything.
	if (store.tmp <= 0 || store.tmp >= PT_NUM)
		return;
	// y grows downwards, so row offset 1 is the row below.
	static constexpr int rows[3] = {1, 0, -1};
	static constexpr int columns[3] = {0, 1, -1};
	for (int ry : rows)
		for (int rx : columns)
		{
			// A negative result means the place was refused and the next one is tried. If all nine
			// refuse, tmp stays set and the particle is kept for a later try.
			int made = sim->CreateParticle(CREATE_WHERE_MOVABLE, x + rx, y + ry, store.tmp);
			if (made < 0)
				continue;
			Particle& part = sim->particles[made];
			// The saved values go in after creation, so they replace what the new particle started
			// with. This mirrors the packing in update: tmp2 holds life, aux1 holds tmp and aux2
			// holds ctype.
			part.temp = store.temp;
			part.life = store.tmp2;
			part.tmp = Element_PIPE::storedInt(store.aux1);
			part.ctype = Element_PIPE::storedInt(store.aux2);
			// Zero in tmp is what marks the store as empty, so it is cleared only once a particle
			// has really been made.
			store.tmp = 0;
			store.life = REFRACTORY_FRAMES;
			return;
		}
}
} // namespace

int Element_STOR::update(Simulation* sim, int i, int x, int y, int, int, Particle* parts, int pmap[YRES][XRES])
{
	Particle& store = parts[i];
	// The pause runs down only while the store is empty. The step comes before the scan, so the
	// tenth update after a release can already take a particle in.
	if (store.life && !store.tmp)
		store.life = SaturatingSubtract(store.life, 1);
	for (int dx = -2; dx <= 2; ++dx)
		for (int dy = -2; dy <= 2; ++dy)
		{
			int nx = x + dx, ny = y + dy;
			if ((!dx && !dy) || nx < 0 || nx >= XRES || ny < 1 || ny >= YRES)
				continue;
			int entry = pmap[ny][nx];
			// The type is read from the particle itself, because a map entry can outlive a
			// particle killed earlier in the pass.
			if (!entry || !parts[MapIndex(entry)].type)
				continue;
			int j = MapIndex(entry);
			Particle& neighbour = parts[j];
			int t = neighbour.type;
			// Intake needs an empty, rested store and a neighbour that is not solid. A ctype of 0
			// accepts any such element, another value only that one.
			if (!store.tmp && !store.life && t != PT_STOR && !(sim->elements[t].Properties & TYPE_SOLID) &&
				(!store.ctype || store.ctype == t))
			{
				// The link has to be undone while particle j still exists, so this comes before
				// the kill.
				if (t == PT_SOAP)
					sim->DetachLinkedParticle(j);
				store.tmp = t;
				store.temp = neighbour.temp;
				store.tmp2 = neighbour.life;
				store.aux1 = float(neighbour.tmp);
				store.aux2 = float(neighbour.ctype);
				sim->KillParticle(j);
				continue;
			}
			// A spark set to life 4 does not count yet; it triggers at 3, 2 or 1. A store filled
			// earlier in this same scan can be emptied by a spark found later in it.
			if (store.tmp && t == PT_SPRK && neighbour.ctype == PT_PSCN && neighbour.life > 0 && neighbour.life < 4)
				Release(sim, store, x, y);
		}
	return 0;
}

int Element_STOR::graphics(RendererBase*, Particle* p, int, int, int* pixelMode, int*, int* colourR, int* colourG,
	int* colourB, int*, int*, int*, int*)
{
	// The full colour equals the element's base colour, and the empty one is 48 lower in each
	// channel.
	if (p->tmp)
	{
		*pixelMode |= PMODE_GLOW;
		*colourR = 80;
		*colourG = 223;
		*colourB = 223;
	}
	else
	{
		*colourR = 32;
		*colourG = 175;
		*colourB = 175;
	}
	return 0;
}
