/*
 * Defines a motionless building solid with no update function: its transition table turns it to
 * stone at pressures above 8.8 and to lava above 1223 K, while its drawing function adds a glow
 * for one value of tmp.
 */
#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/PixelModes.h"

Element_BRCK::Element_BRCK()
{
	Identifier = "DEFAULT_PT_BRCK";
	Name = "BRCK";
	Colour = 0x808080;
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
	Hardness = 1;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 251;
	Description = "Brick, breakable building material.";

	State = ST_SOLID;
	Properties = TYPE_SOLID | PROP_HOT_GLOW;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 8.8f;
	HighPressureTransition = PT_STNE;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 1223.0f;
	HighTemperatureTransition = PT_LAVA;

	Update = nullptr;
	Graphics = &Element_BRCK::graphics;
}

// The blue boost comes before the copy into the glow colours, so the glow carries it too: the base
// grey 0x808080 has blue 128 and glows with 228. With any other tmp the outputs stay as passed in.
int Element_BRCK::graphics(RendererBase*, Particle* p, int, int, int* pixelMode, int*, int* colourR, int* colourG,
	int* colourB, int* glowA, int* glowR, int* glowG, int* glowB)
{
	// The casing of a powered pipe glows blue.
	if (p->tmp == 1)
	{
		*pixelMode |= FIRE_ADD;
		*colourB += 100;
		*glowA = 40;
		*glowR = *colourR;
		*glowG = *colourG;
		*glowB = *colourB;
	}
	return 0;
}
