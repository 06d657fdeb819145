/*
 * Sets up a cold liquid that has no update function, so its behaviour follows from the values
 * given here. It starts at 70.15, inside the 63 to 77 band in which it stays liquid.
 */
#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"

Element_LNTG::Element_LNTG()
{
	Identifier = "DEFAULT_PT_LNTG";
	Name = "LN2";
	Colour = 0x80A0DF;
	MenuVisible = 1;
	MenuSection = SC_LIQUID;
	Enabled = 1;

	Advection = 0.6f;
	AirDrag = 0.01f;
	AirLoss = 0.98f;
	Loss = 0.95f;
	Collision = 0.0f;
	Gravity = 0.1f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 2;

	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 0;
	Weight = 30;

	Temperature = 70.15f;
	HeatConduct = 70;
	Description = "Liquid Nitrogen. Very cold.";

	State = ST_SOLID;
	Properties = TYPE_LIQUID;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = 63.0f;
	LowTemperatureTransition = PT_NICE;
	// PT_NONE is a real target, the empty type, unlike NO_TRANSITION which switches the rule off.
	HighTemperature = 77.0f;
	HighTemperatureTransition = PT_NONE;

	Update = nullptr;
	Graphics = &Element::DefaultGraphics;
}
