#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"

Element_WTRV::Element_WTRV()
{
	Identifier = "DEFAULT_PT_WTRV";
	Name = "WTRV";
	Colour = 0xA0A0FF;
	MenuVisible = 1;
	MenuSection = SC_GAS;
	Enabled = 1;

	Advection = 1.0f;
	AirDrag = 0.01f;
	AirLoss = 0.99f;
	Loss = 0.3f;
	Collision = -0.1f;
	Gravity = -0.1f;
	Diffusion = 0.75f;
	HotAir = 0.0003f;
	Falldown = 0;

	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 4;
	Weight = 1;

	Temperature = 395.15f;
	HeatConduct = 48;
	Description = "Steam, heats up air, produced from hot water.";

	State = ST_GAS;
	Properties = TYPE_GAS;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = 371.0f;
	LowTemperatureTransition = PT_NUM;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NO_TRANSITION;

	Update = &Element_WTRV::update;
	Graphics = &Element::DefaultGraphics;
}

int Element_WTRV::update(Simulation*, int, int, int, int, int, Particle*, int[YRES][XRES])
{
	// FIXME: behaviour comes with the ice and gas elements.
	return 0;
}
