/*
 * Changes the speed of neighbouring particles by a factor of 0.9, using the neighbour scan and the
 * drawing code of Element_ACEL.
 */
#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"

Element_DCEL::Element_DCEL()
{
	Identifier = "DEFAULT_PT_DCEL";
	Name = "DCEL";
	Colour = 0x99CC00;
	MenuVisible = 1;
	MenuSection = SC_FORCE;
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
	Meltable = 0;
	Hardness = 1;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 251;
	Description = "Decelerator";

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

	Update = &Element_DCEL::update;
	Graphics = &Element_ACEL::graphics;
}

int Element_DCEL::update(Simulation* sim, int i, int x, int y, int, int, Particle*, int[YRES][XRES])
{
	// The factor is all that this element adds. Which neighbours are affected, and the value
	// returned, are settled in ACEL's function, so a change made there for one element reaches the
	// other as well.
	return Element_ACEL::changeNeighbourSpeeds(sim, i, x, y, 0.9f);
}
