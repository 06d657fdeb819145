#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"

Element_NBLE::Element_NBLE()
{
	Identifier = "DEFAULT_PT_NBLE";
	Name = "NBLE";
	Colour = 0xEB4917;
	MenuVisible = 1;
	MenuSection = SC_GAS;
	Enabled = 1;

	Advection = 1.0f;
	AirDrag = 0.01f;
	AirLoss = 0.99f;
	Loss = 0.3f;
	Collision = -0.1f;
	Gravity = 0.0f;
	Diffusion = 0.75f;
	HotAir = 0.001f;
	Falldown = 0;

	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 1;
	Weight = 1;

	Temperature = 297.15f;
	HeatConduct = 106;
	Description = "Noble Gas. Diffuses. Conductive. Ionizes into plasma when introduced to electricity";

	State = ST_GAS;
	Properties = TYPE_GAS | PROP_CONDUCTS | PROP_LIFE_DEC;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NO_TRANSITION;

	Update = &Element_NBLE::update;
	Graphics = &Element::DefaultGraphics;
}

int Element_NBLE::update(Simulation*, int, int, int, int, int, Particle*, int[YRES][XRES])
{
	// FIXME: behaviour comes with the electronic elements.
	return 0;
}
