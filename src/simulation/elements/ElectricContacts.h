#pragma once
// How the electric elements touch their neighbours: the scan bounds they share, the INSL test
// between two particles, sparking a neighbour, the output sparking of batteries and sensors,
// and the power level that HSWC, PUMP and GPMP hold and pass on.

#include "simulation/ElementNumbers.h"
#include "simulation/Simulation.h"
#include "simulation/SimulationConstants.h"

#include <algorithm>

// The neighbour scans of the electric elements never visit row 0.
inline bool InsideScanBounds(int x, int y)
{
	return x >= 0 && x < XRES && y >= 1 && y < YRES;
}

// An INSL particle sits on the pixel midway between particles a and b.
inline bool IsInsulated(Simulation* sim, int a, int b)
{
	return sim->MidpointType(a, b, PT_INSL) == PT_INSL;
}

// Turns the conductor n at its pixel (nx, ny) into a fresh spark of its own material.
inline void SparkNeighbour(Simulation* sim, int n, int nx, int ny)
{
	Particle& part = sim->particles[n];
	part.life = 4;
	part.ctype = part.type;
	sim->ChangeParticleType(n, nx, ny, PT_SPRK);
}

// Sparks every idle, uninsulated conductor within two pixels of particle i, except the slow
// ones (water, semiconductors, INWR) that only pass a spark they receive from another spark.
// A battery leaves out the four corners.
void SparkOutputs(Simulation* sim, int i, int x, int y, bool skipCorners);

// The update of a sensor (DTEC, TSNS): a pulse to the outputs one frame after a detection,
// then a look at every particle within tmp2 pixels (at most 25; the particle map first, the
// photon map where it is empty) for one that `detects` (entry) accepts, which arms the pulse.
template <typename Detects>
int UpdateSensor(Simulation* sim, int i, int x, int y, Particle* parts, int pmap[YRES][XRES], Detects detects)
{
	if (parts[i].tmp2 > 25)
		parts[i].tmp2 = 25;
	if (parts[i].life != 0)
	{
		parts[i].life = 0;
		SparkOutputs(sim, i, x, y, false);
	}
	// A negative range scans nothing, as 0 does.
	int range = std::max(parts[i].tmp2, 0);
	for (int dx = -range; dx <= range; ++dx)
	{
		for (int dy = -range; dy <= range; ++dy)
		{
			if ((!dx && !dy) || !InsideScanBounds(x + dx, y + dy))
				continue;
			int entry = pmap[y + dy][x + dx];
			if (!entry)
				entry = sim->photonMap[y + dy][x + dx];
			if (entry && detects(entry))
				parts[i].life = 1;
		}
	}
	return 0;
}

// First half of a powered element's update: a level between 0 and 10 counts down towards 0,
// while 10 (on) is held. True when the element is on.
bool CountDownPower(Particle& part);

// Second half, while on: a neighbour of the same element that is switching off switches this
// one off too (9), and an idle one is switched on (10).
void SpreadPower(Simulation* sim, int i, int x, int y);
