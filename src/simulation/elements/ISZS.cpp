/*
 * Defines the frozen form of PT_ISOZ. It has no code of its own for decay and borrows the liquid's
 * update, so a change there affects both.
 */
#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"

Element_ISZS::Element_ISZS()
{
	Identifier = "DEFAULT_PT_ISZS";
	Name = "ISZS";
	Colour = 0x662089;
	MenuVisible = 1;
	MenuSection = SC_NUCLEAR;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = 0.0f;
	AirLoss = 0.9f;
	Loss = 0.0f;
	Collision = 0.0f;
	Gravity = 0.0f;
	Diffusion = 0.0f;
	HotAir = -0.0007f;
	Falldown = 0;

	Flammable = 0;
	Explosive = 0;
	Meltable = 1;
	Hardness = 1;
	Weight = 100;

	Temperature = 140.0f;
	HeatConduct = 251;
	Description = "Solid form of ISOZ, slowly decays.";

	State = ST_SOLID;
	Properties = TYPE_SOLID;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	// Melting waits for 300 while the liquid freezes at 160, so between the two either form stays
	// as it is.
	HighTemperature = 300.0f;
	HighTemperatureTransition = PT_ISOZ;

	Update = &Element_ISOZ::update;
	Graphics = &Element::DefaultGraphics;
}
