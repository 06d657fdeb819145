// The map pass: the particle, photon and count maps, the free list and the live range rebuilt
// from the particle array. Every frame runs it, also while paused, and so do the operations
// that replace the array wholesale.

#include "simulation/ElementNumbers.h"
#include "simulation/Simulation.h"

#include <cstring>

void Simulation::RebuildParticleMaps()
{
	std::memset(particleMap, 0, sizeof particleMap);
	std::memset(particleCountMap, 0, sizeof particleCountMap);
	std::memset(photonMap, 0, sizeof photonMap);
	particleCount = 0;

	const int oldLastActive = lastActiveParticle;
	int lastLive = 0;
	int lastFree = -1;
	for (int i = 0; i <= oldLastActive && i < PARTICLE_CAPACITY; i++)
	{
		Particle& part = particles[i];
		int type = part.type;
		if (!type)
		{
			// The free slots of the live range, in increasing order.
			if (lastFree < 0)
				firstFreeParticle = i;
			else
				particles[lastFree].life = i;
			lastFree = i;
			continue;
		}
		int x = PixelOf(part.x), y = PixelOf(part.y);
		if (x >= 0 && x < XRES && y >= 0 && y < YRES && type > 0 && type < PT_NUM)
		{
			int entry = MapEntry(type, i);
			if (elements[type].Properties & TYPE_ENERGY)
				photonMap[y][x] = entry;
			else
			{
				// INVIS and FILT never hide what already stands on their pixel.
				if ((type != PT_INVIS && type != PT_FILT) || !particleMap[y][x])
					particleMap[y][x] = entry;
				if (type != PT_THDR && type != PT_PLSM && type != PT_EMBR && type != PT_FIGH)
					particleCountMap[y][x]++;
			}
		}
		particleCount++;
		lastLive = i;
	}
	// The slots above the old range were last linked upward by an earlier pass or by Clear.
	int continuation = oldLastActive >= PARTICLE_CAPACITY - 1 ? -1 : oldLastActive + 1;
	if (lastFree >= 0)
		particles[lastFree].life = continuation;
	else
		firstFreeParticle = continuation;
	lastActiveParticle = lastLive;
}
