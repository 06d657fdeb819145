// The frame driver: air and gravity fields, the map rebuild that keeps the maps, the counts
// and the free list true to the particle array (also while paused, so that the screen and
// the tools always see matching maps), the electricity decay and the air-blocking maps, then
// the particle update.

#include "simulation/AirField.h"
#include "simulation/ElementNumbers.h"
#include "simulation/GravityField.h"
#include "simulation/Simulation.h"

#include <cmath>
#include <cstring>

namespace
{
// Element numbers of this file, checked against the catalogue's.
static_assert(PT_THDR == 48 && PT_PLSM == 49 && PT_EMBR == 147 && PT_FIGH == 158);
static_assert(PT_INVIS == 115 && PT_FILT == 125 && PT_LIGH == 87);
} // namespace

void Simulation::StepFrame()
{
	const bool running = paused == 0 || framesToStep != 0;
	if (running)
	{
		air->Update();
		if (ambientHeat)
			air->UpdateHeat();
		if (gravity->enabled)
		{
			gravity->Exchange();
			// The exchange swaps the buffers behind the published field.
			gravityX = gravity->fieldX;
			gravityY = gravity->fieldY;
			gravityMagnitude = gravity->magnitude;
			gravityMass = gravity->mass;
		}
		if (gravityWallChanged)
		{
			gravity->UpdateMask();
			gravityWallChanged = false;
		}
		if (empFlash > 0)
			empFlash = empFlash - empFlash / 25 - 2;
		if (empFlash < 0)
			empFlash = 0;
	}

	sandColour = static_cast<int>(std::sin(sandColourPhase * 0.017453292) * 20);
	sandColourPhase = sandColourPhase % 360 + 1;
	const bool chargedLightning = RebuildMaps();

	if (running)
	{
		for (auto& row : electricityMap)
			for (unsigned char& electricity : row)
				if (electricity > 0)
					--electricity;
		air->UpdateBlockMaps();

		chargedLightningSeen = chargedLightning;
		UpdateParticles();
	}
	if (framesToStep != 0)
		--framesToStep;
}

void Simulation::RebuildParticleMaps()
{
	RebuildMaps();
}

bool Simulation::RebuildMaps()
{
	std::memset(particleMap, 0, sizeof particleMap);
	std::memset(particleCountMap, 0, sizeof particleCountMap);
	std::memset(photonMap, 0, sizeof photonMap);
	particleCount = 0;

	const int oldLast = lastActiveParticle;
	int lastLive = -1;
	int lastFree = -1;
	bool chargedLightning = false;
	for (int i = 0; i <= oldLast; ++i)
	{
		Particle& part = particles[i];
		const int t = part.type;
		if (t == 0)
		{
			// Free slots are threaded in increasing order; slots freed by a plain type = 0
			// rejoin the list here.
			if (lastFree >= 0)
				particles[lastFree].life = i;
			else
				firstFreeParticle = i;
			lastFree = i;
			continue;
		}

		++particleCount;
		lastLive = i;
		// A type outside the table has no map entry (it would corrupt the index bits); the
		// frame's recount removes it.
		if (static_cast<unsigned>(t) >= PT_NUM)
			continue;
		if (t == PT_LIGH && part.tmp2 > 0)
			chargedLightning = true;
		const int x = PixelOf(part.x);
		const int y = PixelOf(part.y);
		if (x < 0 || x >= XRES || y < 0 || y >= YRES)
			continue;
		if (elements[t].Properties & TYPE_ENERGY)
		{
			photonMap[y][x] = MapEntry(t, i);
			continue;
		}
		if (!((t == PT_INVIS || t == PT_FILT) && particleMap[y][x]))
			particleMap[y][x] = MapEntry(t, i);
		if (t != PT_THDR && t != PT_PLSM && t != PT_EMBR && t != PT_FIGH)
			++particleCountMap[y][x];
	}

	// The list goes on above the scanned range, where an earlier rebuild or Clear linked the
	// slots upward.
	const int tail = oldLast >= PARTICLE_CAPACITY - 1 ? -1 : oldLast + 1;
	if (lastFree >= 0)
		particles[lastFree].life = tail;
	else
		firstFreeParticle = tail;
	lastActiveParticle = lastLive < 0 ? 0 : lastLive;
	return chargedLightning;
}
