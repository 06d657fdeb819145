/*
 * Runs a particle whose one action is to make smoke directly above itself on each update. It keeps
 * no state between frames and changes no field of its own.
 */
#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/Simulation.h"

Element_MORT::Element_MORT()
{
	Identifier = "DEFAULT_PT_MORT";
	Name = "MORT";
	Colour = 0xE0E0E0;
	MenuVisible = 1;
	MenuSection = 16; // past the last section: listed in no menu
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = 0.0f;
	AirLoss = 1.0f;
	Loss = 1.0f;
	Collision = -0.99f;
	Gravity = 0.0f;
	Diffusion = 0.01f;
	HotAir = 0.002f;
	Falldown = 0;

	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 0;
	Weight = -1;

	Temperature = 299.15f;
	HeatConduct = 60;
	Description = "Steam Train.";

	State = ST_NONE;
	Properties = TYPE_PART;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NO_TRANSITION;

	Update = &Element_MORT::update;
	Graphics = &Element::DefaultGraphics;
}

// Only the position is needed, so the particle index and both arrays stay unnamed. The result of
// the creation is dropped: when no smoke can be made, that puff is simply skipped and the next
// update tries again.
int Element_MORT::update(Simulation* sim, int, int x, int y, int, int, Particle*, int[YRES][XRES])
{
	// The train puffs smoke from its top every frame.
	sim->CreateParticle(CREATE_WHERE_MOVABLE, x, y - 1, PT_SMKE);
	return 0;
}
