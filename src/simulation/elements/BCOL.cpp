/*
 * Describes a powder whose behaviour is borrowed from coal. Its update forwards to
 * Element_COAL::burn and its drawing is Element_COAL::graphics, so a change to either also shows
 * here. Only the property values are its own, and none of its pressure or temperature limits leads
 * to another type.
 */
#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"

Element_BCOL::Element_BCOL()
{
	Identifier = "DEFAULT_PT_BCOL";
	Name = "BCOL";
	Colour = 0x333333;
	MenuVisible = 1;
	MenuSection = SC_POWDERS;
	Enabled = 1;

	Advection = 0.4f;
	AirDrag = 0.04f;
	AirLoss = 0.94f;
	Loss = 0.95f;
	Collision = -0.1f;
	Gravity = 0.3f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 1;

	Flammable = 0;
	Explosive = 0;
	Meltable = 5;
	Hardness = 2;
	Weight = 90;

	Temperature = 295.15f;
	HeatConduct = 150;
	Description = "Broken Coal. Heavy particles. See COAL";

	State = ST_SOLID;
	Properties = TYPE_PART;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NO_TRANSITION;

	Update = &Element_BCOL::update;
	Graphics = &Element_COAL::graphics;
}

// Broken coal burns like coal; it has nothing left to crumble.
int Element_BCOL::update(Simulation* sim, int i, int x, int y, int, int, Particle* parts, int pmap[YRES][XRES])
{
	// The result of burn goes back unchanged, so whatever it reports about particle i reaches the
	// caller.
	return Element_COAL::burn(sim, i, x, y, parts, pmap, false);
}
