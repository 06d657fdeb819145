/*
 * Defines a sub-zero flame and draws it. There is no update callback: the life properties age and
 * remove the particle, and the drawing turns the remaining life into a position in the cold colour
 * ramp.
 */
#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/PixelModes.h"
#include "simulation/elements/FireColours.h"

Element_HFLM::Element_HFLM()
{
	Identifier = "DEFAULT_PT_HFLM";
	Name = "CFLM";
	Colour = 0x8080FF;
	MenuVisible = 1;
	MenuSection = SC_EXPLOSIVE;
	Enabled = 1;

	Advection = 0.9f;
	AirDrag = 0.04f;
	AirLoss = 0.97f;
	Loss = 0.2f;
	Collision = 0.0f;
	Gravity = -0.1f;
	Diffusion = 0.0f;
	HotAir = 0.0005f;
	Falldown = 1;

	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 1;
	Weight = 2;

	Temperature = 0.0f;
	HeatConduct = 88;
	Description = "Sub-zero flame.";

	State = ST_LIQUID;
	// The countdown and the removal at its end both come from these flags, so dropping either
	// would leave flames that do not burn out.
	Properties = TYPE_GAS | PROP_LIFE_DEC | PROP_LIFE_KILL;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NO_TRANSITION;

	Update = nullptr;
	Graphics = &Element_HFLM::graphics;
}

// The cold flame runs through its ramp at half the speed of fire.
int Element_HFLM::graphics(RendererBase*, Particle* p, int, int, int* pixelMode, int*, int* colourR, int* colourG,
	int* colourB, int* glowA, int* glowR, int* glowG, int* glowB)
{
	// Integer halving: life 120 and 121 both read the ramp at 60. The same call fills the pixel
	// and the glow colours.
	Element_FIRE::drawFlame(
		coldFlameColours.data(), float(p->life / 2), colourR, colourG, colourB, glowA, glowR, glowG, glowB);
	*pixelMode = FIRE_ADD;
	return 0;
}
