#pragma once
// The invariants of a Simulation's bookkeeping, checked after a scenario: the particle and
// photon maps match the particle array, the free list holds exactly the free slots, the
// element counts match a recount and the stick-figure records match their particles.

#include "simulation/ElementNumbers.h"
#include "simulation/Simulation.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

struct InvariantOptions
{
	// Type changes and sparks leave the counts to the next frame's recount.
	bool counts = true;
	// Right after a map rebuild (RebuildParticleMaps, or a paused frame): the particle count
	// and the per-pixel count map match the particle array too.
	bool rebuilt = false;
};

inline ::testing::AssertionResult CheckSimulationInvariants(const Simulation& sim, InvariantOptions options = {})
{
	std::ostringstream problems;
	int reported = 0;
	auto fail = [&](const std::string& text) {
		if (reported++ < 10)
			problems << text << "\n";
	};
	auto isEnergy = [&](int type) { return (sim.elements[type].Properties & TYPE_ENERGY) != 0; };
	auto live = [&](int i) { return sim.particles[i].type != 0; };

	if (sim.lastActiveParticle < 0 || sim.lastActiveParticle >= PARTICLE_CAPACITY)
		fail("lastActiveParticle out of range");
	for (int i = sim.lastActiveParticle + 1; i < PARTICLE_CAPACITY; ++i)
	{
		if (live(i))
		{
			fail("live slot " + std::to_string(i) + " above lastActiveParticle");
			break;
		}
	}

	// Every map entry names a live particle of its type standing on that pixel, in the map of
	// its kind, and no particle is named twice.
	std::vector<unsigned char> named(PARTICLE_CAPACITY, 0);
	for (int y = 0; y < YRES; ++y)
	{
		for (int x = 0; x < XRES; ++x)
		{
			for (int photon = 0; photon < 2; ++photon)
			{
				int entry = photon ? sim.photonMap[y][x] : sim.particleMap[y][x];
				if (!entry)
					continue;
				int i = MapIndex(entry);
				std::string where = (photon ? "photon map (" : "particle map (") + std::to_string(x) + ", " +
					std::to_string(y) + ") -> " + std::to_string(i);
				if (i < 0 || i >= PARTICLE_CAPACITY)
				{
					fail(where + ": index out of range");
					continue;
				}
				const Particle& part = sim.particles[i];
				if (!part.type)
					fail(where + ": names a free slot");
				else if (part.type != MapType(entry))
					fail(where + ": type byte " + std::to_string(MapType(entry)) + " but particle type " +
						std::to_string(part.type));
				else if (isEnergy(part.type) != bool(photon))
					fail(where + ": in the wrong map");
				if (PixelOf(part.x) != x || PixelOf(part.y) != y)
					fail(where + ": particle stands elsewhere");
				if (named[i]++)
					fail(where + ": named twice");
			}
		}
	}

	// Every live particle inside the grid is reachable through the map of its kind (stacked
	// particles share one entry); figures keep no entry of their own.
	for (int i = 0; i <= sim.lastActiveParticle; ++i)
	{
		const Particle& part = sim.particles[i];
		if (!part.type || part.type == PT_STKM || part.type == PT_STKM2 || part.type == PT_FIGH)
			continue;
		int x = PixelOf(part.x), y = PixelOf(part.y);
		if (x < 0 || x >= XRES || y < 0 || y >= YRES)
			continue;
		int entry = isEnergy(part.type) ? sim.photonMap[y][x] : sim.particleMap[y][x];
		if (!entry)
			fail("particle " + std::to_string(i) + " at (" + std::to_string(x) + ", " + std::to_string(y) +
				") is in no map");
	}

	// The free list is exactly the free slots, each once.
	std::vector<unsigned char> onList(PARTICLE_CAPACITY, 0);
	int listed = 0;
	for (int slot = sim.firstFreeParticle; slot != -1; slot = sim.particles[slot].life)
	{
		if (slot < 0 || slot >= PARTICLE_CAPACITY)
		{
			fail("free list leaves the array at " + std::to_string(slot));
			break;
		}
		if (onList[slot]++)
		{
			fail("free list visits " + std::to_string(slot) + " twice");
			break;
		}
		if (live(slot))
			fail("live slot " + std::to_string(slot) + " on the free list");
		listed++;
	}
	int freeSlots = 0;
	for (int i = 0; i < PARTICLE_CAPACITY; ++i)
	{
		if (live(i))
			continue;
		freeSlots++;
		if (!onList[i])
		{
			fail("free slot " + std::to_string(i) + " is not on the free list");
			break;
		}
	}
	if (listed != freeSlots)
		fail("free list holds " + std::to_string(listed) + " slots, " + std::to_string(freeSlots) + " are free");

	// Counts and figures.
	int recount[PT_NUM] = {};
	int stkm = 0, stkm2 = 0, fighterParticles = 0;
	for (int i = 0; i <= sim.lastActiveParticle; ++i)
	{
		int type = sim.particles[i].type;
		if (type <= 0 || type >= PT_NUM)
			continue;
		// Fighters are counted by the frame's recount, not on creation.
		if (type != PT_FIGH)
			recount[type]++;
		stkm += type == PT_STKM;
		stkm2 += type == PT_STKM2;
		fighterParticles += type == PT_FIGH;
	}
	if (options.counts)
	{
		for (int t = 1; t < PT_NUM; ++t)
		{
			if (t != PT_FIGH && recount[t] != sim.elementCount[t])
				fail("element " + std::to_string(t) + " counted " + std::to_string(sim.elementCount[t]) +
					", recount " + std::to_string(recount[t]));
		}
	}
	if (bool(sim.player.spawned) != (stkm > 0))
		fail("player.spawned does not match the STKM particles");
	if (bool(sim.player2.spawned) != (stkm2 > 0))
		fail("player2.spawned does not match the STKM2 particles");
	int spawnedFighters = 0;
	for (const Stickman& fighter : sim.fighters)
		spawnedFighters += fighter.spawned != 0;
	if (spawnedFighters != sim.fighterCount || fighterParticles != sim.fighterCount)
		fail("fighterCount " + std::to_string(sim.fighterCount) + ", spawned records " +
			std::to_string(spawnedFighters) + ", FIGH particles " + std::to_string(fighterParticles));

	if (options.rebuilt)
	{
		int liveParticles = 0;
		std::vector<int> pixelCounts(size_t(XRES) * YRES, 0);
		for (int i = 0; i <= sim.lastActiveParticle; ++i)
		{
			const Particle& part = sim.particles[i];
			if (!part.type)
				continue;
			liveParticles++;
			int x = PixelOf(part.x), y = PixelOf(part.y);
			if (x < 0 || x >= XRES || y < 0 || y >= YRES || part.type >= PT_NUM || isEnergy(part.type))
				continue;
			if (part.type != PT_THDR && part.type != PT_PLSM && part.type != PT_EMBR && part.type != PT_FIGH)
				pixelCounts[size_t(y) * XRES + x]++;
		}
		if (liveParticles != sim.particleCount)
			fail("particleCount " + std::to_string(sim.particleCount) + ", live " + std::to_string(liveParticles));
		for (int y = 0; y < YRES; ++y)
			for (int x = 0; x < XRES; ++x)
				if (sim.particleCountMap[y][x] != pixelCounts[size_t(y) * XRES + x])
				{
					fail("count map (" + std::to_string(x) + ", " + std::to_string(y) + ") holds " +
						std::to_string(sim.particleCountMap[y][x]) + ", " +
						std::to_string(pixelCounts[size_t(y) * XRES + x]) + " stand there");
					break;
				}
	}

	if (reported)
		return ::testing::AssertionFailure() << reported << " broken invariants:\n" << problems.str();
	return ::testing::AssertionSuccess();
}
