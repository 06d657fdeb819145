/*
 * Sets up a switchable solid whose state is kept in life: 10 is on, 0 is off, and 1 to 9 is the
 * way down to off. The update reads sparks and other PVOD within two pixels, so a switch made at
 * one spot travels through a connected block, and the graphics show the same life as red.
 */
#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ColourTerms.h"
#include "simulation/elements/ElectricContacts.h"

#include <algorithm>

Element_PVOD::Element_PVOD()
{
	Identifier = "DEFAULT_PT_PVOD";
	Name = "PVOD";
	Colour = 0x792020;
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
	Description = "Solid. When activated, destroys entering particles";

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

	Update = &Element_PVOD::update;
	Graphics = &Element_PVOD::graphics;
}

// An active PVOD (life 10) swallows what moves into it; it looks for its sparks itself.
int Element_PVOD::update(Simulation*, int i, int x, int y, int, int, Particle* parts, int pmap[YRES][XRES])
{
	// Life 10 is left out of the countdown, so an active PVOD stays on until something sets it to
	// 9. From there it takes nine frames to reach 0.
	if (parts[i].life > 0 && parts[i].life != 10)
		parts[i].life--;
	for (int dx = -2; dx <= 2; ++dx)
	{
		for (int dy = -2; dy <= 2; ++dy)
		{
			if ((!dx && !dy) || !InsideScanBounds(x + dx, y + dy))
				continue;
			int entry = pmap[y + dy][x + dx];
			if (!entry)
				continue;
			const Particle& other = parts[MapIndex(entry)];
			if (MapType(entry) == PT_SPRK)
			{
				if (other.life > 0 && other.life < 4)
				{
					// A PSCN spark switches on and an NSCN spark starts the countdown. With both
					// in reach, the one scanned last decides.
					if (other.ctype == PT_PSCN)
						parts[i].life = 10;
					else if (other.ctype == PT_NSCN)
						parts[i].life = 9;
				}
			}
			else if (MapType(entry) == PT_PVOD)
			{
				// Off spreads from a neighbour that is counting down, on spreads from a neighbour
				// at 10. A PVOD at 1 to 9 takes neither, which keeps a block that is switching off
				// from being relit at once by neighbours that are still on.
				if (parts[i].life == 10 && other.life > 0 && other.life < 10)
					parts[i].life = 9;
				else if (parts[i].life == 0 && other.life == 10)
					parts[i].life = 10;
			}
		}
	}
	return 0;
}

// Adds 16 red per step of life, so an active PVOD is 160 brighter than one that is off.
int Element_PVOD::graphics(RendererBase*, Particle* p, int, int, int*, int*, int* colourR, int*, int*, int*, int*,
	int*, int*)
{
	*colourR += ColourTerm(int64_t(std::min(p->life, 10)) * 16);
	return 0;
}
