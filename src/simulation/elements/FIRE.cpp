#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"

Element_FIRE::Element_FIRE()
{
	Identifier = "DEFAULT_PT_FIRE";
	Name = "FIRE";
	Colour = 0xFF1000;
	MenuVisible = 1;
	MenuSection = SC_EXPLOSIVE;
	Enabled = 1;

	Advection = 0.9f;
	AirDrag = 0.04f;
	AirLoss = 0.97f;
	Loss = 0.2f;
	Collision = 0.0f;
	Gravity = -0.1f;
	Diffusion = 0.0f;
	HotAir = 0.001f;
	Falldown = 1;

	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 1;
	Weight = 2;

	Temperature = 695.15f;
	HeatConduct = 88;
	Description = "Ignites flammable materials. Heats air.";

	State = ST_GAS;
	Properties = TYPE_GAS | PROP_LIFE_DEC | PROP_LIFE_KILL;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 2773.0f;
	HighTemperatureTransition = PT_PLSM;

	Update = &Element_FIRE::update;
	Graphics = &Element_FIRE::graphics;
}

int Element_FIRE::update(Simulation*, int, int, int, int, int, Particle*, int[YRES][XRES])
{
	// FIXME: behaviour comes with the fire elements.
	return 0;
}

int Element_FIRE::graphics(RendererBase* ren, Particle* p, int x, int y, int* pixelMode, int* colourA, int* colourR,
	int* colourG, int* colourB, int* glowA, int* glowR, int* glowG, int* glowB)
{
	// FIXME: behaviour comes with the fire elements.
	return Element::DefaultGraphics(ren, p, x, y, pixelMode, colourA, colourR, colourG, colourB, glowA, glowR,
		glowG, glowB);
}
