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

int Element_LIFE::graphics(RendererBase* ren, Particle* p, int x, int y, int* pixelMode, int* colourA, int* colourR,
	int* colourG, int* colourB, int* glowA, int* glowR, int* glowG, int* glowB)
{
	// FIXME: behaviour comes with the life and growth elements.
	return Element::DefaultGraphics(ren, p, x, y, pixelMode, colourA, colourR, colourG, colourB, glowA, glowR,
		glowG, glowB);
}

int Element_LIFE::colourTable[GOL_KIND_COUNT] = {};
