/*
 * Defines a conductive metal that rusts. The update looks at the eight cells around it and, for
 * salt, water or oxygen in their various forms, draws against a chance that depends on the
 * neighbour; a hit turns the iron into PT_BMTL.
 */
#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElectricContacts.h"

Element_IRON::Element_IRON()
{
	Identifier = "DEFAULT_PT_IRON";
	Name = "IRON";
	Colour = 0x707070;
	MenuVisible = 1;
	MenuSection = SC_SOLIDS;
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
	Meltable = 1;
	Hardness = 50;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 251;
	Description = "Rusts with salt, can be used for electrolysis of WATR";

	State = ST_SOLID;
	Properties = TYPE_SOLID | PROP_CONDUCTS | PROP_HOT_GLOW | PROP_LIFE_DEC;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 257.0f;
	HighPressureTransition = NO_TRANSITION;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 1687.0f;
	HighTemperatureTransition = PT_LAVA;

	Update = &Element_IRON::update;
	Graphics = &Element::DefaultGraphics;
}

int Element_IRON::update(Simulation* sim, int i, int x, int y, int, int, Particle* parts, int pmap[YRES][XRES])
{
	// Iron rusts only at life 0; PROP_LIFE_DEC brings a nonzero life back down.
	if (parts[i].life != 0)
		return 0;
	for (int dx = -1; dx <= 1; ++dx)
	{
		for (int dy = -1; dy <= 1; ++dy)
		{
			if ((!dx && !dy) || !InsideScanBounds(x + dx, y + dy))
				continue;
			int entry = pmap[y + dy][x + dx];
			if (!entry)
				continue;
			// Integer quotients of the draw, drawn only for a neighbour that can rust the iron.
			bool rusts = false;
			switch (MapType(entry))
			{
			case PT_SALT:
				// The division comes first, so draws below 690 rust: 689 / 46 is 14, 690 / 46 is
				// 15.
				rusts = sim->rng() / 46 < 15;
				break;
			case PT_SLTW:
				// Draws below 480 rust.
				rusts = sim->rng() / 16 < 30;
				break;
			case PT_WATR:
				// Draws below 25 rust, which makes plain water the slowest.
				rusts = sim->rng() / 5 < 5;
				break;
			case PT_O2:
				rusts = sim->rng() / 65 < 2;
				break;
			case PT_LO2:
				// Liquid oxygen rusts the iron on contact, without using a draw.
				rusts = true;
				break;
			default:
				break;
			}
			if (!rusts)
				continue;
			sim->ChangeParticleType(i, x, y, PT_BMTL);
			// Starts at 20 and grows with the draw: 9828 gives 23.
			parts[i].tmp = sim->rng() / 3276 + 20;
		}
	}
	return 0;
}
