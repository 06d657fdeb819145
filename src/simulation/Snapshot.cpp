// Taking and restoring undo snapshots.

#include "simulation/Snapshot.h"

#include "simulation/ElementNumbers.h"
#include "simulation/Simulation.h"

#include <algorithm>
#include <cstring>

namespace
{

// 153 * 96 = 14,688 entries for each per-cell array.
constexpr std::size_t CELLS = std::size_t(XCELLS) * YCELLS;
constexpr std::size_t PORTAL_RECORDS = std::size_t(PORTAL_CHANNELS) * PORTAL_DIRECTIONS * PORTAL_SLOTS;
constexpr std::size_t WIRELESS_ENTRIES = std::size_t(WIFI_CHANNELS) * 2;
// The fighters come first, then two more entries for player2 and player.
constexpr std::size_t STICKMEN = FIGHTER_SLOTS + 2;

// Takes a pointer to the first element, so a grid is flattened row by row: cell [cy][cx] lands at
// cy * XCELLS + cx. The count must not exceed the source array.
template <typename T> std::vector<T> CopyOf(const T* data, std::size_t count)
{
	return std::vector<T>(data, data + count);
}

// Writes as many elements as the vector holds and cannot see the size of the target. Restore
// checks the sizes first, which keeps these writes inside the arrays.
template <typename T> void CopyBack(const std::vector<T>& from, T* to)
{
	std::copy(from.begin(), from.end(), to);
}

// Compares sizes only, not contents. A per-cell array added to the snapshot needs its test here
// too, or CopyBack would run on an unchecked length.
bool HasTheShapeOfASnapshot(const Snapshot& s)
{
	return s.pressure.size() == CELLS && s.velocityX.size() == CELLS && s.velocityY.size() == CELLS &&
	       s.heat.size() == CELLS && s.particles.size() == std::size_t(PARTICLE_CAPACITY) &&
	       s.portalStore.size() == PORTAL_RECORDS && s.wireless.size() == WIRELESS_ENTRIES &&
	       s.gravityX.size() == CELLS && s.gravityY.size() == CELLS && s.gravityMagnitude.size() == CELLS &&
	       s.gravityMass.size() == CELLS && s.wallMap.size() == CELLS && s.electricityMap.size() == CELLS &&
	       s.fanVelocityX.size() == CELLS && s.fanVelocityY.size() == CELLS && s.stickmen.size() == STICKMEN;
}

} // namespace

// Copies the whole particle array, free slots included, so particle indices stay the same after a
// restore. The particle maps, element counts and fighter count are not stored, because Restore
// derives them again.
std::unique_ptr<Snapshot> Simulation::CreateSnapshot()
{
	auto snapshot = std::make_unique<Snapshot>();
	snapshot->pressure = CopyOf(&airPressure[0][0], CELLS);
	snapshot->velocityX = CopyOf(&airVelocityX[0][0], CELLS);
	snapshot->velocityY = CopyOf(&airVelocityY[0][0], CELLS);
	snapshot->heat = CopyOf(&airHeat[0][0], CELLS);
	snapshot->particles = CopyOf(particles, PARTICLE_CAPACITY);
	snapshot->portalStore = CopyOf(&portalStore[0][0][0], PORTAL_RECORDS);
	snapshot->wireless = CopyOf(&wireless[0][0], WIRELESS_ENTRIES);
	snapshot->gravityX = CopyOf(&gravityX[0][0], CELLS);
	snapshot->gravityY = CopyOf(&gravityY[0][0], CELLS);
	snapshot->gravityMagnitude = CopyOf(&gravityMagnitude[0][0], CELLS);
	snapshot->gravityMass = CopyOf(&gravityMass[0][0], CELLS);
	snapshot->wallMap = CopyOf(&wallMap[0][0], CELLS);
	snapshot->electricityMap = CopyOf(&electricityMap[0][0], CELLS);
	snapshot->fanVelocityX = CopyOf(&fanVelocityX[0][0], CELLS);
	snapshot->fanVelocityY = CopyOf(&fanVelocityY[0][0], CELLS);
	snapshot->stickmen = CopyOf(fighters, FIGHTER_SLOTS);
	// Restore reads these two by position, so player2 must stay before player.
	snapshot->stickmen.push_back(player2);
	snapshot->stickmen.push_back(player);
	return snapshot;
}

// All sizes are checked before the first write, so a snapshot of the wrong shape leaves the
// simulation untouched instead of half restored. The caller gets no sign that nothing happened.
void Simulation::Restore(const Snapshot& snapshot)
{
	if (!HasTheShapeOfASnapshot(snapshot))
		return;
	CopyBack(snapshot.pressure, &airPressure[0][0]);
	CopyBack(snapshot.velocityX, &airVelocityX[0][0]);
	CopyBack(snapshot.velocityY, &airVelocityY[0][0]);
	CopyBack(snapshot.heat, &airHeat[0][0]);
	CopyBack(snapshot.particles, particles);
	CopyBack(snapshot.portalStore, &portalStore[0][0][0]);
	CopyBack(snapshot.wireless, &wireless[0][0]);
	CopyBack(snapshot.gravityX, &gravityX[0][0]);
	CopyBack(snapshot.gravityY, &gravityY[0][0]);
	CopyBack(snapshot.gravityMagnitude, &gravityMagnitude[0][0]);
	CopyBack(snapshot.gravityMass, &gravityMass[0][0]);
	CopyBack(snapshot.wallMap, &wallMap[0][0]);
	CopyBack(snapshot.electricityMap, &electricityMap[0][0]);
	CopyBack(snapshot.fanVelocityX, &fanVelocityX[0][0]);
	CopyBack(snapshot.fanVelocityY, &fanVelocityY[0][0]);
	// Copies only the first FIGHTER_SLOTS entries: CopyBack would write the two players past the
	// end of the fighters.
	std::copy_n(snapshot.stickmen.begin(), FIGHTER_SLOTS, fighters);
	player2 = snapshot.stickmen[FIGHTER_SLOTS];
	player = snapshot.stickmen[FIGHTER_SLOTS + 1];

	// The particle array is now another one than the maps, the free list and the counts were
	// built for; creating a particle before the next frame would otherwise take a live slot
	// from the old free list. Rebuild them here, from the whole array.
	lastActiveParticle = PARTICLE_CAPACITY - 1;
	// Must come after lastActiveParticle is raised to the last slot, so that live particles beyond
	// the old limit are found. The loop below then uses the limit as this call leaves it.
	RebuildParticleMaps();
	// The loop only increments, so counts from before the restore have to be cleared first.
	std::fill(std::begin(elementCount), std::end(elementCount), 0);
	for (int i = 0; i <= lastActiveParticle; i++)
	{
		// Type 0 marks a free slot. The range test also keeps a stored type outside 1..255 from
		// being used as an index.
		int type = particles[i].type;
		// Fighters are counted by the frame's recount, as when they are created.
		if (type > 0 && type < PT_NUM && type != PT_FIGH)
			elementCount[type]++;
	}
	// Counted from the restored slots, since the old fighterCount belongs to the replaced state.
	// Each spawned fighter adds 1 whatever its nonzero value, and the two players are not
	// included.
	int spawnedFighters = 0;
	for (const Stickman& fighter : fighters)
		spawnedFighters += fighter.spawned != 0;
	fighterCount = static_cast<unsigned char>(spawnedFighters);
	gravityWallChanged = true; // the walls may differ: the gravity mask follows them
}
