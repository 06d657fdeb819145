/*
 * Defines a radioactive liquid that freezes into PT_ISZS. Its update, which the frozen form uses
 * too, now and then replaces the particle with a photon flying in a random direction.
 */
#include "simulation/elements/ElementClasses.h"

#include "common/MathUtil.h"
#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/Simulation.h"

#include <cmath>

Element_ISOZ::Element_ISOZ()
{
	Identifier = "DEFAULT_PT_ISOZ";
	Name = "ISOZ";
	Colour = 0xAA30D0;
	MenuVisible = 1;
	MenuSection = SC_NUCLEAR;
	Enabled = 1;

	Advection = 0.6f;
	AirDrag = 0.01f;
	AirLoss = 0.98f;
	Loss = 0.95f;
	Collision = 0.0f;
	Gravity = 0.1f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 2;

	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 0;
	Weight = 24;

	Temperature = 293.15f;
	HeatConduct = 29;
	Description = "Radioactive liquid";

	State = ST_LIQUID;
	Properties = TYPE_LIQUID | PROP_NEUTPENETRATE;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = 160.0f;
	LowTemperatureTransition = PT_ISZS;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NO_TRANSITION;

	Update = &Element_ISOZ::update;
	Graphics = &Element::DefaultGraphics;
}

// Two draws must both succeed. At pressure -10 the second limit is 40, giving 1 in 200 times 40 in
// 1000, or 1 in 5000 per update.
int Element_ISOZ::update(Simulation* sim, int i, int x, int y, int, int, Particle* parts, int[YRES][XRES])
{
	// Decays into a photon, only under negative pressure.
	if (sim->rng() % 200 < 1 && sim->rng() % 1000 < TruncateToInt(sim->airPressure[y / CELL][x / CELL] * -4.0f))
	{
		int k = sim->CreateParticle(i, x, y, PT_PHOT);
		// The speed runs from about 1.01 (128) to 2.80 (355). Speed and angle are drawn even if
		// the photon could not be created.
		float speed = float(sim->rng() % 228 + 128) * 0.007874016f;
		float angle = float(sim->rng() % 360) * 3.14159f * 0.0055555557f;
		if (k >= 0)
		{
			parts[k].vx = std::cos(angle) * speed;
			parts[k].vy = std::sin(angle) * speed;
		}
	}
	return 0;
}
