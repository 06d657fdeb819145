// Distilled water: turns back into plain or salt water among them, reacts with rubidium at
// any temperature and puts out every fire.
#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/NeighbourBlock.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/Simulation.h"

Element_DSTW::Element_DSTW()
{
	Identifier = "DEFAULT_PT_DSTW";
	Name = "DSTW";
	Colour = 0x1020C0;
	MenuVisible = 1;
	MenuSection = SC_LIQUID;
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
	Hardness = 20;
	Weight = 30;

	Temperature = 293.15f;
	HeatConduct = 23;
	Description = "Distilled water, does not conduct electricity.";

	State = ST_LIQUID;
	Properties = TYPE_LIQUID | PROP_NEUTPENETRATE;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	// Freezes at 0 degrees Celsius and boils just below 100, into ICEI and WTRV.
	LowTemperature = 273.15f;
	LowTemperatureTransition = PT_ICEI;
	HighTemperature = 373.0f;
	HighTemperatureTransition = PT_WTRV;

	Update = &Element_DSTW::update;
	Graphics = &Element::DefaultGraphics;
}

// A result of 1 ends the update at once, after a helper has asked for it or the particle has gone;
// the remaining neighbours are then not looked at.
int Element_DSTW::update(Simulation* sim, int i, int x, int y, int, int, Particle* parts, int pmap[YRES][XRES])
{
	// A block inside the grid needs no test of its pixels' positions.
	const bool inside = BlockInsideGrid(x, y);
	for (int rx = -2; rx <= 2; rx++)
	{
		for (int ry = -2; ry <= 2; ry++)
		{
			int nx = x + rx, ny = y + ry;
			if ((!rx && !ry) || (!inside && (nx < 0 || nx >= XRES || ny < 1 || ny >= YRES)))
				continue;
			int r = pmap[ny][nx];
			if (!r)
				continue;
			// Salt and the two waters are dealt with here. All other neighbours go to the helper
			// shared with WATR, which gets the type and slot already read from the map.
			int rt = MapType(r);
			if (rt == PT_SALT)
			{
				if (Element_WATR::dissolveSalt(sim, i, x, y, MapIndex(r), nx, ny))
					return 1;
			}
			else if (rt == PT_WATR || rt == PT_SLTW)
			{
				// One chance in 500 for each neighbour: surrounded by 24 water particles, about
				// 4.7 percent per frame. The scan goes on after the change, so the rest of the
				// block is still handled by this function.
				if (sim->rng() % 500 == 0)
					sim->ChangeParticleType(i, x, y, PT_WATR);
				// Next to salt water this second, much rarer draw can replace the plain water just
				// chosen. The type is tested first because the change above may have left the slot
				// empty.
				if (parts[i].type && rt == PT_SLTW && sim->rng() % 10000 == 0)
					sim->ChangeParticleType(i, x, y, PT_SLTW);
				// Type 0 means that one of the changes removed the particle, so nothing further
				// may be done with slot i.
				if (!parts[i].type)
					return 1;
			}
			else if (Element_WATR::meetRubidiumOrFire(sim, i, x, y, rt, MapIndex(r), true))
				return 1;
		}
	}
	return 0;
}
