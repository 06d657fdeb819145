/*
 * Tests the frame step and the map rebuild it relies on. StepFrame is driven through paused,
 * single-stepped and running frames, while RebuildParticleMaps is also called directly to check
 * the particle map, the photon map, the per-pixel counts and the free list. Many tests write to
 * particles directly, leaving maps and list out of date, and then expect one rebuild to bring them
 * back in line. The shared invariant check runs without its counts part in the tests that wrote
 * particle types by hand. The last tests cover what a frame does to electricity, air, heat and
 * gravity.
 */
#include "SimulationFixture.h"

#include "simulation/AirField.h"
#include "simulation/GravityField.h"

#include <vector>

namespace {

using FrameDriver = SimulationTest;

// The free list from its head, up to `limit` entries.
std::vector<int> FreeList(const Simulation& sim, size_t limit)
{
	// A free slot keeps the index of the next free slot in its life field, and -1 ends the chain.
	// The limit matters because the list goes on through the unused part of the array, and it also
	// stops the walk if the links ever form a loop.
	std::vector<int> list;
	for (int slot = sim.firstFreeParticle; slot != -1 && list.size() < limit; slot = sim.particles[slot].life)
		list.push_back(slot);
	return list;
}

TEST_F(FrameDriver, PausedFrameOnlyRebuildsTheMapsAndAdvancesTheSandShade)
{
	int dust = Place(PT_DUST, 100, 100);
	int gone = Place(PT_DUST, 120, 100);
	sim->air->pressure[25][25] = 3.0f;
	sim->electricityMap[10][10] = 5;
	sim->empFlash = 100;
	sim->paused = 1;
	sim->sandColourPhase = 90;
	// Changes made behind the maps' back: a direct free, and a particle moved by hand.
	sim->particles[gone].type = 0;
	// The map still has this particle at column 100. After the paused frame the entry must be at
	// 101 and the old one gone, which shows that the maps are built afresh from the particles.
	sim->particles[dust].x = 101.0f;
	const int frames = sim->frameCount;

	sim->StepFrame();

	EXPECT_EQ(sim->frameCount, frames) << "no particle update";
	EXPECT_FLOAT_EQ(sim->particles[dust].y, 100.0f) << "nothing falls";
	EXPECT_FLOAT_EQ(sim->air->pressure[25][25], 3.0f);
	EXPECT_EQ(sim->electricityMap[10][10], 5);
	EXPECT_EQ(sim->empFlash, 100);
	// The degree factor is a little below pi / 180, so the peak truncates to 19.
	EXPECT_EQ(sim->sandColour, 19) << "sin(90 degrees) * 20";
	// The shade is computed from the phase before the phase moves on: 90 gives the 19 above, and
	// 91 is left for the next frame.
	EXPECT_EQ(sim->sandColourPhase, 91);
	EXPECT_EQ(sim->particleMap[100][101], MapEntry(PT_DUST, dust));
	EXPECT_EQ(sim->particleMap[100][100], 0);
	EXPECT_EQ(sim->particleMap[100][120], 0);
	EXPECT_EQ(sim->particleCount, 1);
	EXPECT_TRUE(CheckSimulationInvariants(*sim, {.counts = false, .rebuilt = true}));
	EXPECT_EQ(sim->firstFreeParticle, gone) << "the slot freed by hand is back on the list";
}

TEST_F(FrameDriver, RebuildRepairsWhatDirectWritesBroke)
{
	// Frees by plain type = 0, moves by hand, type changes without the maps and stacked
	// particles: after one paused frame every map, count and the free list agree again.
	for (int k = 0; k < 400; ++k)
		Place(k % 3 ? PT_DUST : PT_PHOT, 50 + k % 40, 50 + k / 40);
	// These 40 share one pixel, so the rebuild has to handle a deep stack as well as single
	// particles.
	for (int k = 0; k < 40; ++k)
		Place(PT_WATR, 60, 55);
	// Writing the type alone leaves the slot's life as it was, not a link to another free slot, so
	// the free list cannot be right until the rebuild threads it again.
	for (int i = 0; i <= sim->lastActiveParticle; i += 7)
		sim->particles[i].type = 0;
	for (int i = 1; i <= sim->lastActiveParticle; i += 11)
		sim->particles[i].x += 30.0f;
	// The type is tested first because the steps overlap: slot 28 is a multiple of 7 and also 2 +
	// 2 * 13, so it was freed above, and writing METL there would bring it back to life.
	for (int i = 2; i <= sim->lastActiveParticle; i += 13)
		if (sim->particles[i].type)
			sim->particles[i].type = PT_METL;
	sim->paused = 1;
	sim->StepFrame();
	EXPECT_TRUE(CheckSimulationInvariants(*sim, {.counts = false, .rebuilt = true}));
}

TEST_F(FrameDriver, SandPhaseRunsFromOneTo360)
{
	sim->paused = 1;
	sim->sandColourPhase = 360;
	sim->StepFrame();
	// The phase wraps from 360 to 1, not to 0, after the shade for 360 has been computed.
	EXPECT_EQ(sim->sandColourPhase, 1);
	EXPECT_EQ(sim->sandColour, 0) << "sin(360 degrees), truncated";
	sim->sandColourPhase = 270;
	sim->StepFrame();
	// Truncation goes toward zero on the negative side as well, giving -19 where rounding down
	// would give -20.
	EXPECT_EQ(sim->sandColour, -19);
}

TEST_F(FrameDriver, PendingFrameStepLetsExactlyOneFrameThrough)
{
	int dust = Place(PT_DUST, 100, 100);
	sim->paused = 1;
	sim->framesToStep = 1;
	const int frames = sim->frameCount;
	sim->StepFrame();
	EXPECT_EQ(sim->frameCount, frames + 1);
	// The pending step is used up by the frame it lets through, so the second call below finds the
	// simulation paused again and leaves the dust where it is.
	EXPECT_EQ(sim->framesToStep, 0);
	EXPECT_GT(sim->particles[dust].y, 100.0f) << "gravity acted";
	const float y = sim->particles[dust].y;
	sim->StepFrame();
	EXPECT_EQ(sim->frameCount, frames + 1);
	EXPECT_FLOAT_EQ(sim->particles[dust].y, y);
}

TEST_F(FrameDriver, EmpFlashDecays)
{
	struct Case
	{
		int before, after;
	};
	// The pairs fit a loss of 2 plus a twenty-fifth of the value in integer division, held at 0:
	// 100 loses 4 + 2, 94 loses 3 + 2, and 1 would go below zero. A negative start also ends at 0.
	for (Case c : {Case{100, 94}, Case{94, 89}, Case{25, 22}, Case{2, 0}, Case{1, 0}, Case{0, 0}, Case{-5, 0}})
	{
		sim->empFlash = c.before;
		sim->StepFrame();
		EXPECT_EQ(sim->empFlash, c.after) << "from " << c.before;
	}
}

TEST_F(FrameDriver, FreeListRunsThroughTheGapsAndOnAboveTheOldRange)
{
	for (int k = 0; k < 10; ++k)
		Place(PT_DUST, 20 + k, 20);
	for (int k = 1; k < 10; ++k)
		if (k != 5)
			sim->KillParticle(k);
	// Killing does not lower lastActiveParticle, though slots 6 to 9 are now free. Only the
	// rebuild brings it down, to slot 5.
	ASSERT_EQ(sim->lastActiveParticle, 9);
	sim->RebuildParticleMaps();
	// Slots 0 and 5 are live and missing from the list. After 9, the end of the old range, the
	// list must go on at 10, or the untouched slots above could never be handed out.
	EXPECT_EQ(FreeList(*sim, 10), (std::vector<int>{1, 2, 3, 4, 6, 7, 8, 9, 10, 11}));
	EXPECT_EQ(sim->lastActiveParticle, 5);
	EXPECT_EQ(sim->particleCount, 2);
	EXPECT_TRUE(CheckSimulationInvariants(*sim, {.rebuilt = true}));
}

TEST_F(FrameDriver, FreeListWithNoLiveParticleStartsAtZero)
{
	for (int k = 0; k < 3; ++k)
		Place(PT_DUST, 20 + k, 20);
	for (int k = 0; k < 3; ++k)
		sim->KillParticle(k);
	sim->RebuildParticleMaps();
	// With nothing alive the index rests at 0 rather than -1, so slot 0 is still scanned next time
	// and must be threaded in front of 1.
	EXPECT_EQ(sim->lastActiveParticle, 0);
	EXPECT_EQ(FreeList(*sim, 5), (std::vector<int>{0, 1, 2, 3, 4}));
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
	// Slot 0 free and the only one scanned: the list then goes on at 1.
	sim->RebuildParticleMaps();
	EXPECT_EQ(FreeList(*sim, 3), (std::vector<int>{0, 1, 2}));
}

TEST_F(FrameDriver, FreeListWithNoFreeSlotInRangeStartsAboveIt)
{
	for (int k = 0; k < 4; ++k)
		Place(PT_DUST, 20 + k, 20);
	sim->RebuildParticleMaps();
	// Slots 0 to 3 are all live, so the head itself has to point to the first slot past the
	// scanned range.
	EXPECT_EQ(sim->firstFreeParticle, 4);
	EXPECT_EQ(sim->lastActiveParticle, 3);
	EXPECT_TRUE(CheckSimulationInvariants(*sim));
}

TEST_F(FrameDriver, FreeListEndsWhenTheWholeArrayWasScanned)
{
	// The last slot live: the scan covers the whole array and the list has no continuation.
	const int last = PARTICLE_CAPACITY - 1;
	sim->particles[last].type = PT_DUST;
	sim->particles[last].x = 50.0f;
	sim->particles[last].y = 50.0f;
	sim->lastActiveParticle = last;
	sim->RebuildParticleMaps();
	EXPECT_EQ(sim->lastActiveParticle, PARTICLE_CAPACITY - 1);
	// The last slot is live, which makes the one before it the final free slot. It must end the
	// list, as a link to the next index would lead to a live particle.
	EXPECT_EQ(sim->particles[PARTICLE_CAPACITY - 2].life, -1);
	sim->KillParticle(last);
	sim->RebuildParticleMaps();
	EXPECT_EQ(sim->lastActiveParticle, 0);
	// The scan still covered the old range up to the last slot, so the list ends there and must
	// not go on to an index past the array.
	EXPECT_EQ(sim->particles[PARTICLE_CAPACITY - 1].life, -1) << "old range reached the end";
	EXPECT_TRUE(CheckSimulationInvariants(*sim, {.counts = false}));

	// A completely full array: no free slot, so the head itself is the end.
	sim->Clear();
	sim->lastActiveParticle = PARTICLE_CAPACITY - 1;
	for (int i = 0; i < PARTICLE_CAPACITY; ++i)
	{
		sim->particles[i].type = PT_DUST;
		// Laid out row by row, so no two particles share a pixel.
		sim->particles[i].x = float(i % XRES);
		sim->particles[i].y = float(i / XRES);
	}
	sim->RebuildParticleMaps();
	EXPECT_EQ(sim->firstFreeParticle, -1);
	EXPECT_EQ(sim->particleCount, PARTICLE_CAPACITY);
	// With the head at -1 creation has to fail with -1 rather than use it as an index.
	EXPECT_EQ(sim->CreateParticle(CREATE_ANYWHERE, 10, 10, PT_DUST), -1);
}

TEST_F(FrameDriver, ParticleOutsideTheGridKeepsItsSlotButHasNoEntry)
{
	int inside = Place(PT_DUST, 50, 50);
	int outside = Place(PT_DUST, 60, 50);
	sim->particles[outside].x = -3.0f;
	sim->RebuildParticleMaps();
	EXPECT_EQ(sim->particleCount, 2);
	// A particle off the grid still counts as live and still holds up the active range; it is only
	// left out of the maps, where its column of -3 would be no valid index.
	EXPECT_EQ(sim->lastActiveParticle, outside);
	EXPECT_EQ(sim->particles[outside].type, PT_DUST);
	EXPECT_EQ(sim->particleMap[50][50], MapEntry(PT_DUST, inside));
	EXPECT_EQ(sim->particleMap[50][60], 0);
	// -0.4 rounds to column 0, inside.
	sim->particles[outside].x = -0.4f;
	sim->RebuildParticleMaps();
	EXPECT_EQ(sim->particleMap[50][0], MapEntry(PT_DUST, outside));
}

TEST_F(FrameDriver, MapRebuildStacksAndCounts)
{
	// The higher index wins a shared pixel, except that INVIS and FILT never overwrite.
	int invisLow = Place(PT_INVIS, 30, 30);
	int dustHigh = Place(PT_DUST, 30, 30);
	int dustLow = Place(PT_DUST, 31, 30);
	int filtHigh = Place(PT_FILT, 31, 30);
	(void)invisLow;
	(void)filtHigh;
	// THDR, PLSM, EMBR and FIGH are never counted; photons live in their own map.
	Place(PT_THDR, 32, 30);
	Place(PT_DUST, 32, 30);
	int photon = Place(PT_PHOT, 33, 30);
	Place(PT_PLSM, 34, 30);
	Place(PT_EMBR, 34, 30);
	sim->RebuildParticleMaps();
	// In the first stack DUST has the higher index and replaces INVIS. In the second FILT has the
	// higher index, yet the DUST below keeps the entry.
	EXPECT_EQ(sim->particleMap[30][30], MapEntry(PT_DUST, dustHigh));
	EXPECT_EQ(sim->particleMap[30][31], MapEntry(PT_DUST, dustLow));
	EXPECT_EQ(sim->particleCountMap[30][30], 2);
	EXPECT_EQ(sim->particleCountMap[30][32], 1) << "DUST and THDR count once";
	EXPECT_EQ(sim->particleCountMap[30][33], 0);
	EXPECT_EQ(sim->particleCountMap[30][34], 0);
	EXPECT_EQ(sim->photonMap[30][33], MapEntry(PT_PHOT, photon));
	EXPECT_EQ(sim->particleMap[30][33], 0);
	// The total takes in all nine particles placed, including the photon and the types that are
	// left out of the per-pixel counts.
	EXPECT_EQ(sim->particleCount, 9);
	EXPECT_TRUE(CheckSimulationInvariants(*sim, {.rebuilt = true}));
}

TEST_F(FrameDriver, ElectricityDecaysAndWallsBlockAirOneFrameBehind)
{
	sim->wallMap[20][20] = WL_EWALL;
	sim->electricityMap[20][20] = 2;
	sim->wallMap[20][22] = WL_GRAV;
	sim->wallMap[20][24] = WL_WALL;
	sim->StepFrame();
	// A charge of 2 drops to 1 in the first frame and the wall still lets air through. The second
	// frame takes it to 0 and the wall closes to both air and heat.
	EXPECT_EQ(sim->electricityMap[20][20], 1);
	EXPECT_EQ(sim->air->blockAir[20][20], 0) << "powered EWALL lets air through";
	EXPECT_EQ(sim->air->blockAir[20][22], 0);
	// A GRAV wall stops heat but not air, so the two blocking maps have to be kept apart.
	EXPECT_EQ(sim->air->blockAirHeat[20][22], 1);
	EXPECT_EQ(sim->air->blockAir[20][24], 1);
	EXPECT_EQ(sim->air->blockAirHeat[20][24], 1);
	sim->StepFrame();
	EXPECT_EQ(sim->electricityMap[20][20], 0);
	EXPECT_EQ(sim->air->blockAir[20][20], 1);
	EXPECT_EQ(sim->air->blockAirHeat[20][20], 1);
	sim->StepFrame();
	EXPECT_EQ(sim->electricityMap[20][20], 0) << "stays at 0";
}

TEST_F(FrameDriver, GravityWallChangeRebuildsTheMaskOnce)
{
	// A ring of GRAVITY WALL shields its inside once the frame has seen the flag.
	for (int x = 40; x <= 44; ++x)
		for (int y = 40; y <= 44; ++y)
			if (x == 40 || x == 44 || y == 40 || y == 44)
				sim->wallMap[y][x] = WL_GRAV;
	sim->gravityWallChanged = true;
	sim->paused = 1;
	sim->StepFrame();
	EXPECT_EQ(sim->gravity->mask[42][42], -1) << "not while paused";
	// The flag has to survive the paused frame, or the change of walls would be forgotten and the
	// mask never rebuilt.
	EXPECT_TRUE(sim->gravityWallChanged);
	sim->paused = 0;
	sim->StepFrame();
	EXPECT_FALSE(sim->gravityWallChanged);
	// In the mask 0 marks a shielded cell and -1, with all bits set, an open one. The cell at (10,
	// 10) lies outside the ring and must stay open.
	EXPECT_EQ(sim->gravity->mask[42][42], 0);
	EXPECT_EQ(sim->gravity->mask[10][10], -1);
}

TEST_F(FrameDriver, AmbientHeatStepsOnlyWhenEnabled)
{
	sim->air->heat[30][30] = 500.0f;
	sim->StepFrame();
	EXPECT_FLOAT_EQ(sim->air->heat[30][30], 500.0f);
	sim->ambientHeat = 1;
	sim->StepFrame();
	// The hot cell was untouched with ambient heat off, so the drop comes from the heat step. No
	// exact figure is asked for, only that it cools.
	EXPECT_LT(sim->air->heat[30][30], 500.0f);
}

TEST_F(FrameDriver, NewtonianGravityPointersFollowTheExchange)
{
	sim->gravity->Start();
	for (int frame = 0; frame < 3; ++frame)
	{
		sim->StepFrame();
		// The simulation keeps its own pointers to the gravity arrays. They are compared after
		// each of several frames, because a pointer kept from before an exchange would go on
		// reading the wrong buffer.
		EXPECT_EQ(sim->gravityX, sim->gravity->fieldX);
		EXPECT_EQ(sim->gravityY, sim->gravity->fieldY);
		EXPECT_EQ(sim->gravityMagnitude, sim->gravity->magnitude);
		EXPECT_EQ(sim->gravityMass, sim->gravity->mass);
	}
	sim->gravity->Stop();
}

} // namespace
