/*
 * Implements the contacts of electric elements with the 5x5 block around them. SparkOutputs sparks
 * idle conductors there, while CountDownPower and SpreadPower form the two halves of a powered
 * element's update, the second meant for an element the first reported as on.
 */
#include "simulation/elements/ElectricContacts.h"

#include "simulation/Element.h"

#include <cstdlib>

void SparkOutputs(Simulation* sim, int i, int x, int y, bool skipCorners)
{
	for (int dx = -2; dx <= 2; ++dx)
	{
		for (int dy = -2; dy <= 2; ++dy)
		{
			if ((!dx && !dy) || !InsideScanBounds(x + dx, y + dy))
				continue;
			// Only the four corners reach a sum of 4; a pixel at (2, 1) gives 3 and stays in.
			if (skipCorners && std::abs(dx) + std::abs(dy) >= 4)
				continue;
			int entry = sim->particleMap[y + dy][x + dx];
			if (!entry)
				continue;
			int n = MapIndex(entry);
			int t = MapType(entry);
			if (IsInsulated(sim, n, i) || !(sim->elements[t].Properties & PROP_CONDUCTS))
				continue;
			if (t == PT_WATR || t == PT_SLTW || t == PT_NTCT || t == PT_PTCT || t == PT_INWR)
				continue;
			if (sim->particles[n].life == 0)
				SparkNeighbour(sim, n, x + dx, y + dy);
		}
	}
}

bool CountDownPower(Particle& part)
{
	// A level above 10 also counts down and is caught at 10: 11 becomes 10 and is reported as on
	// in the same call.
	if (part.life > 0 && part.life != 10)
		part.life--;
	return part.life == 10;
}

void SpreadPower(Simulation* sim, int i, int x, int y)
{
	Particle* parts = sim->particles;
	int self = parts[i].type;
	for (int dx = -2; dx <= 2; ++dx)
	{
		for (int dy = -2; dy <= 2; ++dy)
		{
			if ((!dx && !dy) || !InsideScanBounds(x + dx, y + dy))
				continue;
			int entry = sim->particleMap[y + dy][x + dx];
			if (!entry || MapType(entry) != self)
				continue;
			Particle& other = parts[MapIndex(entry)];
			// Level 9 starts this element's own countdown, so switching off travels on from
			// neighbour to neighbour.
			if (other.life > 0 && other.life < 10)
				parts[i].life = 9;
			else if (other.life == 0)
				other.life = 10;
		}
	}
}
