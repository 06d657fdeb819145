// NBHL: a black hole of the Newtonian gravity field: it adds mass to its cell every frame (and,
// through the movement rules, swallows what moves onto it).

#include "simulation/elements/ElementClasses.h"

#include "common/MathUtil.h"
#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/Simulation.h"

Element_NBHL::Element_NBHL()
{
	Identifier = "DEFAULT_PT_NBHL";
	Name = "BHOL";
	Colour = 0x202020;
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
	Description = "Black hole (Requires newtonian gravity)";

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

	Update = &Element_NBHL::update;
	Graphics = &Element::DefaultGraphics;
}

int Element_NBHL::update(Simulation* sim, int i, int x, int y, int, int, Particle* parts, int[YRES][XRES])
{
	const Particle& hole = parts[i];
	float mass = hole.tmp ? ClampFloat(float(hole.tmp) * 0.001f, 0.1f, 51.2f) : 0.1f;
	sim->gravityMass[y / CELL][x / CELL] += mass;
	return 0;
}
