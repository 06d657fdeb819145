// Sparks of fireworks and flares: they fly on through gases and die against matter.
#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/PixelModes.h"
#include "simulation/RendererBase.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ColourTerms.h"

#include <algorithm>
#include <cstdint>

Element_EMBR::Element_EMBR()
{
	Identifier = "DEFAULT_PT_EMBR";
	Name = "EMBR";
	Colour = 0xFFF288;
	// Not offered in the menu: embers come from reactions, such as an electron striking glass.
	MenuVisible = 0;
	MenuSection = SC_EXPLOSIVE;
	Enabled = 1;

	Advection = 0.4f;
	AirDrag = 0.001f;
	AirLoss = 0.99f;
	Loss = 0.9f;
	Collision = 0.0f;
	Gravity = 0.07f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 1;

	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 20;
	Weight = 30;

	Temperature = 773.15f;
	HeatConduct = 29;
	Description = "Sparks. Formed by explosions.";

	State = ST_NONE;
	// PROP_SPARKSETTLE is also what update looks for in neighbours, so embers ignore one another
	// and a dense burst does not wipe itself out.
	Properties = TYPE_PART | PROP_LIFE_DEC | PROP_LIFE_KILL | PROP_SPARKSETTLE;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NO_TRANSITION;

	Update = &Element_EMBR::update;
	Graphics = &Element_EMBR::graphics;
}

int Element_EMBR::update(Simulation* sim, int i, int x, int y, int, int, Particle*, int pmap[YRES][XRES])
{
	for (int rx = -1; rx <= 1; rx++)
	{
		for (int ry = -1; ry <= 1; ry++)
		{
			int nx = x + rx, ny = y + ry;
			// Row 0 is left out along with the ember's own pixel, so matter in the top row does
			// not stop an ember.
			if ((!rx && !ry) || nx < 0 || nx >= XRES || ny < 1 || ny >= YRES)
				continue;
			int r = pmap[ny][nx];
			if (!r)
				continue;
			int properties = sim->elements[MapType(r)].Properties;
			// A neighbour with none of the three type flags, such as a gas, lets the ember pass.
			// The first one that stops it ends the scan, and 1 reports that particle i is gone.
			if ((properties & (TYPE_PART | TYPE_LIQUID | TYPE_SOLID)) && !(properties & PROP_SPARKSETTLE))
			{
				sim->KillParticle(i);
				return 1;
			}
		}
	}
	return 0;
}

// Here ctype holds a colour as 0xRRGGBB and tmp picks the drawing style. The order matters: the
// base colour is chosen, the decoration is blended over it, and only then is the result copied to
// the glow, so that the glow carries the decoration too.
int Element_EMBR::graphics(RendererBase* ren, Particle* p, int, int, int* pixelMode, int* colourA, int* colourR,
	int* colourG, int* colourB, int* glowA, int* glowR, int* glowG, int* glowB)
{
	// The mask ignores the top byte. A nonzero result means at least one channel is 1 or more, so
	// the division by the largest channel below cannot be by zero.
	if (p->ctype & 0xFFFFFF)
	{
		*colourR = (p->ctype >> 16) & 0xFF;
		*colourG = (p->ctype >> 8) & 0xFF;
		*colourB = p->ctype & 0xFF;
		// Dark spark colours are brightened until the brightest channel reaches 60.
		int largest = std::max({*colourR, *colourG, *colourB});
		// All channels are scaled by the same ratio to keep the hue: 30, 15, 0 becomes 60, 30, 0.
		if (largest < 60)
		{
			*colourR = *colourR * 60 / largest;
			*colourG = *colourG * 60 / largest;
			*colourB = *colourB * 60 / largest;
		}
	}
	else if (p->tmp)
	{
		*colourR = *colourG = *colourB = 255;
	}

	if (ren->decorations && p->dcolour)
	{
		// The top byte is the weight of the decoration. The shift divides by 256 rather than 255,
		// so full white at full alpha gives 254.
		int alpha = (p->dcolour >> 24) & 0xFF;
		*colourR = (int((p->dcolour >> 16) & 0xFF) * alpha + *colourR * (255 - alpha)) >> 8;
		*colourG = (int((p->dcolour >> 8) & 0xFF) * alpha + *colourG * (255 - alpha)) >> 8;
		*colourB = (int(p->dcolour & 0xFF) * alpha + *colourB * (255 - alpha)) >> 8;
	}

	*glowR = *colourR;
	*glowG = *colourG;
	*glowB = *colourB;

	switch (p->tmp)
	{
	// The product is widened to 64 bits so that a huge life cannot overflow. With life 40 the glow
	// term is 100 and the alpha term 220. Like the other styles, this one replaces the pixel mode
	// it was given instead of adding to it.
	case 1: // firework spark
		*pixelMode = FIRE_ADD | PMODE_BLEND | PMODE_GLOW;
		*glowA = ColourTerm(int64_t(p->life) * 4 - 60);
		*colourA = ColourTerm(int64_t(p->life) * 4 + 60);
		break;
	case 2: // flat flare
		*pixelMode = FIRE_ADD | PMODE_FLAT;
		*glowA = 255;
		break;
	default:
		*pixelMode = PMODE_SPARK | PMODE_ADD;
		// The spark fades over its last frames: life 63 gives 252 and life 32 gives 128. From 64
		// upwards the alpha passed in is kept.
		if (p->life < 64)
			*colourA = ColourTerm(int64_t(p->life) * 4);
		break;
	}
	return 0;
}
