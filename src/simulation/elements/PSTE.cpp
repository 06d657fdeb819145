/*
 * Registers a liquid with no update code, whose changes under pressure and heat come from its
 * transition settings.
 */
#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"

Element_PSTE::Element_PSTE()
{
	Identifier = "DEFAULT_PT_PSTE";
	Name = "PSTE";
	Colour = 0xAA99AA;
	MenuVisible = 1;
	MenuSection = SC_LIQUID;
	Enabled = 1;

	Advection = 0.6f;
	AirDrag = 0.01f;
	AirLoss = 0.98f;
	Loss = 0.95f;
	Collision = 0.0f;
	Gravity = 0.1f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 2;

	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 20;
	Weight = 31;

	Temperature = 293.15f;
	HeatConduct = 29;
	Description = "Colloid, Hardens under pressure";

	State = ST_LIQUID;
	Properties = TYPE_LIQUID;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	// A slight pressure above 0.5 is enough to turn it into PT_PSTS.
	HighPressure = 0.5f;
	HighPressureTransition = PT_PSTS;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	// Heating past 747 K gives PT_BRCK instead; neither low limit sets a transition.
	HighTemperature = 747.0f;
	HighTemperatureTransition = PT_BRCK;

	Update = nullptr;
	Graphics = &Element::DefaultGraphics;
}
