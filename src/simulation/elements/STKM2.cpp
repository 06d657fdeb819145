// STKM2: the second player figure; it runs the shared stick-figure routine with player2.

#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/Simulation.h"

Element_STKM2::Element_STKM2()
{
	Identifier = "DEFAULT_PT_STKM2";
	Name = "STK2";
	Colour = 0x6464FF;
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

	// In kelvin: 309.75 is 36.6 °C.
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
	// This is the one transition set for the element: past 620 K, which is 346.85 °C, the figure
	// turns to fire.
	HighTemperature = 620.0f;
	HighTemperatureTransition = PT_FIRE;

	Update = &Element_STKM2::update;
	// Drawing is borrowed from STKM, so a change to that routine shows on this figure too.
	Graphics = &Element_STKM::graphics;
}

int Element_STKM2::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours,
	Particle* parts, int pmap[YRES][XRES])
{
	// The figure's state sits in the simulation, so each STKM2 particle that is updated works on
	// the same player2. The update reports 0 whatever happens inside run.
	Element_STKM::run(&sim->player2, sim, i, x, y, emptyNeighbours, unlikeNeighbours, parts, pmap);
	return 0;
}
