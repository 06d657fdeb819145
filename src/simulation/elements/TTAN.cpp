#include "simulation/elements/ElementClasses.h"

#include "simulation/AirField.h"
#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/Simulation.h"

Element_TTAN::Element_TTAN()
{
	Identifier = "DEFAULT_PT_TTAN";
	Name = "TTAN";
	Colour = 0x909090;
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
	Meltable = 1;
	Hardness = 50;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 251;
	Description = "Titanium, Higher melting temperature than other metals, blocks all air pressure";

	State = ST_SOLID;
	Properties = TYPE_SOLID | PROP_CONDUCTS | PROP_HOT_GLOW | PROP_LIFE_DEC;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 1941.0f;
	HighTemperatureTransition = PT_LAVA;

	Update = &Element_TTAN::update;
	Graphics = &Element::DefaultGraphics;
}

int Element_TTAN::update(Simulation* sim, int i, int x, int y, int, int unlikeNeighbours, Particle* parts,
	int pmap[YRES][XRES])
{
	// A lump or a wall of titanium seals its cell; a lone speck or a thin thread in the open
	// does not, so that stray particles cannot stop the air.
	bool blocks = true;
	if (parts[i].tmp == 0 && unlikeNeighbours > 2)
	{
		blocks = false;
		if (unlikeNeighbours <= 6)
		{
			int titanium = 0;
			const int straightX[4] = {x - 1, x + 1, x, x};
			const int straightY[4] = {y, y, y - 1, y + 1};
			for (int k = 0; k < 4; k++)
			{
				int nx = straightX[k], ny = straightY[k];
				if (nx >= 0 && nx < XRES && ny >= 0 && ny < YRES && MapType(pmap[ny][nx]) == PT_TTAN)
					titanium++;
			}
			blocks = titanium >= 2;
		}
	}
	if (blocks)
	{
		// The frame refills both maps from the walls before the particles run, so this lasts
		// one frame and is renewed by every update.
		sim->air->blockAir[y / CELL][x / CELL] = 1;
		sim->air->blockAirHeat[y / CELL][x / CELL] = 1;
	}
	return 0;
}
