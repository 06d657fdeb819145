/*
 * Defines a solid that blocks heat and electricity. It has no update callback, so the constants
 * below carry the whole behaviour.
 */
#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"

Element_INSL::Element_INSL()
{
	Identifier = "DEFAULT_PT_INSL";
	Name = "INSL";
	Colour = 0x9EA3B6;
	MenuVisible = 1;
	MenuSection = SC_SPECIAL;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = 0.0f;
	AirLoss = 0.95f;
	Loss = 0.0f;
	Collision = 0.0f;
	Gravity = 0.0f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 0;

	// Nonzero, so the insulator can still burn.
	Flammable = 7;
	Explosive = 0;
	Meltable = 0;
	Hardness = 10;
	Weight = 100;

	Temperature = 295.15f;
	// Zero conductivity is what keeps heat out; the missing PROP_CONDUCTS flag below does the same
	// for sparks.
	HeatConduct = 0;
	Description = "Insulator, does not conduct heat or electricity.";

	State = ST_SOLID;
	Properties = TYPE_SOLID;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NO_TRANSITION;

	Update = nullptr;
	Graphics = &Element::DefaultGraphics;
}
