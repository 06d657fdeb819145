#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"

Element_FSEP::Element_FSEP()
{
	Identifier = "DEFAULT_PT_FSEP";
	Name = "FSEP";
	Colour = 0x63AD5F;
	MenuVisible = 1;
	MenuSection = SC_POWDERS;
	Enabled = 1;

	Advection = 0.7f;
	AirDrag = 0.02f;
	AirLoss = 0.96f;
	Loss = 0.8f;
	Collision = 0.0f;
	Gravity = 0.1f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 1;

	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 30;
	Weight = 70;

	Temperature = 295.15f;
	HeatConduct = 70;
	Description = "Fuse Powder. See FUSE.";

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

	Update = &Element_FSEP::update;
	Graphics = &Element::DefaultGraphics;
}

int Element_FSEP::update(Simulation*, int, int, int, int, int, Particle*, int[YRES][XRES])
{
	// FIXME: behaviour comes with the explosive elements.
	return 0;
}
