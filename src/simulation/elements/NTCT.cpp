/*
 * Defines a solid conductor that sheds heat by itself. The constructor sets the properties and
 * installs update, which lowers the temperature step by step; conduction is not handled here but
 * left to the PROP_CONDUCTS flag and the code that reads it.
 */
#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"

Element_NTCT::Element_NTCT()
{
	Identifier = "DEFAULT_PT_NTCT";
	Name = "NTCT";
	Colour = 0x505040;
	MenuVisible = 1;
	MenuSection = SC_ELEC;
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

	Temperature = 295.15f;
	HeatConduct = 251;
	Description = "Semi-conductor. Only conducts electricity when hot (More than 100C)";

	State = ST_SOLID;
	Properties = TYPE_SOLID | PROP_CONDUCTS | PROP_LIFE_DEC;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 1687.0f;
	HighTemperatureTransition = PT_LAVA;

	Update = &Element_NTCT::update;
	Graphics = &Element::DefaultGraphics;
}

// The step is a fixed 2.5 with no clamp, so the last one can pass below the threshold: 296 becomes
// 293.5, and the next call leaves it alone.
int Element_NTCT::update(Simulation*, int i, int, int, int, int, Particle* parts, int[YRES][XRES])
{
	// Semiconductors drift back to room temperature, so they pass PSCN charge only while heated.
	if (parts[i].temp > 295.0f)
		parts[i].temp -= 2.5f;
	// Zero because the particle still exists; updates that kill their own particle return 1.
	return 0;
}
