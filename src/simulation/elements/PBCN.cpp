// PBCN: the powered clone that breaks under pressure. It does not look for sparks itself: the
// SPRK update powers and unpowers it, and a powered PBCN passes its power on to its neighbours.

#include "simulation/elements/ElementClasses.h"

#include "common/MathUtil.h"
#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ColourTerms.h"

#include <iterator>

Element_PBCN::Element_PBCN()
{
	Identifier = "DEFAULT_PT_PBCN";
	Name = "PBCN";
	Colour = 0x3B1D0A;
	MenuVisible = 1;
	MenuSection = SC_POWERED;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = 0.0f;
	AirLoss = 0.97f;
	Loss = 0.5f;
	Collision = 0.0f;
	Gravity = 0.0f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 0;

	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 12;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 251;
	Description = "Powered breakable clone";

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

	Update = &Element_PBCN::update;
	Graphics = &Element_PBCN::graphics;
}

namespace
{
static_assert(PT_PBCN == 153 && PT_SPRK == 15 && PT_PSCN == 35 && PT_NSCN == 36);

// Life doubles as the power state: 10 is held, 9 down to 1 is the way to off, and 0 is off.
constexpr int POWERED = 10;
constexpr int SWITCHING_OFF = 9;
// Handed to learn as the elements this clone must not copy: other clones, both stickmen, sparks
// and the two switching conductors.
constexpr int POWERED_CLONE_SKIP[] = {PT_CLNE, PT_PCLN, PT_BCLN, PT_STKM, PT_PBCN, PT_STKM2, PT_SPRK, PT_PSCN,
	PT_NSCN};
} // namespace

int Element_PBCN::update(Simulation* sim, int i, int x, int y, int, int, Particle* parts, int pmap[YRES][XRES])
{
	Particle& clone = parts[i];
	int cx = x / CELL, cy = y / CELL;
	// Exactly 10 is exempt from the countdown, so power lasts until something sets 9; from there
	// it takes nine calls to reach 0.
	if (clone.life > 0 && clone.life != POWERED)
		clone.life--;
	// Pressure above 4 starts a breaking countdown of 80 to 119 frames. Once it runs, a later fall
	// in pressure does not stop it, and the test on tmp2 keeps it from being restarted.
	if (!clone.tmp2 && sim->airPressure[cy][cx] > 4.0f)
		clone.tmp2 = sim->rng() % 40 + 80;
	if (clone.tmp2)
	{
		// While breaking, the clone is pushed by the air of its cell, although Advection is 0.
		clone.vx += 0.1f * sim->airVelocityX[cy][cx];
		clone.vy += 0.1f * sim->airVelocityY[cy][cx];
		// A countdown from a save may start anywhere; it stops at the bottom of the range.
		clone.tmp2 = SaturatingSubtract(clone.tmp2, 1);
		if (clone.tmp2 == 0)
		{
			sim->KillParticle(i);
			// The slot is dead, so nothing below may use it; 1 reports that to the caller.
			return 1;
		}
	}
	if (Element_CLNE::isLearning(sim, clone))
		Element_CLNE::learn(sim, i, x, y, POWERED_CLONE_SKIP, int(std::size(POWERED_CLONE_SKIP)), true);
	if (clone.life == POWERED)
	{
		for (int dx = -2; dx <= 2; ++dx)
			for (int dy = -2; dy <= 2; ++dy)
			{
				int nx = x + dx, ny = y + dy;
				if ((!dx && !dy) || nx < 0 || nx >= XRES || ny < 1 || ny >= YRES)
					continue;
				int entry = pmap[ny][nx];
				// The type is read from the particle and not from the map entry, which may be
				// stale.
				if (!entry || parts[MapIndex(entry)].type != PT_PBCN)
					continue;
				Particle& neighbour = parts[MapIndex(entry)];
				// A neighbour already counting down pulls this clone with it, while an idle one is
				// switched on. That is how both states travel through a block.
				if (neighbour.life > 0 && neighbour.life < POWERED)
					clone.life = SWITCHING_OFF;
				else if (!neighbour.life)
					neighbour.life = POWERED;
			}
	}
	// Both conditions are tested afresh, because learn may just have found an element and the scan
	// may have lowered life to 9.
	if (!Element_CLNE::isLearning(sim, clone) && clone.life == POWERED)
		Element_PCLN::emitPowered(sim, i, x, y);
	return 0;
}

int Element_PBCN::graphics(RendererBase*, Particle* p, int, int, int*, int*, int* colourR, int* colourG, int*, int*,
	int*, int*, int*)
{
	// Capped at 10, so full power adds 100 to red and 50 to green; at life 6 it adds 60 and 30.
	// The products are 64-bit because a stored life may be a large negative number.
	int power = p->life < POWERED ? p->life : POWERED;
	*colourR += ColourTerm(10 * int64_t(power));
	*colourG += ColourTerm(10 * int64_t(power) / 2);
	return 0;
}
