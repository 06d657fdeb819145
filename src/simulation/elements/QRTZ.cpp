/*
 * Sets up a crystal that cracks under sudden pressure changes and grows by drinking salt water.
 * One update runs in a fixed order: compare the pressure with the last frame, drink, grow at most
 * one new crystal, then share what is left with a neighbour. The steps work through ctype, the
 * growth budget, while tmp carries the shade that the graphics draw and that new crystal inherits.
 */
#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ColourTerms.h"

#include <limits>

Element_QRTZ::Element_QRTZ()
{
	Identifier = "DEFAULT_PT_QRTZ";
	Name = "QRTZ";
	Colour = 0xAADDDD;
	MenuVisible = 1;
	MenuSection = SC_SOLIDS;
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
	Hardness = 0;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 3;
	Description = "Quartz, breakable mineral. Conducts but becomes brittle at lower temperatures.";

	State = ST_SOLID;
	Properties = TYPE_SOLID | PROP_HOT_GLOW | PROP_LIFE_DEC;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 2573.15f;
	HighTemperatureTransition = PT_LAVA;

	Update = &Element_QRTZ::update;
	Graphics = &Element_QRTZ::graphics;
}

int Element_QRTZ::update(Simulation* sim, int i, int x, int y, int, int, Particle* parts, int pmap[YRES][XRES])
{
	// The type is copied before the particle can crack, so the sharing step at the end still looks
	// for the element it had at the start of the frame.
	Particle& self = parts[i];
	const int ownElement = self.type;

	// Cold quartz is brittle: the pressure change it stands shrinks with its temperature.
	if (ownElement == PT_QRTZ)
	{
		// The old reading must move to aux1 before aux2 is overwritten; the other way round the
		// change would come out as 0 and nothing would crack.
		self.aux1 = self.aux2;
		self.aux2 = sim->airPressure[y / CELL][x / CELL];
		// The limit works out as a sixtieth of the temperature: about 4.9 at 295.15 K, but 1.0 at
		// 60 K. A rise and a fall count alike.
		float k = self.temp * 0.33333334f;
		double change = self.aux2 - self.aux1;
		if (change > double(k) * 0.05 || change < double(k) * -0.05)
			sim->ChangeParticleType(i, x, y, PT_PQRT);
	}

	// ctype is the growth budget: salt water drunk and not yet grown into crystal; -1 never
	// drinks or grows.
	if (self.ctype != -1)
	{
		for (int dx = -2; dx <= 2; dx++)
		{
			for (int dy = -2; dy <= 2; dy++)
			{
				int nx = x + dx, ny = y + dy;
				if ((!dx && !dy) || nx < 0 || nx >= XRES || ny < 1 || ny >= YRES)
					continue;
				int entry = pmap[ny][nx];
				if (!entry || MapType(entry) != PT_SLTW)
					continue;
				// One chance in 2500 per salt water particle and frame; several can be drunk in
				// the same scan.
				if (sim->rng() % 2500 < 1)
				{
					sim->KillParticle(MapIndex(entry));
					if (self.ctype < std::numeric_limits<int>::max())
						self.ctype++;
				}
			}
		}
	}

	if (self.ctype > 0)
	{
		// Up to five random tries, stopping at the first crystal placed. Occupied spots and failed
		// creations use up a try but cost no budget.
		for (int attempt = 0; attempt < 5; attempt++)
		{
			int rx = sim->rng() % 3 - 1;
			int ry = sim->rng() % 3 - 1;
			int nx = x + rx, ny = y + ry;
			if (nx < 0 || nx >= XRES || ny < 1 || ny >= YRES || (!rx && !ry) || pmap[ny][nx] || self.ctype <= 0)
				continue;
			// Broken quartz grows whole crystal too.
			int grown = sim->CreateParticle(CREATE_WHERE_MOVABLE, nx, ny, PT_QRTZ);
			if (grown < 0)
				continue;
			parts[grown].tmp = self.tmp;
			self.ctype--;
			// Half of the new crystals are sealed with -1. If the new one is not sealed and the
			// budget has just run out, the parent seals itself one time in 15, so growth dies out
			// in places.
			if (sim->rng() % 10 < 5)
				parts[grown].ctype = -1;
			else if (self.ctype == 0 && sim->rng() % 15 < 1)
				self.ctype = -1;
			break;
		}
	}

	// What is left of the budget evens out with the neighbouring crystal of the same element.
	if (self.ctype > 0)
	{
		for (int attempt = 0; attempt < 9; attempt++)
		{
			int rx = sim->rng() % 5 - 2;
			int ry = sim->rng() % 5 - 2;
			int nx = x + rx, ny = y + ry;
			if (nx < 0 || nx >= XRES || ny < 1 || ny >= YRES || (!rx && !ry))
				continue;
			int entry = pmap[ny][nx];
			if (!entry || MapType(entry) != ownElement)
				continue;
			Particle& other = parts[MapIndex(entry)];
			// Sealed neighbours, and those with as much or more, get nothing, so the difference
			// below is at least 1.
			if (other.ctype < 0 || other.ctype >= self.ctype)
				continue;
			int difference = self.ctype - other.ctype;
			// Moves half the difference: 7 and 2 differ by 5, so 2 move and leave 5 and 4. A
			// difference of 1 would halve to 0, so the whole unit moves and a last unit can wander
			// on through the crystal.
			int share = difference == 1 ? 1 : difference / 2;
			other.ctype += share;
			self.ctype -= share;
			break;
		}
	}
	return 0;
}

// Shaded by tmp: 0 is drawn 80 darker per channel than the colour, 10 is 80 lighter. CLST
// shares it with its shades 0..6.
int Element_QRTZ::graphics(
	RendererBase*, Particle* p, int, int, int*, int*, int* colourR, int* colourG, int* colourB, int*, int*, int*, int*)
{
	// Widened to 64 bits first, so an extreme tmp cannot overflow in the subtraction or the
	// multiplication.
	int shade = ColourTerm((int64_t(p->tmp) - 5) * 16);
	*colourR += shade;
	*colourG += shade;
	*colourB += shade;
	return 0;
}
