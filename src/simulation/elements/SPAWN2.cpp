// SPAWN2: where a lost STKM2 comes back.

#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/Simulation.h"

Element_SPAWN2::Element_SPAWN2()
{
	Identifier = "DEFAULT_PT_SPAWN2";
	Name = "SPWN2";
	Colour = 0xAAAAAA;
	MenuVisible = 0;
	MenuSection = SC_SOLIDS;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = 0.0f;
	AirLoss = 1.0f;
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
	HeatConduct = 0;
	Description = "STK2 spawn point";

	State = ST_SOLID;
	Properties = TYPE_SOLID;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NO_TRANSITION;

	Update = &Element_SPAWN2::update;
	Graphics = &Element::DefaultGraphics;
}

// The result of CreateParticle is not looked at: when a try fails and the flag stays false, the
// next update simply tries again.
int Element_SPAWN2::update(Simulation* sim, int, int x, int y, int, int, Particle*, int[YRES][XRES])
{
	// The flag keeps the spawner from making a second figure. Element_STKM::interact sets its
	// figure's flag again after a portal takes the body, so a figure in transit still blocks this.
	if (!sim->player2.spawned)
		sim->CreateParticle(CREATE_WHERE_MOVABLE, x, y, PT_STKM2);
	return 0;
}
