/*
 * Keeps a wavelength mask in each particle's ctype that follows its temperature, and colours the
 * particle from that same mask. There is no update callback: the drawing callback derives the
 * mask, stores it in the particle and then turns it into a colour, so drawing changes simulation
 * state here.
 */
#include "simulation/elements/ElementClasses.h"

#include "common/MathUtil.h"
#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/PixelModes.h"
#include "simulation/Simulation.h"

#include <algorithm>

Element_FILT::Element_FILT()
{
	Identifier = "DEFAULT_PT_FILT";
	Name = "FILT";
	Colour = 0x000056;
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
	Description = "Filter for photons, changes the color.";

	State = ST_SOLID;
	Properties = TYPE_SOLID | PROP_NOAMBHEAT;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NO_TRANSITION;

	Update = nullptr;
	Graphics = &Element_FILT::graphics;
}

int Element_FILT::wavelengthBand(float temperature)
{
	// Each 40 degrees above 273 moves the five-bit window up one place: 295.15 gives 0.55, so band
	// 0 and mask 0x1F, while 1273 gives band 25. The clamp keeps colder or hotter values from
	// shifting by a negative or oversized count.
	int band = TruncateToInt((temperature - 273.0f) * 0.025f);
	return 0x1F << std::clamp(band, 0, 25);
}

int Element_FILT::graphics(RendererBase*, Particle* p, int, int, int* pixelMode, int* colourA, int* colourR,
	int* colourG, int* colourB, int*, int*, int*, int*)
{
	// The ray emitters read the band from ctype, so drawing keeps it in step with the temperature.
	p->ctype = wavelengthBand(p->temp);
	Element_PHOT::wavelengthColour(p->ctype, *colourR, *colourG, *colourB);
	*colourA = 127;
	*pixelMode &= ~0xEFF;
	*pixelMode |= PMODE_BLEND;
	return 0;
}
