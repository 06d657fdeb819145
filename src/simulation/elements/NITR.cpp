/*
 * Defines a liquid explosive purely through property values: with a null update function there is
 * no behaviour of its own, so the figures in this constructor are all there is to tune.
 */
#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"

Element_NITR::Element_NITR()
{
	Identifier = "DEFAULT_PT_NITR";
	Name = "NITR";
	Colour = 0x20E010;
	MenuVisible = 1;
	MenuSection = SC_EXPLOSIVE;
	Enabled = 1;

	Advection = 0.5f;
	AirDrag = 0.02f;
	AirLoss = 0.92f;
	Loss = 0.97f;
	Collision = 0.0f;
	Gravity = 0.2f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 2;

	Flammable = 1000;
	Explosive = 2;
	Meltable = 0;
	Hardness = 3;
	Weight = 23;

	Temperature = 295.15f;
	HeatConduct = 50;
	Description = "Liquid. Pressure sensitive explosive.";

	State = ST_LIQUID;
	Properties = TYPE_LIQUID;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	// 673 kelvin is about 400 C. Heat is the one trigger that changes the element here, as the
	// other three transitions are NO_TRANSITION.
	HighTemperature = 673.0f;
	HighTemperatureTransition = PT_FIRE;

	Update = nullptr;
	Graphics = &Element::DefaultGraphics;
}
