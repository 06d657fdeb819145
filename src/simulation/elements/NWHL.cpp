// NWHL: a white hole of the Newtonian gravity field: it takes mass from its cell every frame.

#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/Simulation.h"

// The body is inert: there is no transition, no flammability and no movement from air or gravity.
// Its whole effect comes from update.
Element_NWHL::Element_NWHL()
{
	Identifier = "DEFAULT_PT_NWHL";
	Name = "WHOL";
	Colour = 0xFFFFFF;
	MenuVisible = 1;
	MenuSection = SC_SPECIAL;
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
	Hardness = 0;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 186;
	Description = "White hole (Requires newtonian gravity)";

	State = ST_SOLID;
	Properties = TYPE_SOLID;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NO_TRANSITION;

	Update = &Element_NWHL::update;
	Graphics = &Element::DefaultGraphics;
}

// Only the position matters, so the particle itself is neither read nor changed.
int Element_NWHL::update(Simulation* sim, int, int x, int y, int, int, Particle*, int[YRES][XRES])
{
	// Mass is stored per cell of CELL by CELL pixels, hence the division. Subtracting instead of
	// assigning lets contributions add up: two of these particles in one cell take away 0.2 per
	// frame.
	sim->gravityMass[y / CELL][x / CELL] -= 0.1f;
	return 0;
}
