/*
 * Describes a stationary point left by rays. It has no update function: tmp selects the drawing
 * style and life sets the opacity, so the point fades as its life runs down.
 */
#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/PixelModes.h"
#include "simulation/elements/ColourTerms.h"

#include <algorithm>
#include <cstdint>

Element_BRAY::Element_BRAY()
{
	Identifier = "DEFAULT_PT_BRAY";
	Name = "BRAY";
	Colour = 0xFFFFFF;
	MenuVisible = 0;
	MenuSection = SC_ELEC;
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
	Description = "Ray Point. Rays create points when they collide";

	State = ST_SOLID;
	Properties = TYPE_SOLID | PROP_LIFE_DEC | PROP_LIFE_KILL;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NO_TRANSITION;

	Update = nullptr;
	Graphics = &Element_BRAY::graphics;
}

int Element_BRAY::graphics(RendererBase*, Particle* p, int, int, int* pixelMode, int* colourA, int* colourR,
	int* colourG, int* colourB, int*, int*, int*, int*)
{
	// Fading ray traces; collision points fade slowly; erasing rays are orange.
	switch (p->tmp)
	{
	// Opacity is life times 7 up to life 36, which gives 252; 37 would give 259, so larger values
	// are pinned at 255. The product is widened to 64 bits so that an extreme life cannot overflow
	// it. A ctype of 0 keeps the colour passed in.
	case 0:
		*colourA = p->life > 36 ? 255 : ColourTerm(int64_t(p->life) * 7);
		if (p->ctype)
			Element_PHOT::wavelengthColour(p->ctype, *colourR, *colourG, *colourB);
		break;
	// Fades over a longer span: life 400 gives 100, and 1020 or more is fully opaque.
	case 1:
		*colourA = std::min(p->life / 4, 255);
		if (p->ctype)
			Element_PHOT::wavelengthColour(p->ctype, *colourR, *colourG, *colourB);
		break;
	// Life 1 gives 100, life 2 gives 200 and anything above is opaque; ctype plays no part in the
	// colour.
	case 2:
		*colourA = p->life > 2 ? 255 : ColourTerm(int64_t(p->life) * 100);
		*colourR = 255;
		*colourG = 150;
		*colourB = 50;
		break;
	default:
		*colourA = 255;
		break;
	}
	*pixelMode &= ~0xEF7;
	*pixelMode |= PMODE_GLOW | PMODE_BLEND;
	return 0;
}
