#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/Simulation.h"
#include "simulation/Stickman.h"

Element_STKM::Element_STKM()
{
	Identifier = "DEFAULT_PT_STKM";
	Name = "STKM";
	Colour = 0xFFE0A0;
	MenuVisible = 1;
	MenuSection = SC_SPECIAL;
	Enabled = 1;

	Advection = 0.5f;
	AirDrag = 0.0f;
	AirLoss = 0.2f;
	Loss = 1.0f;
	Collision = 0.0f;
	Gravity = 0.0f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 0;

	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 0;
	Weight = 50;

	Temperature = 309.75f;
	HeatConduct = 0;
	Description = "Stickman. Don't kill him!";

	State = ST_NONE;
	Properties = 0;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 620.0f;
	HighTemperatureTransition = PT_FIRE;

	Update = &Element_STKM::update;
	Graphics = &Element_STKM::graphics;
}

int Element_STKM::update(Simulation*, int, int, int, int, int, Particle*, int[YRES][XRES])
{
	// FIXME: behaviour comes with the stick-figure elements.
	return 0;
}

int Element_STKM::graphics(RendererBase* ren, Particle* p, int x, int y, int* pixelMode, int* colourA, int* colourR,
	int* colourG, int* colourB, int* glowA, int* glowR, int* glowG, int* glowB)
{
	// FIXME: behaviour comes with the stick-figure elements.
	return Element::DefaultGraphics(ren, p, x, y, pixelMode, colourA, colourR, colourG, colourB, glowA, glowR,
		glowG, glowB);
}

void Element_STKM::initLegs(Simulation* sim, Stickman* figure, int i)
{
	int x = PixelOf(sim->particles[i].x);
	int y = PixelOf(sim->particles[i].y);
	// Knee and foot of each leg, current and previous position alike, so the first integration
	// step sees the legs at rest.
	const int rest[4][2] = {{x - 1, y + 6}, {x - 3, y + 12}, {x + 1, y + 6}, {x + 3, y + 12}};
	for (int point = 0; point < 4; point++)
	{
		figure->legs[point * 4 + 0] = float(rest[point][0]);
		figure->legs[point * 4 + 1] = float(rest[point][1]);
		figure->legs[point * 4 + 2] = float(rest[point][0]);
		figure->legs[point * 4 + 3] = float(rest[point][1]);
	}
	for (float& acceleration : figure->accelerations)
		acceleration = 0.0f;
	figure->command = 0;
	figure->previousCommand = 0;
	figure->shotTimer = 0;
}
