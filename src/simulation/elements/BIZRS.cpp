/*
 * Describes a motionless solid whose per-frame logic and drawing are borrowed from Element_BIZR,
 * so a change to those two functions reaches this element too.
 */
#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"

Element_BIZRS::Element_BIZRS()
{
	Identifier = "DEFAULT_PT_BIZRS";
	Name = "BIZS";
	Colour = 0x00E455;
	MenuVisible = 1;
	MenuSection = 16; // past the last section: listed in no menu
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = 0.0f;
	AirLoss = 0.9f;
	Loss = 0.0f;
	Collision = 0.0f;
	Gravity = 0.0f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 0;

	Flammable = 0;
	Explosive = 0;
	Meltable = 1;
	Hardness = 1;
	Weight = 100;

	Temperature = 595.15f;
	HeatConduct = 251;
	Description = "Bizarre solid";

	State = ST_SOLID;
	Properties = TYPE_SOLID;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	// Cooling is the one way out of this state: new particles start at 595.15 K, well above the
	// 400 K mark below which they turn into PT_BIZR.
	LowTemperature = 400.0f;
	LowTemperatureTransition = PT_BIZR;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NO_TRANSITION;

	Update = &Element_BIZR::update;
	Graphics = &Element_BIZR::graphics;
}
