/*
 * Sets up a light gas that rises, fades away when its life has counted down, and catches fire when
 * heated. It has no update step, so the properties and the temperature rule do this work, and the
 * graphics give it a fixed grey glow.
 */
#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/PixelModes.h"

Element_SMKE::Element_SMKE()
{
	Identifier = "DEFAULT_PT_SMKE";
	Name = "SMKE";
	Colour = 0x222222;
	MenuVisible = 1;
	MenuSection = SC_GAS;
	Enabled = 1;

	Advection = 0.9f;
	AirDrag = 0.04f;
	AirLoss = 0.97f;
	Loss = 0.2f;
	Collision = 0.0f;
	Gravity = -0.1f;
	Diffusion = 0.0f;
	HotAir = 0.001f;
	Falldown = 1;

	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 1;
	Weight = 1;

	Temperature = 615.15f;
	HeatConduct = 88;
	Description = "Smoke";

	State = ST_SOLID;
	// The kill happens when the countdown reaches 0, so whatever makes smoke decides through life
	// how long it lasts.
	Properties = TYPE_GAS | PROP_LIFE_DEC | PROP_LIFE_KILL_DEC;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	// Smoke starts at 615.15 K, less than 10 K below this point, so a little extra heat turns it
	// into fire.
	HighTemperature = 625.0f;
	HighTemperatureTransition = PT_FIRE;

	Update = nullptr;
	Graphics = &Element_SMKE::graphics;
}

// Every smoke particle looks the same, so the renderer may keep the result.
int Element_SMKE::graphics(RendererBase*, Particle*, int, int, int* pixelMode, int*, int* colourR, int* colourG,
	int* colourB, int* glowA, int* glowR, int* glowG, int* glowB)
{
	*colourR = *colourG = *colourB = 55;
	*glowA = 75;
	*glowR = *glowG = *glowB = 55;
	*pixelMode = FIRE_BLEND;
	return 1;
}
