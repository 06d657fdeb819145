/*
 * A powered solid that, while switched on, writes a gravity mass set by its own temperature into
 * the grid cell it lies in. Its life holds the power level, which the shared contact helpers count
 * down and spread and the drawing shows as brightness.
 */
#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ColourTerms.h"
#include "simulation/elements/ElectricContacts.h"

#include <algorithm>

Element_GPMP::Element_GPMP()
{
	Identifier = "DEFAULT_PT_GPMP";
	Name = "GPMP";
	Colour = 0x0A3B3B;
	MenuVisible = 1;
	MenuSection = SC_POWERED;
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

	Temperature = 273.15f;
	// Without conduction the surroundings don't shift the temperature, which serves as the
	// setting.
	HeatConduct = 0;
	Description = "Changes gravity to its temp when activated. (use HEAT/COOL).";

	State = ST_NONE;
	Properties = TYPE_SOLID;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NO_TRANSITION;

	Update = &Element_GPMP::update;
	Graphics = &Element_GPMP::graphics;
}

int Element_GPMP::update(Simulation* sim, int i, int x, int y, int, int, Particle* parts, int[YRES][XRES])
{
	if (!CountDownPower(parts[i]))
		return 0;
	// Must come before the mass is computed, so that the bounded temperature is used. 283.15 K
	// gives a mass of about 2, and anything below 273.15 K a negative one.
	Element_PUMP::clampTemperature(parts[i]);
	// Set, not added: the pump's cell holds a mass given by its temperature in Celsius.
	sim->gravityMass[y / CELL][x / CELL] = float((double(parts[i].temp) - 273.15) * 0.20000000298023224);
	SpreadPower(sim, i, x, y);
	return 0;
}

int Element_GPMP::graphics(RendererBase*, Particle* p, int, int, int*, int*, int*, int* colourG, int* colourB, int*,
	int*, int*, int*)
{
	*colourG += ColourTerm(int64_t(std::min(p->life, 10)) * 19);
	*colourB += ColourTerm(int64_t(std::min(p->life, 10)) * 19);
	return 0;
}
