// The map pass: the particle, photon and count maps, the free list and the live range rebuilt
// from the particle array. Every frame runs it, also while paused, and so do the operations
// that replace the array wholesale. A running frame's rebuild also surveys what the passes
// after it would otherwise walk the whole array for (MapSurvey).

#include "simulation/ElementNumbers.h"
#include "simulation/Simulation.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace
{
// The pixel of a position as a map offset: the same as PixelOf for every position on the
// grid, and past the grid for every position off it, with no sign extension in between.
size_t GridPixelOf(float position)
{
#if defined(__x86_64__)
	return static_cast<uint64_t>(_mm_cvttss_si64(_mm_set_ss(position + 0.5f)));
#else
	return static_cast<unsigned>(PixelOf(position));
#endif
}
} // namespace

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

	// What the walk does with the particles of each element, looked up once per element
	// rather than worked out per particle.
	enum : unsigned char
	{
		PLACE_PHOTON = 1,     // energy particles go to the photon map
		PLACE_UNDER = 2,      // INVIS and FILT never hide what already stands on their pixel
		PLACE_UNCOUNTED = 4,  // not in the per-pixel count
		RECOUNT_AT_NO_LIFE = 8, // the recount acts on a particle with its life at or below zero
		RECOUNT_AT_LIFE = 16, // and above
		NOTE_CHARGE = 32,     // LIGH: the survey notes a charged one
		FREE_SLOT = 64,       // element 0 marks a free slot
	};
	MapSurvey& survey = mapSurvey;
	if constexpr (Survey)
		MakeRecountRules(survey.rules);
	unsigned char how[PT_NUM];
	// A particle whose life is at least its element's threshold takes the long way through
	// the walk, which is right for every particle. Most particles are of elements with none of
	// the bits but RECOUNT_AT_LIFE, which take the short way unless the recount acts on them:
	// their threshold is 1 with that bit (the elements that count their life down, common,
	// acted on only while the life lasts) and the highest life without. Every other element's
	// threshold is the lowest life.
	int longWayFrom[PT_NUM];
	for (int t = 0; t < PT_NUM; ++t)
	{
		unsigned char bits = t ? 0 : FREE_SLOT;
		if (elements[t].Properties & TYPE_ENERGY)
			bits |= PLACE_PHOTON;
		if (t == PT_INVIS || t == PT_FILT)
			bits |= PLACE_UNDER;
		if (t == PT_THDR || t == PT_PLSM || t == PT_EMBR || t == PT_FIGH)
			bits |= PLACE_UNCOUNTED;
		if constexpr (Survey)
		{
			if (RecountActsOn(t, 0, survey.rules))
				bits |= RECOUNT_AT_NO_LIFE;
			if (RecountActsOn(t, 1, survey.rules))
				bits |= RECOUNT_AT_LIFE;
			if (t == PT_LIGH)
				bits |= NOTE_CHARGE;
		}
		how[t] = bits;
		if (bits & ~RECOUNT_AT_LIFE)
			longWayFrom[t] = INT_MIN;
		else
			longWayFrom[t] = bits ? 1 : INT_MAX;
	}

	int recountSlots = 0;
	bool recountReady = true;
	bool charged = false;
	// A slot the recount acts on, in increasing order.
	auto noteRecountSlot = [&](int i) {
		if (recountSlots < MapSurvey::MAX_RECOUNT_SLOTS)
			survey.recountSlot[recountSlots++] = i;
		else
			recountReady = false;
	};
	if constexpr (Survey)
		std::memset(survey.counted, 0, sizeof survey.counted);

	const int oldLastActive = lastActiveParticle;
	const int end = std::min(oldLastActive, PARTICLE_CAPACITY - 1);
	int lastFree = -1;
	int freeSlots = 0;
	// The loop steps the slot's map entry with no element in it (index << 8) along with the
	// slot; the index is worked out from it on the long ways only.
	const Particle* part = particles;
	for (int slotEntry = 0; slotEntry <= MapEntry(0, end); slotEntry += MapEntry(0, 1), ++part)
	{
		const unsigned type = part->type;
		if (type >= unsigned(PT_NUM)) [[unlikely]]
		{
			// No element: the recount removes it, and it stands on no map.
			if constexpr (Survey)
				noteRecountSlot(MapIndex(slotEntry));
			continue;
		}
		if (part->life >= longWayFrom[type]) [[unlikely]]
		{
			const int i = MapIndex(slotEntry);
			const unsigned bits = how[type];
			if (bits & FREE_SLOT)
			{
				// The free slots of the live range, in increasing order.
				if (lastFree < 0)
					firstFreeParticle = i;
				else
					particles[lastFree].life = i;
				lastFree = i;
				++freeSlots;
				continue;
			}
			if constexpr (Survey)
			{
				const bool acts = bits & (part->life > 0 ? RECOUNT_AT_LIFE : RECOUNT_AT_NO_LIFE);
				if ((bits & NOTE_CHARGE) && part->tmp2 > 0)
					charged = true;
				if (acts)
					noteRecountSlot(i);
				else
					++survey.counted[type];
			}
			const unsigned x = PixelOf(part->x), y = PixelOf(part->y);
			if (x >= unsigned(XRES) || y >= unsigned(YRES))
				continue;
			const int entry = slotEntry | type;
			if (bits & PLACE_PHOTON)
				photonMap[y][x] = entry;
			else
			{
				if (!(bits & PLACE_UNDER) || !particleMap[y][x])
					particleMap[y][x] = entry;
				if (!(bits & PLACE_UNCOUNTED))
					particleCountMap[y][x]++;
			}
			continue;
		}
		if constexpr (Survey)
			++survey.counted[type];
		const size_t x = GridPixelOf(part->x), y = GridPixelOf(part->y);
		if (x >= size_t(XRES) || y >= size_t(YRES))
			continue;
		particleMap[y][x] = slotEntry | type;
		particleCountMap[y][x]++;
	}
	// The highest live slot, 0 when there is none.
	int lastLive = end < 0 ? 0 : end;
	while (lastLive > 0 && !particles[lastLive].type)
		--lastLive;
	particleCount = end + 1 - freeSlots;
	if constexpr (Survey)
	{
		survey.recountSlots = recountSlots;
		survey.recountReady = recountReady;
		survey.touched = 0;
		survey.chargedLightning = charged;
		survey.lastSurveyed = end;
	}
	// The slots above the old range were last linked upward by an earlier pass or by Clear.
	int continuation = oldLastActive >= PARTICLE_CAPACITY - 1 ? -1 : oldLastActive + 1;
	if (lastFree >= 0)
		particles[lastFree].life = continuation;
	else
		firstFreeParticle = continuation;
	lastActiveParticle = lastLive;
}
