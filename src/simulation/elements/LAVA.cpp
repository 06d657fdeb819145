/*
 * Defines molten rock, which behaves through the same update as fire and has its own drawing. The
 * drawing derives a warm colour from life and reuses it for the glow.
 */
#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/PixelModes.h"
#include "simulation/elements/ColourTerms.h"

#include <algorithm>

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
	// Life counts down and the drawing reads it, so the colour sinks back towards its darkest
	// shade.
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

// Lava glows brighter the longer it stays molten; its fire-layer glow is faint.
int Element_LAVA::graphics(RendererBase*, Particle* p, int, int, int* pixelMode, int*, int* colourR, int* colourG,
	int* colourB, int* glowA, int* glowR, int* glowG, int* glowB)
{
	// Widened so that doubling a huge life cannot overflow. Life 0 gives 224, 80, 16; red reaches
	// its cap of 255 at life 16, green 192 at 112 and blue 128 at 224. The mode flags are added to
	// those already set.
	const int64_t life = p->life;
	*colourR = ColourTerm(std::min<int64_t>(life * 2 + 224, 255));
	*colourG = ColourTerm(std::min<int64_t>(life + 80, 192));
	*colourB = ColourTerm(std::min<int64_t>(life / 2 + 16, 128));
	*glowA = 40;
	*glowR = *colourR;
	*glowG = *colourG;
	*glowB = *colourB;
	*pixelMode |= FIRE_ADD | PMODE_BLUR;
	return 0;
}
