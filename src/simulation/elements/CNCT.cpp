/*
 * Sets up a powder that has no update of its own, so what it does rests on the values filled in
 * here.
 */
#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"

Element_CNCT::Element_CNCT()
{
	Identifier = "DEFAULT_PT_CNCT";
	Name = "CNCT";
	Colour = 0xC0C0C0;
	MenuVisible = 1;
	MenuSection = SC_POWDERS;
	Enabled = 1;

	Advection = 0.4f;
	AirDrag = 0.04f;
	AirLoss = 0.94f;
	Loss = 0.95f;
	Collision = -0.1f;
	Gravity = 0.3f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 1;

	Flammable = 0;
	Explosive = 0;
	Meltable = 2;
	Hardness = 2;
	Weight = 55;

	Temperature = 295.15f;
	HeatConduct = 100;
	Description = "Concrete, stronger than stone.";

	State = ST_SOLID;
	Properties = TYPE_PART | PROP_HOT_GLOW;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	// In kelvin, as are the other temperatures: about 850 degrees Celsius. It is the only one of
	// the four limits with an element behind it, so the pressure limits change nothing.
	HighTemperature = 1123.0f;
	HighTemperatureTransition = PT_LAVA;

	Update = nullptr;
	Graphics = &Element::DefaultGraphics;
}
