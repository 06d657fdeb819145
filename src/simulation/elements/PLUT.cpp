/*
 * Defines a heavy radioactive powder whose update may turn a particle into a neutron, with odds
 * that rise with the local air pressure.
 */
#include "simulation/elements/ElementClasses.h"

#include "common/MathUtil.h"
#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/Simulation.h"

Element_PLUT::Element_PLUT()
{
	Identifier = "DEFAULT_PT_PLUT";
	Name = "PLUT";
	Colour = 0x407020;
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

	Temperature = 299.15f;
	HeatConduct = 251;
	Description = "Heavy particles. Fissile. Generates neutrons under pressure.";

	State = ST_SOLID;
	Properties = TYPE_PART | PROP_NEUTPENETRATE | PROP_RADIOACTIVE;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NO_TRANSITION;

	Update = &Element_PLUT::update;
	Graphics = &Element::DefaultGraphics;
}

// The first draw passes one time in 100, the second in proportion to pressure. At pressure 10 the
// threshold is 50 in 1000, or one in 2000 overall. Below 0.2 it truncates to 0 and nothing decays.
// Pressure is stored per CELL-sized block, hence the divisions. Passing i makes the neutron
// replace this particle.
int Element_PLUT::update(Simulation* sim, int i, int x, int y, int, int, Particle*, int[YRES][XRES])
{
	// Decays into a neutron, only under pressure.
	if (sim->rng() % 100 < 1 && sim->rng() % 1000 < TruncateToInt(sim->airPressure[y / CELL][x / CELL] * 5.0f))
		sim->CreateParticle(i, x, y, PT_NEUT);
	return 0;
}
