/*
 * Destroys the particles around it and wears itself out doing so. The update walks the eight
 * adjacent cells, skips the exempt types, and counts each remaining contact in life, which carries
 * over between updates. Every neighbour it removes also lowers the air pressure in its own air
 * cell.
 */
#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/Simulation.h"

#include <limits>

Element_AMTR::Element_AMTR()
{
	Identifier = "DEFAULT_PT_AMTR";
	Name = "AMTR";
	Colour = 0x808080;
	MenuVisible = 1;
	MenuSection = SC_NUCLEAR;
	Enabled = 1;

	Advection = 0.7f;
	AirDrag = 0.02f;
	AirLoss = 0.96f;
	Loss = 0.8f;
	Collision = 0.0f;
	Gravity = 0.1f;
	Diffusion = 1.0f;
	HotAir = 0.0f;
	Falldown = 0;

	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 0;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 70;
	Description = "Anti-Matter, Destroys a majority of particles";

	State = ST_NONE;
	Properties = TYPE_PART;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NO_TRANSITION;

	Update = &Element_AMTR::update;
	Graphics = &Element::DefaultGraphics;
}

int Element_AMTR::update(Simulation* sim, int i, int x, int y, int, int, Particle* parts, int pmap[YRES][XRES])
{
	// Anti-matter annihilates what it touches, a tenth of it into light, and drops the pressure;
	// life counts the contacts, and the fourth destroys the anti-matter instead.
	Particle& self = parts[i];
	for (int dx = -1; dx <= 1; dx++)
	{
		for (int dy = -1; dy <= 1; dy++)
		{
			int nx = x + dx, ny = y + dy;
			if ((!dx && !dy) || nx < 0 || nx >= XRES || ny < 1 || ny >= YRES)
				continue;
			int entry = pmap[ny][nx];
			if (!entry)
				continue;
			switch (MapType(entry))
			{
			// These types are neither destroyed nor counted, so resting against them costs the
			// anti-matter nothing.
			case PT_CLNE:
			case PT_VOID:
			case PT_DMND:
			case PT_PHOT:
			case PT_BHOL:
			case PT_AMTR:
			case PT_PCLN:
			case PT_PRTI:
			case PT_PRTO:
			case PT_NBHL:
				continue;
			default:
				break;
			}
			// A count set from outside at the limit stays there.
			if (self.life < std::numeric_limits<int>::max())
				self.life++;
			// Tested before the neighbour is touched, so the fourth one survives and causes no
			// pressure drop. Starting from life 0, a particle removes three neighbours and takes
			// off 6 units of pressure in total.
			if (self.life == 4)
			{
				sim->KillParticle(i);
				return 1;
			}
			int n = MapIndex(entry);
			// This divides instead of taking a remainder, so light appears for draws below 3270
			// and the odds depend on the generator's range.
			if (sim->rng() / 327 < 10)
				sim->CreateParticle(n, nx, ny, PT_PHOT);
			else
				sim->KillParticle(n);
			sim->airPressure[y / CELL][x / CELL] -= 2.0f;
		}
	}
	return 0;
}
