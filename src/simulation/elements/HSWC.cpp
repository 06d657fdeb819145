/*
 * Defines a switch whose life field is its power level. The update counts that level down and
 * passes it on to the surroundings, and the drawing brightens the red channel with it.
 */
#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ColourTerms.h"
#include "simulation/elements/ElectricContacts.h"

#include <algorithm>

Element_HSWC::Element_HSWC()
{
	Identifier = "DEFAULT_PT_HSWC";
	Name = "HSWC";
	Colour = 0x3B0A0A;
	MenuVisible = 1;
	MenuSection = SC_POWERED;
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
	Description = "Heat switch. Conducts Heat only when activated";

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

	Update = &Element_HSWC::update;
	Graphics = &Element_HSWC::graphics;
}

// Heat passes through HSWC only while it is on; the heat step reads the level.
int Element_HSWC::update(Simulation* sim, int i, int x, int y, int, int, Particle* parts, int[YRES][XRES])
{
	// Power is spread only when the countdown reports true, so the countdown has to run first.
	if (CountDownPower(parts[i]))
		SpreadPower(sim, i, x, y);
	return 0;
}

// The level is capped at 10, adding at most 190 to red: the base 0x3B (59) reaches 249 and stays
// within a byte. The 64-bit product cannot overflow for any stored life.
int Element_HSWC::graphics(RendererBase*, Particle* p, int, int, int*, int*, int* colourR, int*, int*, int*, int*,
	int*, int*)
{
	*colourR += ColourTerm(int64_t(std::min(p->life, 10)) * 19);
	return 0;
}
