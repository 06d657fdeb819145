/*
 * Describes a heavy powder through data alone: there is no update function, and drawing is the
 * default. Melting is the only change its limits provide.
 */
#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"

Element_BGLA::Element_BGLA()
{
	Identifier = "DEFAULT_PT_BGLA";
	Name = "BAGL";
	Colour = 0x606060;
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
	// Zero keeps acid from dissolving it, since Element_ACID::dissolve needs a roll below this
	// value.
	Hardness = 0;
	Weight = 90;

	Temperature = 295.15f;
	HeatConduct = 150;
	Description = "Burnt bagels. Heavy. Meltable. Awesome.";

	State = ST_SOLID;
	Properties = TYPE_PART | PROP_HOT_GLOW;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	// Above this temperature the particle turns into PT_LAVA.
	HighTemperature = 1973.0f;
	HighTemperatureTransition = PT_LAVA;

	Update = nullptr;
	Graphics = &Element::DefaultGraphics;
}
