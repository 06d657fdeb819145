// PCLN: a clone that emits only while powered: a PSCN spark switches it on (life 10), an NSCN
// spark starts switching it off (9, counting down to 0), and both spread through touching PCLN.
// Its powered emission is shared with PBCN.

#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ColourTerms.h"

#include <iterator>

Element_PCLN::Element_PCLN()
{
	Identifier = "DEFAULT_PT_PCLN";
	Name = "PCLN";
	Colour = 0x3B3B0A;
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
	HeatConduct = 251;
	Description = "Solid. When activated, duplicates any particles it touches.";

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

	Update = &Element_PCLN::update;
	Graphics = &Element_PCLN::graphics;
}

namespace
{
// The numbers of these elements are fixed at compile time, so renumbering one stops the build
// here.
static_assert(PT_SPRK == 15 && PT_PSCN == 35 && PT_NSCN == 36 && PT_PHOT == 31 && PT_LIFE == 78);

constexpr int POWERED = 10;
constexpr int SWITCHING_OFF = 9;
constexpr int POWERED_CLONE_SKIP[] = {PT_CLNE, PT_PCLN, PT_BCLN, PT_STKM, PT_PBCN, PT_STKM2, PT_SPRK, PT_PSCN,
	PT_NSCN};
} // namespace

// Expects the caller to have checked that the clone is powered and has learned an element; neither
// is tested here. Photons and LIFE get their own branches, as they need a velocity or a variant,
// and everything else goes through the plain clone's emission.
void Element_PCLN::emitPowered(Simulation* sim, int i, int x, int y)
{
	Particle* parts = sim->particles;
	const Particle& clone = parts[i];
	if (clone.ctype == PT_PHOT)
	{
		for (int dx = -1; dx <= 1; ++dx)
			for (int dy = -1; dy <= 1; ++dy)
			{
				if (!dx && !dy)
					continue;
				// A negative result means no photon was made there, so there is no slot to set up.
				int photon = sim->CreateParticle(CREATE_WHERE_MOVABLE, x + dx, y + dy, PT_PHOT);
				if (photon < 0)
					continue;
				// Each photon flies straight away from the clone: the one at (-1, 1) gets velocity
				// (-3, 3), so diagonal ones are faster than those at the sides.
				parts[photon].vx = float(3 * dx);
				parts[photon].vy = float(3 * dy);
				// Not yet visited this frame: without the mark it would move before it is seen.
				if (photon > i)
					parts[photon].flags |= FLAG_SKIPMOVE;
			}
	}
	else if (clone.ctype == PT_LIFE)
	{
		// The LIFE variant in tmp is packed above the element number: with tmp 3 the argument is
		// 78 + 768 = 846.
		for (int dx = -1; dx <= 1; ++dx)
			for (int dy = -1; dy <= 1; ++dy)
				sim->CreateParticle(CREATE_WHERE_MOVABLE, x + dx, y + dy, PT_LIFE | (clone.tmp << 8));
	}
	else
		Element_CLNE::emitOnce(sim, i, x, y);
}

int Element_PCLN::update(Simulation* sim, int i, int x, int y, int, int, Particle* parts, int pmap[YRES][XRES])
{
	Particle& clone = parts[i];
	// Runs before the scan, so a state set by a spark this frame is not reduced until the next
	// call.
	if (clone.life > 0 && clone.life != POWERED)
		clone.life--;
	for (int dx = -2; dx <= 2; ++dx)
		for (int dy = -2; dy <= 2; ++dy)
		{
			int nx = x + dx, ny = y + dy;
			if ((!dx && !dy) || nx < 0 || nx >= XRES || ny < 1 || ny >= YRES)
				continue;
			int entry = pmap[ny][nx];
			if (!entry)
				continue;
			const Particle& neighbour = parts[MapIndex(entry)];
			// Only sparks with life 1 to 3 count, so a fresh spark at 4 or more does not switch
			// the clone yet.
			if (neighbour.type == PT_SPRK && neighbour.life > 0 && neighbour.life < 4)
			{
				// Later neighbours overwrite earlier ones: with both kinds of spark in range, the
				// last in scan order decides.
				if (neighbour.ctype == PT_PSCN)
					clone.life = POWERED;
				else if (neighbour.ctype == PT_NSCN)
					clone.life = SWITCHING_OFF;
			}
			if (neighbour.type == PT_PCLN)
			{
				// Here the clone takes its state from its neighbours, where PBCN also writes to
				// them. Only a clone at exactly 0 is switched on this way, so one that is counting
				// down is not relit by neighbours still at 10.
				if (clone.life == POWERED && neighbour.life > 0 && neighbour.life < POWERED)
					clone.life = SWITCHING_OFF;
				else if (!clone.life && neighbour.life == POWERED)
					clone.life = POWERED;
			}
		}
	// Learning comes before emission, so a powered clone that learns its element now can emit in
	// the same frame.
	if (Element_CLNE::isLearning(sim, clone))
		Element_CLNE::learn(sim, i, x, y, POWERED_CLONE_SKIP, int(std::size(POWERED_CLONE_SKIP)), true);
	if (!Element_CLNE::isLearning(sim, clone) && clone.life == POWERED)
		emitPowered(sim, i, x, y);
	return 0;
}

int Element_PCLN::graphics(RendererBase*, Particle* p, int, int, int*, int*, int* colourR, int* colourG, int*, int*,
	int*, int*, int*)
{
	// Red and green rise equally, giving a yellow tint: 40 each at life 4, and at most 100 each.
	int power = p->life < POWERED ? p->life : POWERED;
	*colourR += ColourTerm(10 * int64_t(power));
	*colourG += ColourTerm(10 * int64_t(power));
	return 0;
}
