/*
 * Defines a deadly, fast-spreading gas that eats away what it touches by calling the acid's own
 * dissolve routine. Its whole update lies there, so a change to that routine can alter both acid
 * and this gas.
 */
#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"

Element_CAUS::Element_CAUS()
{
	Identifier = "DEFAULT_PT_CAUS";
	Name = "CAUS";
	Colour = 0x80FFA0;
	MenuVisible = 1;
	MenuSection = SC_GAS;
	Enabled = 1;

	Advection = 2.0f;
	AirDrag = 0.0f;
	AirLoss = 0.99f;
	Loss = 0.3f;
	Collision = -0.1f;
	Gravity = 0.0f;
	Diffusion = 1.5f;
	HotAir = 0.0f;
	Falldown = 0;

	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 0;
	Weight = 1;

	Temperature = 295.15f;
	HeatConduct = 70;
	Description = "Caustic Gas, acts like Acid";

	State = ST_GAS;
	Properties = TYPE_GAS | PROP_DEADLY;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NO_TRANSITION;

	Update = &Element_CAUS::update;
	Graphics = &Element::DefaultGraphics;
}

// Caustic gas dissolves like acid and wears out the same way, without acid's other reactions.
int Element_CAUS::update(Simulation* sim, int i, int x, int y, int, int, Particle* parts, int pmap[YRES][XRES])
{
	// The result is passed straight on as this update's own, so dissolve has to keep returning
	// what an update function is expected to return.
	return Element_ACID::dissolve(sim, i, x, y, parts, pmap, false);
}
