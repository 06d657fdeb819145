/*
 * Defines a flammable liquid by its properties alone; the update function is null, so burning and
 * flowing are left to the simulation's general rules.
 */
#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"

Element_OIL::Element_OIL()
{
	Identifier = "DEFAULT_PT_OIL";
	Name = "OIL";
	Colour = 0x404010;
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

	Flammable = 20;
	Explosive = 0;
	Meltable = 0;
	Hardness = 5;
	Weight = 20;

	Temperature = 295.15f;
	HeatConduct = 42;
	Description = "Liquid. Flammable.";

	State = ST_LIQUID;
	Properties = TYPE_LIQUID;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	// 333 kelvin is about 60 C, so moderate heat is enough to turn the liquid into PT_GAS, which
	// is its only transition.
	HighTemperature = 333.0f;
	HighTemperatureTransition = PT_GAS;

	Update = nullptr;
	Graphics = &Element::DefaultGraphics;
}
