// CLNE: learns an element from what touches it and then emits one particle of it per frame.
// The learning and the single emission are shared by BCLN, PCLN, PBCN and (learning) CONV.

#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/GameOfLife.h"
#include "simulation/MenuSections.h"
#include "simulation/Simulation.h"

#include <iterator>

Element_CLNE::Element_CLNE()
{
	Identifier = "DEFAULT_PT_CLNE";
	Name = "CLNE";
	Colour = 0xFFD010;
	MenuVisible = 1;
	MenuSection = SC_SPECIAL;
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
	HeatConduct = 251;
	Description = "Solid. Duplicates any particles it touches.";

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

	Update = &Element_CLNE::update;
	Graphics = &Element::DefaultGraphics;
}

namespace
{
// Pins the numeric ids, so renumbering one of these elements stops the build. PT_LIFE must also
// fit in 8 bits, as emitOnce packs the kind above it.
static_assert(PT_CLNE == 9 && PT_LAVA == 6 && PT_LIFE == 78 && PT_LIGH == 87 && PT_BCLN == 93);
static_assert(PT_PCLN == 74 && PT_PBCN == 153 && PT_STKM == 55 && PT_STKM2 == 128);

// The scan in learn covers the clone's own pixel, so PT_CLNE has to be listed or the clone would
// learn itself.
constexpr int CLONE_SKIP[] = {PT_CLNE, PT_PCLN, PT_BCLN, PT_STKM, PT_PBCN, PT_STKM2};
} // namespace

// A clone counts as learning until ctype names an enabled element and, for PT_LIFE, tmp is a valid
// kind as well. The range test comes first because ct then indexes the element table.
bool Element_CLNE::isLearning(Simulation* sim, const Particle& clone)
{
	int ct = clone.ctype;
	if (ct <= 0 || ct >= PT_NUM || !sim->elements[ct].Enabled)
		return true;
	return ct == PT_LIFE && (clone.tmp < 0 || clone.tmp >= GOL_KIND_COUNT);
}

// Scans the 3 by 3 block without stopping, so the last suitable neighbour in scan order wins. If
// none is found, ctype stays as it was. At each pixel an entry in photonMap hides the one in
// particleMap.
void Element_CLNE::learn(Simulation* sim, int i, int x, int y, const int* skip, int skipCount, bool lavaMaterial)
{
	Particle* parts = sim->particles;
	Particle& clone = parts[i];
	for (int dx = -1; dx <= 1; ++dx)
		for (int dy = -1; dy <= 1; ++dy)
		{
			int nx = x + dx, ny = y + dy;
			if (nx < 0 || nx >= XRES || ny < 0 || ny >= YRES)
				continue;
			int entry = sim->photonMap[ny][nx];
			if (!entry)
				entry = sim->particleMap[ny][nx];
			if (!entry)
				continue;
			// The type is read from the particle and not from the map entry; a slot whose type is
			// 0 is skipped.
			int t = parts[MapIndex(entry)].type;
			bool skipped = !t;
			for (int k = 0; k < skipCount; ++k)
				skipped = skipped || skip[k] == t;
			if (skipped)
				continue;
			clone.ctype = t;
			// LIFE keeps its kind and lava the material it melted from in ctype.
			if (t == PT_LIFE || (lavaMaterial && t == PT_LAVA))
				clone.tmp = parts[MapIndex(entry)].ctype;
		}
}

// Expects isLearning to be false. It tries a single random pixel of the nine, so a call may well
// produce nothing.
void Element_CLNE::emitOnce(Simulation* sim, int i, int x, int y)
{
	Particle* parts = sim->particles;
	const Particle& clone = parts[i];
	int ct = clone.ctype;
	if (ct == PT_LIGH && sim->rng() % 30)
		return;
	int ry = sim->rng() % 3;
	int rx = sim->rng() % 3;
	if (ct == PT_LIFE)
	{
		// The kind sits above the low 8 bits: kind 3 gives 3 * 256 + 78 = 846.
		sim->CreateParticle(CREATE_WHERE_MOVABLE, x - 1 + rx, y - 1 + ry, PT_LIFE | (clone.tmp << 8));
		return;
	}
	int made = sim->CreateParticle(CREATE_WHERE_MOVABLE, x - 1 + rx, y - 1 + ry, ct);
	// The material is handed on only if it is a valid id that melts into lava, as PT_BRCK does;
	// the bounds are tested before the table is indexed.
	if (made >= 0 && ct == PT_LAVA && clone.tmp > 0 && clone.tmp < PT_NUM &&
		sim->elements[clone.tmp].HighTemperatureTransition == PT_LAVA)
		parts[made].ctype = clone.tmp;
}

int Element_CLNE::update(Simulation* sim, int i, int x, int y, int, int, Particle* parts, int[YRES][XRES])
{
	if (!isLearning(sim, parts[i]))
		emitOnce(sim, i, x, y);
	else
		learn(sim, i, x, y, CLONE_SKIP, int(std::size(CLONE_SKIP)), true);
	return 0;
}
