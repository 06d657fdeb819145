#include "simulation/elements/ElementClasses.h"

#include "common/ColourSpace.h"
#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"

#include <mutex>

Element_TRON::Element_TRON()
{
	Identifier = "DEFAULT_PT_TRON";
	Name = "TRON";
	Colour = 0xA9FF00;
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
	Hardness = 0;
	Weight = 100;

	Temperature = 0.0f;
	HeatConduct = 40;
	Description = "Smart particles, Travels in straight lines and avoids obstacles.  Grows with time.";

	State = ST_NONE;
	Properties = TYPE_SOLID | PROP_LIFE_DEC | PROP_LIFE_KILL;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NO_TRANSITION;

	Update = &Element_TRON::update;
	Graphics = &Element_TRON::graphics;

	initColours();
}

int Element_TRON::update(Simulation*, int, int, int, int, int, Particle*, int[YRES][XRES])
{
	// FIXME: behaviour comes with the life and growth elements.
	return 0;
}

int Element_TRON::graphics(RendererBase* ren, Particle* p, int x, int y, int* pixelMode, int* colourA, int* colourR,
	int* colourG, int* colourB, int* glowA, int* glowR, int* glowG, int* glowB)
{
	// FIXME: behaviour comes with the life and growth elements.
	return Element::DefaultGraphics(ren, p, x, y, pixelMode, colourA, colourR, colourG, colourB, glowA, glowR,
		glowG, glowB);
}

int Element_TRON::colourTable[Element_TRON::ColourCount] = {};

void Element_TRON::initColours()
{
	// Hues from 368 on lie outside the colour wheel, where HsvToRgb leaves its outputs alone: those
	// entries keep the colour of the last hue on the wheel (entry 22, hue 352) instead of whatever
	// the variables happened to hold. Only a tmp set from outside reaches them.
	int r = 0, g = 0, b = 0;
	// Every construction of TRON comes here, possibly on two threads at once, while a renderer may
	// be reading the table. The values never change, so the lock serialises the first fill and a
	// later refill writes nothing that is already right.
	static std::mutex fillLock;
	std::lock_guard<std::mutex> lock(fillLock);
	for (int i = 0; i < ColourCount; i++)
	{
		HsvToRgb(i * 16, 255, 255, &r, &g, &b);
		int colour = r << 16 | g << 8 | b;
		if (colourTable[i] != colour)
			colourTable[i] = colour;
	}
}
