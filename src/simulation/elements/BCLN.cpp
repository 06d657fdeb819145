// BCLN: a clone that breaks: under high air pressure it starts a countdown, drifts with the air
// and disappears when the life-decay pass ends the countdown.

#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/Simulation.h"

Element_BCLN::Element_BCLN()
{
	Identifier = "DEFAULT_PT_BCLN";
	Name = "BCLN";
	Colour = 0xFFD040;
	MenuVisible = 1;
	MenuSection = SC_SPECIAL;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = 0.0f;
	AirLoss = 0.97f;
	Loss = 0.5f;
	Collision = 0.0f;
	Gravity = 0.0f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 0;

	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 12;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 251;
	Description = "Breakable Clone.";

	State = ST_NONE;
	// The decay flags act on life, so an intact clone has to rest at 0, which serves as the mark
	// for no countdown running.
	Properties = TYPE_SOLID | PROP_LIFE_DEC | PROP_LIFE_KILL_DEC;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NO_TRANSITION;

	Update = &Element_BCLN::update;
	Graphics = &Element::DefaultGraphics;
}

int Element_BCLN::update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours,
	Particle* parts, int pmap[YRES][XRES])
{
	Particle& clone = parts[i];
	int cx = x / CELL, cy = y / CELL;
	// Starts only from life 0; otherwise lasting pressure would keep restarting the countdown. The
	// draw gives 80 to 119 steps, and a pressure of exactly 4 is not enough.
	if (!clone.life && sim->airPressure[cy][cx] > 4.0f)
		clone.life = sim->rng() % 40 + 80;
	if (clone.life)
	{
		// Air moving at 3 adds 0.3 to the velocity per update, and the gain accumulates while the
		// countdown lasts.
		clone.vx += 0.1f * sim->airVelocityX[cy][cx];
		clone.vy += 0.1f * sim->airVelocityY[cy][cx];
	}
	// Reached in both states, so a breaking clone goes on running the ordinary clone update.
	return Element_CLNE::update(sim, i, x, y, emptyNeighbours, unlikeNeighbours, parts, pmap);
}
