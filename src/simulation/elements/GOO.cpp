/*
 * A solid that stays put until the air pressure over it exceeds 1, then moves with the wind for a
 * limited time and disappears. Life is both the switch and the timer.
 */
#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/Simulation.h"

Element_GOO::Element_GOO()
{
	Identifier = "DEFAULT_PT_GOO";
	Name = "GOO";
	Colour = 0x804000;
	MenuVisible = 1;
	MenuSection = SC_SOLIDS;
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
	HeatConduct = 75;
	Description = "Solid. Deforms and disappears under pressure.";

	State = ST_SOLID;
	Properties = TYPE_SOLID | PROP_NEUTPENETRATE | PROP_LIFE_DEC | PROP_LIFE_KILL_DEC;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NO_TRANSITION;

	Update = &Element_GOO::update;
	Graphics = &Element::DefaultGraphics;
}

// Squeezed goo comes loose: it drifts with the air until its life runs out.
int Element_GOO::update(Simulation* sim, int i, int x, int y, int, int, Particle* parts, int[YRES][XRES])
{
	Particle& self = parts[i];
	int cx = x / CELL, cy = y / CELL;
	// The new life is 300 to 379. Testing for zero first keeps lasting pressure from restarting
	// the timer, and a later drop in pressure doesn't stop it.
	if (!self.life && sim->airPressure[cy][cx] > 1.0f)
		self.life = sim->rng() % 80 + 300;
	if (self.life)
	{
		// Advection is 0, so this is what couples loose goo to the wind, at a tenth of the air's
		// velocity per update.
		self.vx += 0.1f * sim->airVelocityX[cy][cx];
		self.vy += 0.1f * sim->airVelocityY[cy][cx];
	}
	return 0;
}
