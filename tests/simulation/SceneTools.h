#pragma once
// What the tests that step two worlds side by side build their scenes with and compare them by.

#include "simulation/Simulation.h"
#include "simulation/SimulationConstants.h"

#include <cstring>

namespace scene_tools
{

// Layouts draw from their own generator, never from the simulation's.
struct LayoutRandom
{
	unsigned state;
	int operator()()
	{
		state = state * 1103515245u + 12345u;
		return int((state >> 16) & 0x7FFF);
	}
};

// Fills the rectangle with particles of type, at the given temperature unless it is negative.
inline void Fill(Simulation& sim, int type, int x1, int y1, int x2, int y2, float temp = -1)
{
	for (int y = y1; y <= y2; ++y)
		for (int x = x1; x <= x2; ++x)
		{
			const int i = sim.CreateParticle(CREATE_ANYWHERE, x, y, type);
			if (i >= 0 && temp >= 0)
				sim.particles[i].temp = temp;
		}
}

// Whether two values hold the same bytes (so that NaNs and signed zeros count too).
template <typename T>
bool Same(const T& a, const T& b)
{
	return std::memcmp(&a, &b, sizeof a) == 0;
}

// The same for two cell maps given by their rows.
inline bool SameMap(const float (*a)[XCELLS], const float (*b)[XCELLS])
{
	return std::memcmp(a, b, sizeof(float) * XCELLS * YCELLS) == 0;
}

} // namespace scene_tools
