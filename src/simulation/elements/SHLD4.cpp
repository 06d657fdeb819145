/*
 * Sets up the strongest shield level here, which repairs gaps and strengthens its neighbours. What
 * it does with a neighbouring spot depends on what is there: an empty one may get new shield at
 * the cost of its own level, a spark makes shield grow through the SHLD1 helper, and a SHLD2 is
 * raised to SHLD3.
 */
#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElectricContacts.h"

Element_SHLD4::Element_SHLD4()
{
	Identifier = "DEFAULT_PT_SHLD4";
	Name = "SHD4";
	Colour = 0x212121;
	MenuVisible = 0;
	MenuSection = 16; // past the last section: listed in no menu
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
	Description = "Shield lvl 4";

	State = ST_SOLID;
	Properties = TYPE_SOLID | PROP_LIFE_DEC;

	LowPressure = -257.0f;
	LowPressureTransition = NO_TRANSITION;
	HighPressure = 40.0f;
	HighPressureTransition = PT_NONE;
	LowTemperature = -1.0f;
	LowTemperatureTransition = NO_TRANSITION;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = NO_TRANSITION;

	Update = &Element_SHLD4::update;
	Graphics = &Element::DefaultGraphics;
}

int Element_SHLD4::update(Simulation* sim, int i, int x, int y, int, int, Particle* parts, int pmap[YRES][XRES])
{
	for (int dx = -1; dx <= 1; ++dx)
	{
		for (int dy = -1; dy <= 1; ++dy)
		{
			if ((!dx && !dy) || !InsideScanBounds(x + dx, y + dy))
				continue;
			int entry = pmap[y + dy][x + dx];
			if (!entry)
			{
				// One chance in 5500 per empty spot and frame; with all eight neighbours empty
				// that is about one in 690. The price of an offshoot is a drop to SHLD2.
				if (sim->rng() % 5500 == 0)
				{
					// A shield that cannot place its offshoot keeps its level.
					int grown = sim->CreateParticle(CREATE_WHERE_MOVABLE, x + dx, y + dy, PT_SHLD1);
					if (grown != -1)
					{
						parts[grown].life = 7;
						sim->ChangeParticleType(i, x, y, PT_SHLD2);
					}
				}
				continue;
			}
			// The two branches need different states of this shield: life 0 to answer a spark,
			// above 3 to raise a neighbour. At 1 to 3 it does neither.
			if (MapType(entry) == PT_SPRK && parts[i].life == 0)
				Element_SHLD1::growShield(sim, x + dx, y + dy, 7);
			else if (MapType(entry) == PT_SHLD2 && parts[i].life > 3)
			{
				// The life of 7 goes to the neighbour, not to this particle, whose own life is
				// left to run down.
				sim->ChangeParticleType(MapIndex(entry), x + dx, y + dy, PT_SHLD3);
				parts[MapIndex(entry)].life = 7;
			}
		}
	}
	return 0;
}
