/*
 * Describes the gas form of BIZR, reached when the liquid cools below 100. It adds no behaviour,
 * taking both update and graphics from Element_BIZR.
 */
#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"

Element_BIZRG::Element_BIZRG()
{
	Identifier = "DEFAULT_PT_BIZRG";
	Name = "BIZG";
	Colour = 0x00FFBB;
	MenuVisible = 1;
	MenuSection = 16; // past the last section: listed in no menu
	Enabled = 1;

	Advection = 1.0f;
	AirDrag = 0.01f;
	AirLoss = 0.99f;
	Loss = 0.3f;
	Collision = -0.1f;
	Gravity = 0.0f;
	Diffusion = 2.75f;
	HotAir = 0.0f;
	Falldown = 0;

	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 1;
	Weight = 1;

	// Lies below the limit of 100, so newly made gas does not turn liquid at once.
	Temperature = 95.149994f;
	HeatConduct = 42;
	Description = "Bizarre gas";

	State = ST_GAS;
	Properties = TYPE_GAS;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	// Equals the liquid's lower limit, so the two forms meet at one temperature with no gap
	// between them.
	HighTemperature = 100.0f;
	HighTemperatureTransition = PT_BIZR;

	Update = &Element_BIZR::update;
	Graphics = &Element_BIZR::graphics;
}
