/*
 * Each spark touching the particle fires a ray out of the opposite side, and whatever movable
 * matter the ray meets has its velocity changed. Strength and sign come from the particle's own
 * temperature, and nothing is stored between updates. Rays from several sparks are worked out one
 * after another, so their pushes add up on a shared target.
 */
#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/Simulation.h"

Element_FRAY::Element_FRAY()
{
	Identifier = "DEFAULT_PT_FRAY";
	Name = "FRAY";
	Colour = 0x00BBFF;
	MenuVisible = 1;
	MenuSection = SC_FORCE;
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

	Temperature = 293.15f;
	HeatConduct = 0;
	Description = "Force Emitter. Push or pull objects based on temp value, use like ARAY";

	State = ST_SOLID;
	Properties = TYPE_SOLID | PROP_LIFE_DEC;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NO_TRANSITION;

	Update = &Element_FRAY::update;
	Graphics = &Element::DefaultGraphics;
}

int Element_FRAY::update(Simulation* sim, int i, int x, int y, int, int, Particle* parts, int pmap[YRES][XRES])
{
	// Positive Celsius pushes along the ray, negative pulls back toward the emitter.
	double force = (parts[i].temp - 273.15) * 0.1;
	for (int rx = -1; rx <= 1; ++rx)
	{
		for (int ry = -1; ry <= 1; ++ry)
		{
			int nx = x + rx, ny = y + ry;
			if ((!rx && !ry) || nx < 0 || nx >= XRES || ny < 1 || ny >= YRES)
				continue;
			int r = pmap[ny][nx];
			if (!r || MapType(r) != PT_SPRK)
				continue;
			for (int k = 1; k <= 11; ++k)
			{
				// A spark on the left (rx = -1) makes px grow with k, so the ray runs right.
				int px = x - k * rx, py = y - k * ry;
				if (px < 0 || px >= XRES || py < 0 || py >= YRES)
					break;
				int hit = pmap[py][px];
				if (!hit)
					hit = sim->photonMap[py][px];
				// Solids are skipped, not treated as walls, so the ray reaches matter behind them.
				if (!hit || (sim->elements[MapType(hit)].Properties & TYPE_SOLID))
					continue;
				Particle& part = parts[MapIndex(hit)];
				part.vx = float(part.vx + force * -rx);
				part.vy = float(part.vy + force * -ry);
			}
		}
	}
	return 0;
}
