#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"

Element_EXOT::Element_EXOT()
{
	Identifier = "DEFAULT_PT_EXOT";
	Name = "EXOT";
	Colour = 0x404040;
	MenuVisible = 1;
	MenuSection = SC_NUCLEAR;
	Enabled = 1;

	Advection = 0.3f;
	AirDrag = 0.02f;
	AirLoss = 0.95f;
	Loss = 0.8f;
	Collision = 0.0f;
	Gravity = 0.15f;
	Diffusion = 0.0f;
	HotAir = 0.0003f;
	Falldown = 2;

	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 2;
	Weight = 46;

	Temperature = 293.15f;
	HeatConduct = 250;
	Description = "Exotic matter. Explodes with excess exposure to electrons.";

	State = ST_LIQUID;
	Properties = TYPE_LIQUID;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NO_TRANSITION;

	Update = &Element_EXOT::update;
	Graphics = &Element_EXOT::graphics;
}

int Element_EXOT::update(Simulation*, int, int, int, int, int, Particle*, int[YRES][XRES])
{
	// FIXME: behaviour comes with the explosive elements.
	return 0;
}

int Element_EXOT::graphics(RendererBase* ren, Particle* p, int x, int y, int* pixelMode, int* colourA, int* colourR,
	int* colourG, int* colourB, int* glowA, int* glowR, int* glowG, int* glowB)
{
	// FIXME: behaviour comes with the explosive elements.
	return Element::DefaultGraphics(ren, p, x, y, pixelMode, colourA, colourR, colourG, colourB, glowA, glowR,
		glowG, glowB);
}
