/*
 * Describes an immovable element with no update function, so its effect on others has to come from
 * code that reads its type or these values. Anti-matter leaves it alone, because
 * Element_AMTR::update lists PT_BHOL among its exempt types.
 */
#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"

Element_BHOL::Element_BHOL()
{
	Identifier = "DEFAULT_PT_BHOL";
	Name = "VACU";
	Colour = 0x303030;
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
	HotAir = -0.01f;
	Falldown = 0;

	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	// Zero also rules out being dissolved by acid.
	Hardness = 0;
	Weight = 100;

	Temperature = 365.15f;
	HeatConduct = 255;
	Description = "Vacuum, sucks in other particles and heats up.";

	State = ST_NONE;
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
