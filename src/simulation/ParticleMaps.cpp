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

	// How each element enters the maps, looked up once per element rather than per particle.
	enum : unsigned char
	{
		PLACE_PHOTON = 1,    // energy particles go to the photon map
		PLACE_UNDER = 2,     // INVIS and FILT never hide what already stands on their pixel
		PLACE_UNCOUNTED = 4, // not in the per-pixel count
	};
	unsigned char placement[PT_NUM];
	for (int t = 0; t < PT_NUM; ++t)
	{
		unsigned char how = 0;
		if (elements[t].Properties & TYPE_ENERGY)
			how |= PLACE_PHOTON;
		if (t == PT_INVIS || t == PT_FILT)
			how |= PLACE_UNDER;
		if (t == PT_THDR || t == PT_PLSM || t == PT_EMBR || t == PT_FIGH)
			how |= PLACE_UNCOUNTED;
		placement[t] = how;
	}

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
		if (unsigned(x) < unsigned(XRES) && unsigned(y) < unsigned(YRES) && unsigned(type) < unsigned(PT_NUM))
		{
			const int entry = MapEntry(type, i);
			const unsigned how = placement[type];
			if (how & PLACE_PHOTON)
				photonMap[y][x] = entry;
			else
			{
				if (!(how & PLACE_UNDER) || !particleMap[y][x])
					particleMap[y][x] = entry;
				if (!(how & PLACE_UNCOUNTED))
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
