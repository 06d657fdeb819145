/*
 * Defines a very hot, short-lived gas that borrows its behaviour from fire: the update is
 * Element_FIRE's, and drawing goes through the same flame routine with a different gradient.
 */
#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/PixelModes.h"
#include "simulation/RendererBase.h"

Element_PLSM::Element_PLSM()
{
	Identifier = "DEFAULT_PT_PLSM";
	Name = "PLSM";
	Colour = 0xBB99FF;
	MenuVisible = 1;
	MenuSection = SC_GAS;
	Enabled = 1;

	Advection = 0.9f;
	AirDrag = 0.04f;
	AirLoss = 0.97f;
	Loss = 0.2f;
	Collision = 0.0f;
	Gravity = -0.1f;
	Diffusion = 0.3f;
	HotAir = 0.001f;
	Falldown = 0;

	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 0;
	Weight = 1;

	// This is 10000 degrees Celsius in kelvin. It already lies above HighTemperature, which names
	// no transition.
	Temperature = 10273.15f;
	HeatConduct = 5;
	Description = "Plasma, extremely hot.";

	State = ST_NONE;
	Properties = TYPE_GAS | PROP_LIFE_DEC | PROP_LIFE_KILL;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NO_TRANSITION;

	Update = &Element_FIRE::update;
	Graphics = &Element_PLSM::graphics;
}

int Element_PLSM::graphics(RendererBase* ren, Particle* p, int, int, int* pixelMode, int*, int* colourR, int* colourG,
	int* colourB, int* glowA, int* glowR, int* glowG, int* glowB)
{
	// Remaining life picks the place in the plasma gradient, so the colour shifts as the particle
	// ages. The routine fills both the pixel colour and the glow.
	Element_FIRE::drawFlame(ren->plasmaGradient, float(p->life), colourR, colourG, colourB, glowA, glowR, glowG, glowB);
	*pixelMode = FIRE_ADD | PMODE_GLOW | PMODE_ADD;
	return 0;
}
