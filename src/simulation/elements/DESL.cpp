/*
 * Sets up a flammable liquid without an update: pressure and heat each have their own limit, and
 * both lead to fire.
 */
#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"

Element_DESL::Element_DESL()
{
	Identifier = "DEFAULT_PT_DESL";
	Name = "DESL";
	Colour = 0x440000;
	MenuVisible = 1;
	MenuSection = SC_LIQUID;
	Enabled = 1;

	Advection = 1.0f;
	AirDrag = 0.01f;
	AirLoss = 0.98f;
	Loss = 0.95f;
	Collision = 0.0f;
	Gravity = 0.1f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 2;

	Flammable = 2;
	Explosive = 0;
	Meltable = 0;
	Hardness = 5;
	Weight = 15;

	Temperature = 295.15f;
	HeatConduct = 42;
	Description = "Liquid. Explodes under high pressure and temperatures";

	State = ST_LIQUID;
	Properties = TYPE_LIQUID;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 5.0f;
	HighPressureTransition = PT_FIRE;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	// 335 K is about 62 degrees Celsius, only 40 degrees above the temperature it starts with, so
	// modest warming is enough without any pressure.
	HighTemperature = 335.0f;
	HighTemperatureTransition = PT_FIRE;

	Update = nullptr;
	Graphics = &Element::DefaultGraphics;
}
