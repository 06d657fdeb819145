#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"

Element_QRTZ::Element_QRTZ()
{
	Identifier = "DEFAULT_PT_QRTZ";
	Name = "QRTZ";
	Colour = 0xAADDDD;
	MenuVisible = 1;
	MenuSection = SC_SOLIDS;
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
	HeatConduct = 3;
	Description = "Quartz, breakable mineral. Conducts but becomes brittle at lower temperatures.";

	State = ST_SOLID;
	Properties = TYPE_SOLID | PROP_HOT_GLOW | PROP_LIFE_DEC;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 2573.15f;
	HighTemperatureTransition = PT_LAVA;

	Update = &Element_QRTZ::update;
	Graphics = &Element_QRTZ::graphics;
}

int Element_QRTZ::update(Simulation*, int, int, int, int, int, Particle*, int[YRES][XRES])
{
	// FIXME: behaviour comes with the solid and mineral elements.
	return 0;
}

int Element_QRTZ::graphics(RendererBase* ren, Particle* p, int x, int y, int* pixelMode, int* colourA, int* colourR,
	int* colourG, int* colourB, int* glowA, int* glowR, int* glowG, int* glowB)
{
	// FIXME: behaviour comes with the solid and mineral elements.
	return Element::DefaultGraphics(ren, p, x, y, pixelMode, colourA, colourR, colourG, colourB, glowA, glowR,
		glowG, glowB);
}
