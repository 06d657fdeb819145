/*
 * Sets up a solid with no update step of its own, so what it does follows from the constants
 * below, above all the pressure rule that turns it back into PSTE.
 */
#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"

Element_PSTS::Element_PSTS()
{
	Identifier = "DEFAULT_PT_PSTS";
	Name = "PSTS";
	Colour = 0x776677;
	MenuVisible = 0;
	MenuSection = 15; // past the last section: listed in no menu
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = 0.0f;
	AirLoss = 0.0f;
	Loss = 0.0f;
	Collision = 0.0f;
	Gravity = 0.0f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 0;

	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 20;
	Weight = 100;

	Temperature = 293.15f;
	HeatConduct = 29;
	Description = "Solid form of PSTE, temporary";

	State = ST_SOLID;
	Properties = TYPE_SOLID;

	// Once the pressure drops below 0.5 the solid becomes PSTE again. The other three transitions
	// are off, so neither heat, cold nor high pressure changes it.
	LowPressure = 0.5f;
	LowPressureTransition = PT_PSTE;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NO_TRANSITION;

	Update = nullptr;
	Graphics = &Element::DefaultGraphics;
}
