// The map pass: the particle, photon and count maps, the free list and the live range rebuilt
// from the particle array. Every frame runs it, also while paused, and so do the operations
// that replace the array wholesale. A running frame's rebuild also surveys what the passes
// after it would otherwise walk the whole array for (MapSurvey).

#include "simulation/ElementNumbers.h"
#include "simulation/Simulation.h"

#include <cstring>

void Simulation::RebuildParticleMaps()
{
	WalkParticlesIntoMaps<false>();
}

void Simulation::RebuildParticleMapsAndSurvey()
{
	WalkParticlesIntoMaps<true>();
}

template <bool Survey>
void Simulation::WalkParticlesIntoMaps()
{
	std::memset(particleMap, 0, sizeof particleMap);
	std::memset(particleCountMap, 0, sizeof particleCountMap);
	std::memset(photonMap, 0, sizeof photonMap);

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

	MapSurvey& survey = mapSurvey;
	// Whether the recount acts on a live particle of each element: bit 0 with its life at or
	// below zero, bit 1 above.
	unsigned char recountActs[PT_NUM];
	// Runs of one element are counted in a register: an increment in memory per particle
	// would wait on the one before it.
	int runType = 0, runLength = 0;
	int recountSlots = 0;
	bool recountReady = true;
	bool charged = false;
	if constexpr (Survey)
	{
		MakeRecountRules(survey.rules);
		for (int t = 0; t < PT_NUM; ++t)
			recountActs[t] = (RecountActsOn(t, 0, survey.rules) ? 1 : 0) | (RecountActsOn(t, 1, survey.rules) ? 2 : 0);
		std::memset(survey.counted, 0, sizeof survey.counted);
	}

	const int oldLastActive = lastActiveParticle;
	int lastLive = 0;
	int lastFree = -1;
	int live = 0;
	for (int i = 0; i <= oldLastActive && i < PARTICLE_CAPACITY; i++)
	{
		Particle& part = particles[i];
		const int type = part.type;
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
		++live;
		lastLive = i;
		const bool known = unsigned(type) < unsigned(PT_NUM);
		if constexpr (Survey)
		{
			if (!known || (recountActs[type] >> (part.life > 0) & 1))
			{
				if (recountSlots < MapSurvey::MAX_RECOUNT_SLOTS)
					survey.recountSlot[recountSlots++] = i;
				else
					recountReady = false;
			}
			else if (type == runType)
				++runLength;
			else
			{
				survey.counted[runType] += runLength;
				runType = type;
				runLength = 1;
			}
			if (type == PT_LIGH && part.tmp2 > 0)
				charged = true;
		}
		const int x = PixelOf(part.x), y = PixelOf(part.y);
		if (unsigned(x) < unsigned(XRES) && unsigned(y) < unsigned(YRES) && known)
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
	}
	particleCount = live;
	if constexpr (Survey)
	{
		survey.counted[runType] += runLength;
		survey.recountSlots = recountSlots;
		survey.recountReady = recountReady;
		survey.touched = 0;
		survey.chargedLightning = charged;
		survey.lastSurveyed = oldLastActive < PARTICLE_CAPACITY ? oldLastActive : PARTICLE_CAPACITY - 1;
	}
	// The slots above the old range were last linked upward by an earlier pass or by Clear.
	int continuation = oldLastActive >= PARTICLE_CAPACITY - 1 ? -1 : oldLastActive + 1;
	if (lastFree >= 0)
		particles[lastFree].life = continuation;
	else
		firstFreeParticle = continuation;
	lastActiveParticle = lastLive;
}
