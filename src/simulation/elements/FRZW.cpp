#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"

Element_FRZW::Element_FRZW()
{
	Identifier = "DEFAULT_PT_FRZW";
	Name = "FRZW";
	Colour = 0x1020C0;
	MenuVisible = 1;
	MenuSection = 16; // past the last section: listed in no menu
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
	Weight = 30;

	Temperature = 120.0f;
	HeatConduct = 29;
	Description = "Freeze water. Hybrid liquid formed when Freeze powder melts.";

	State = ST_LIQUID;
	Properties = TYPE_PART;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 53.0f;
	HighTemperatureTransition = PT_ICEI;

	Update = &Element_FRZW::update;
	Graphics = &Element::DefaultGraphics;
}

int Element_FRZW::update(Simulation*, int, int, int, int, int, Particle*, int[YRES][XRES])
{
	// FIXME: behaviour comes with the ice and gas elements.
	return 0;
}
