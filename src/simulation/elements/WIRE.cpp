/*
 * Runs a cell automaton in which each wire works out its own next state from its neighbours'
 * current ones. update reads tmp and writes ctype, so the result does not depend on which wire
 * updates first. Sparks on PT_PSCN feed heads in, and a head beside PT_NSCN sends a spark out.
 */
#include "simulation/elements/ElementClasses.h"

#include "simulation/ElementNumbers.h"
#include "simulation/MenuSections.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElectricContacts.h"

Element_WIRE::Element_WIRE()
{
	Identifier = "DEFAULT_PT_WIRE";
	Name = "WWLD";
	Colour = 0xFFCC00;
	MenuVisible = 1;
	MenuSection = SC_ELEC;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = 0.0f;
	AirLoss = 0.0f;
	Loss = 0.0f;
	Collision = 0.0f;
	Gravity = 0.0f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 0;

	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 0;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 250;
	Description = "WireWorld wires, probably not what you want. For normal wires, use METL";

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

	Update = &Element_WIRE::update;
	Graphics = &Element_WIRE::graphics;
}

// WireWorld: a head (1) becomes a tail (2), a tail becomes wire (0), and wire next to one or
// two heads becomes a head. The frame copies every WIRE's next state (ctype) into its current
// one (tmp) before the particles update.
int Element_WIRE::update(Simulation* sim, int i, int x, int y, int, int, Particle* parts, int pmap[YRES][XRES])
{
	// This is the state when no neighbour steps in: a head goes to 2, a tail or plain wire to 0.
	parts[i].ctype = parts[i].tmp == 1 ? 2 : 0;
	int heads = 0;
	for (int dx = -1; dx <= 1; ++dx)
	{
		for (int dy = -1; dy <= 1; ++dy)
		{
			if ((!dx && !dy) || !InsideScanBounds(x + dx, y + dy))
				continue;
			int entry = pmap[y + dy][x + dx];
			if (!entry)
				continue;
			const Particle& other = parts[MapIndex(entry)];
			switch (MapType(entry))
			{
			case PT_SPRK:
				// A spark's life passes 3 once on its way down, so one spark feeds in one head. It
				// overrides the wire's own state, and the return skips the count.
				if (other.life == 3 && other.ctype == PT_PSCN)
				{
					parts[i].ctype = 1;
					return 0;
				}
				break;
			case PT_NSCN:
				if (parts[i].tmp == 1)
					sim->CreateParticle(CREATE_WHERE_MOVABLE, x + dx, y + dy, PT_SPRK);
				break;
			case PT_WIRE:
				// Only plain wire counts heads, so heads stays 0 for a head or tail and the test
				// after the loop cannot turn it back into a head.
				if (other.tmp == 1 && parts[i].tmp == 0)
					heads++;
				break;
			default:
				break;
			}
		}
	}
	// Three or more heads leave the wire at 0.
	if (heads == 1 || heads == 2)
		parts[i].ctype = 1;
	return 0;
}

int Element_WIRE::graphics(RendererBase*, Particle* p, int, int, int*, int*, int* colourR, int* colourG,
	int* colourB, int*, int*, int*, int*)
{
	// The colour follows the state just computed in ctype, and a value outside 0 to 2 keeps the
	// colour passed in.
	switch (p->ctype)
	{
	case 0:
		*colourR = 255;
		*colourG = 204;
		*colourB = 0;
		break;
	case 1:
		*colourR = 50;
		*colourG = 100;
		*colourB = 255;
		break;
	case 2:
		*colourR = 255;
		*colourG = 100;
		*colourB = 50;
		break;
	default:
		break;
	}
	return 0;
}
