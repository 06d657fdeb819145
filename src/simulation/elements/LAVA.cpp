#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"

Element_LAVA::Element_LAVA()
{
	Identifier = "DEFAULT_PT_LAVA";
	Name = "LAVA";
	Colour = 0xE05010;
	MenuVisible = 1;
	MenuSection = SC_LIQUID;
	Enabled = 1;

	Advection = 0.3f;
	AirDrag = 0.02f;
	AirLoss = 0.95f;
	Loss = 0.8f;
	Collision = 0.0f;
	Gravity = 0.15f;
	Diffusion = 0.0f;
	HotAir = 0.0003f;
	Falldown = 2;

	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 2;
	Weight = 45;

	Temperature = 1795.15f;
	HeatConduct = 60;
	Description = "Heavy liquid. Ignites flammable materials. Solidifies when cold.";

	State = ST_LIQUID;
	Properties = TYPE_LIQUID | PROP_LIFE_DEC;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = 2573.15f;
	LowTemperatureTransition = PT_NUM;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NO_TRANSITION;

	Update = &Element_FIRE::update;
	Graphics = &Element_LAVA::graphics;
}

int Element_LAVA::graphics(RendererBase* ren, Particle* p, int x, int y, int* pixelMode, int* colourA, int* colourR,
	int* colourG, int* colourB, int* glowA, int* glowR, int* glowG, int* glowB)
{
	// FIXME: behaviour comes with the fire elements.
	return Element::DefaultGraphics(ren, p, x, y, pixelMode, colourA, colourR, colourG, colourB, glowA, glowR,
		glowG, glowB);
}
