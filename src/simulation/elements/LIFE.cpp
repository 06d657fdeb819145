#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/GameOfLife.h"
#include "simulation/MenuSections.h"

#include <mutex>
#include <vector>

Element_LIFE::Element_LIFE()
{
	Identifier = "DEFAULT_PT_LIFE";
	Name = "LIFE";
	Colour = 0x0CAC00;
	MenuVisible = 0;
	MenuSection = SC_LIFE;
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

	Temperature = 9000.0f;
	HeatConduct = 40;
	Description = "Game Of Life! B3/S23";

	State = ST_NONE;
	Properties = TYPE_SOLID | PROP_LIFE;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NO_TRANSITION;

	Update = nullptr;
	Graphics = &Element_LIFE::graphics;

	// Every Simulation builds the catalogue, possibly several at once on different threads (the
	// save renderer has its own); the kinds' colours never change, so only the first
	// construction of the process fills the table.
	static std::once_flag colourTableFilled;
	std::call_once(colourTableFilled, [] {
		std::vector<GolType> kinds = GetGolTypes();
		for (size_t k = 0; k < kinds.size() && k < GOL_KIND_COUNT; k++)
			colourTable[k] = kinds[k].colour;
	});
}

int Element_LIFE::graphics(RendererBase*, Particle* p, int, int, int*, int*, int* colourR, int* colourG, int* colourB,
	int*, int*, int*, int*)
{
	// The kinds with more than two states darken or change hue as they fade.
	int state = p->tmp;
	int colour;
	switch (p->ctype)
	{
	case 19: // LOTE
		colour = state == 2 ? 0xFF8000 : state == 1 ? 0xFFFF00 : 0xFF0000;
		break;
	case 20: // FRG2
		colour = state == 2 ? 0x006432 : 0x00FF5A;
		break;
	case 21: // STAR
		switch (state)
		{
		case 1: colour = 0x0000E6; break;
		case 2: colour = 0x0000BE; break;
		case 3: colour = 0x000096; break;
		case 4: colour = 0x000080; break;
		default: colour = 0x000046; break;
		}
		break;
	case 22: // FROG
		colour = state == 2 ? 0x006400 : 0x00FF00;
		break;
	case 23: // BRAN
		colour = state == 1 ? 0x969600 : 0xFFFF00;
		break;
	default:
		// A kind outside the table (set from outside) keeps LIFE's own colour until the next
		// Game-of-Life pass removes it.
		if (p->ctype < 0 || p->ctype >= GOL_KIND_COUNT)
			return 0;
		colour = colourTable[p->ctype];
		break;
	}
	*colourR = (colour >> 16) & 0xFF;
	*colourG = (colour >> 8) & 0xFF;
	*colourB = colour & 0xFF;
	return 0;
}

int Element_LIFE::colourTable[GOL_KIND_COUNT] = {};
