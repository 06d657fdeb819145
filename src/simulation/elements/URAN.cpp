/*
 * Registers a radioactive powder that turns air pressure into heat. Each update reads the pressure
 * of the air cell under the particle and scales the particle's temp by it, so the heating
 * compounds for as long as the pressure lasts.
 */
#include "simulation/elements/ElementClasses.h"

#include "common/MathUtil.h"
#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/Simulation.h"

Element_URAN::Element_URAN()
{
	Identifier = "DEFAULT_PT_URAN";
	Name = "URAN";
	Colour = 0x707020;
	MenuVisible = 1;
	MenuSection = SC_NUCLEAR;
	Enabled = 1;

	Advection = 0.4f;
	AirDrag = 0.01f;
	AirLoss = 0.99f;
	Loss = 0.95f;
	Collision = 0.0f;
	Gravity = 0.4f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 1;

	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 0;
	Weight = 90;

	Temperature = 325.15f;
	HeatConduct = 251;
	Description = "Heavy particles. Generates heat under pressure.";

	State = ST_SOLID;
	Properties = TYPE_PART | PROP_RADIOACTIVE;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NO_TRANSITION;

	Update = &Element_URAN::update;
	Graphics = &Element::DefaultGraphics;
}

int Element_URAN::update(Simulation* sim, int i, int x, int y, int, int, Particle* parts, int[YRES][XRES])
{
	// Compression heats uranium in proportion to its own temperature.
	float pressure = sim->airPressure[y / CELL][x / CELL];
	// Pressure 100 gives a factor of 1.05, so 325.15 becomes about 341.4 in one update. Zero or
	// negative pressure changes nothing, and the clamp stops the repeated multiplication at
	// MAX_TEMP.
	if (!sim->legacyHeat && pressure > 0.0f)
		parts[i].temp = ClampFloat((pressure * 0.0005f + 1.0f) * parts[i].temp, MIN_TEMP, MAX_TEMP);
	return 0;
}
