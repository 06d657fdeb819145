/*
 * Defines a conducting powder that, while its life is above 0, heats up under pressure and may
 * turn into PT_EXOT. The heating feeds the conversion: pressure above 10 raises the temperature,
 * and with pressure above 30 and more than 9000 K the roll can succeed.
 */
#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/Simulation.h"

Element_BREC::Element_BREC()
{
	Identifier = "DEFAULT_PT_BREC";
	Name = "BREL";
	Colour = 0x707060;
	MenuVisible = 1;
	MenuSection = SC_POWDERS;
	Enabled = 1;

	Advection = 0.4f;
	AirDrag = 0.04f;
	AirLoss = 0.94f;
	Loss = 0.95f;
	Collision = -0.1f;
	Gravity = 0.18f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 1;

	Flammable = 0;
	Explosive = 0;
	Meltable = 2;
	Hardness = 2;
	Weight = 90;

	Temperature = 295.15f;
	HeatConduct = 211;
	Description = "Broken electronics";

	State = ST_SOLID;
	Properties = TYPE_PART | PROP_CONDUCTS | PROP_HOT_GLOW | PROP_LIFE_DEC;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NO_TRANSITION;

	Update = &Element_BREC::update;
	Graphics = &Element::DefaultGraphics;
}

int Element_BREC::update(Simulation* sim, int i, int x, int y, int, int, Particle* parts, int[YRES][XRES])
{
	float pressure = sim->airPressure[y / CELL][x / CELL];
	// The roll is made every frame, whatever the conditions.
	if (sim->rng() % 200 == 0 && pressure > 30.0f && parts[i].temp > 9000.0f && parts[i].life > 0)
	{
		// The new life is written after the type change. As it is above 0, the heating step below
		// still runs in this same call.
		sim->ChangeParticleType(i, x, y, PT_EXOT);
		parts[i].life = 1000;
	}
	// At pressure 16 each update adds 2 degrees.
	if (pressure > 10.0f && parts[i].life > 0)
		parts[i].temp += pressure * 0.125f;
	return 0;
}
