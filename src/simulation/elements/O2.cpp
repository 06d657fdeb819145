// Oxygen: feeds flames hotter and burns itself, and fuses into metal under the conditions of
// a star's core.
#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/Simulation.h"

#include <cmath>

Element_O2::Element_O2()
{
	Identifier = "DEFAULT_PT_O2";
	Name = "OXYG";
	Colour = 0x80A0FF;
	MenuVisible = 1;
	MenuSection = SC_GAS;
	Enabled = 1;

	Advection = 2.0f;
	AirDrag = 0.0f;
	AirLoss = 0.99f;
	Loss = 0.3f;
	Collision = -0.1f;
	Gravity = 0.0f;
	Diffusion = 3.0f;
	HotAir = 0.0f;
	Falldown = 0;

	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 0;
	Weight = 1;

	Temperature = 295.15f;
	HeatConduct = 70;
	Description = "Gas. Ignites easily.";

	State = ST_GAS;
	Properties = TYPE_GAS;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	// Below 90 kelvin, close to oxygen's boiling point, the gas becomes its liquid form.
	LowTemperature = 90.0f;
	LowTemperatureTransition = PT_LO2;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NO_TRANSITION;

	Update = &Element_O2::update;
	Graphics = &Element::DefaultGraphics;
}

// Works in two stages: a scan of the 5x5 block for flames that set this particle alight, then a
// fusion test on the cell it stands in.
int Element_O2::update(Simulation* sim, int i, int x, int y, int, int, Particle* parts, int pmap[YRES][XRES])
{
	Particle& self = parts[i];
	for (int rx = -2; rx <= 2; rx++)
	{
		for (int ry = -2; ry <= 2; ry++)
		{
			int nx = x + rx, ny = y + ry;
			if ((!rx && !ry) || nx < 0 || nx >= XRES || ny < 1 || ny >= YRES)
				continue;
			int r = pmap[ny][nx];
			if (!r)
				continue;
			int rt = MapType(r);
			Particle& neighbour = parts[MapIndex(r)];
			bool ignites = false;
			if (rt == PT_FIRE)
			{
				// The flame is heated as well as the oxygen. A flame with bit 1 of tmp set skips
				// the random gain and goes straight to 3473.
				neighbour.temp += float(sim->rng() / 327);
				if (neighbour.tmp & 1)
					neighbour.temp = 3473.0f;
				neighbour.tmp |= 2;
				ignites = true;
			}
			else if (rt == PT_PLSM && !(neighbour.tmp & 4))
				ignites = true;
			if (ignites)
			{
				// Passing i reuses this particle's own slot, so self now refers to the fire and
				// the next two lines act on it. The scan goes on, so further flames in range are
				// heated too.
				sim->CreateParticle(i, x, y, PT_FIRE);
				self.tmp |= 2;
				self.temp += float(sim->rng() / 327);
			}
		}
	}

	int cx = x / CELL, cy = y / CELL;
	// The random draw comes last, so it is made only when heat, pressure and gravity all suffice;
	// then one frame in five fuses.
	if (double(self.temp) > 9973.15 && sim->airPressure[cy][cx] > 250.0f &&
		std::fabs(sim->gravityX[cy][cx]) + std::fabs(sim->gravityY[cy][cx]) > 20.0f && sim->rng() % 5 == 0)
	{
		sim->CreateParticle(i, x, y, PT_BRMT);
		// A product may fail to appear and give null, so each one is tested before its temperature
		// is set.
		if (Particle* neut = Element_H2::createFusionProduct(sim, x, y, PT_NEUT))
			neut->temp = 15000.0f;
		if (Particle* phot = Element_H2::createFusionProduct(sim, x, y, PT_PHOT))
			phot->temp = 15000.0f;
		if (Particle* plasma = Element_H2::createFusionProduct(sim, x, y, PT_PLSM))
		{
			// Bit 4 marks plasma from fusion; the scan above ignores plasma that carries it, so it
			// does not ignite nearby oxygen.
			plasma->tmp |= 4;
			plasma->temp = 15000.0f;
		}
		// Slot i holds the metal by now, so this heats the metal, not the oxygen.
		self.temp = 15000.0f;
		sim->airPressure[cy][cx] += 300.0f;
	}
	return 0;
}
