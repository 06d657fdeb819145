/*
 * Defines the frozen form of PT_LNTG through constants alone. It starts at 35, well below its
 * melting point, and has no update function.
 */
#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"

Element_NICE::Element_NICE()
{
	Identifier = "DEFAULT_PT_NICE";
	Name = "NICE";
	Colour = 0xC0E0FF;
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
	HotAir = -0.0005f;
	Falldown = 0;

	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 20;
	Weight = 100;

	Temperature = 35.0f;
	HeatConduct = 46;
	Description = "Nitrogen Ice.";

	State = ST_SOLID;
	Properties = TYPE_SOLID;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	// PT_LNTG freezes below 63.0, so the two limits leave a gap of 0.1. With equal limits, a
	// particle hovering at the border could flip between the forms again and again.
	HighTemperature = 63.1f;
	HighTemperatureTransition = PT_LNTG;

	Update = nullptr;
	Graphics = &Element::DefaultGraphics;
}
