#pragma once
// The whole-grid scenes of the frame benchmark, shared with the frame profiler: settled
// powder, a water pool, a gas, and a mix with heat, ambient heat, Newtonian gravity and a
// Game-of-Life block. Each fills the entire live band.

#include "simulation/ElementNumbers.h"
#include "simulation/GravityField.h"
#include "simulation/Simulation.h"

namespace frame_scenes
{

constexpr int LEFT = 4, RIGHT = XRES - 5, TOP = 4, BOTTOM = YRES - 5;

inline void Reset(Simulation& sim)
{
	if (sim.gravity->enabled)
		sim.gravity->Stop();
	sim.paused = 0;
	sim.framesToStep = 0;
	sim.ambientHeat = 0;
	sim.legacyHeat = 0;
	sim.waterEqualisation = 0;
	sim.gravityMode = 0;
	sim.Clear();
	// Solid edges keep the full grid full: with void edges the bottom rows fall out.
	sim.SetEdgeMode(1);
	sim.rng.Seed(12345);
}

inline void FillBand(Simulation& sim, int type, int x1 = LEFT, int y1 = TOP, int x2 = RIGHT, int y2 = BOTTOM)
{
	for (int y = y1; y <= y2; ++y)
		for (int x = x1; x <= x2; ++x)
			sim.CreateParticle(CREATE_ANYWHERE, x, y, type);
}

inline void SetTemperature(Simulation& sim, int x1, int y1, int x2, int y2, float temp)
{
	for (int y = y1; y <= y2; ++y)
		for (int x = x1; x <= x2; ++x)
			if (int entry = sim.particleMap[y][x])
				sim.particles[MapIndex(entry)].temp = temp;
}

inline void SceneDust(Simulation& sim)
{
	FillBand(sim, PT_DUST);
}

inline void SceneWater(Simulation& sim)
{
	FillBand(sim, PT_WATR);
}

inline void SceneGas(Simulation& sim)
{
	FillBand(sim, PT_GAS);
}

// Four bands across the grid, each at its own temperature, so that heat flows everywhere: dust,
// hot water, metal and cold gas, with a block of random Game-of-Life cells in the metal's place
// near the middle; ambient heat and Newtonian gravity on.
inline void SceneMixed(Simulation& sim)
{
	const int width = (RIGHT - LEFT + 1) / 4;
	FillBand(sim, PT_DUST, LEFT, TOP, LEFT + width - 1, BOTTOM);
	FillBand(sim, PT_WATR, LEFT + width, TOP, LEFT + 2 * width - 1, BOTTOM);
	SetTemperature(sim, LEFT + width, TOP, LEFT + 2 * width - 1, BOTTOM, 350.0f);
	const int lifeLeft = LEFT + 2 * width + 20, lifeTop = 140;
	for (int y = lifeTop; y < lifeTop + 100; ++y)
		for (int x = lifeLeft; x < lifeLeft + 100; ++x)
			if (sim.rng() % 3 == 0)
				sim.CreateParticle(CREATE_ANYWHERE, x, y, PT_LIFE);
	for (int y = TOP; y <= BOTTOM; ++y)
		for (int x = LEFT + 2 * width; x < LEFT + 3 * width; ++x)
			if (x < lifeLeft || x >= lifeLeft + 100 || y < lifeTop || y >= lifeTop + 100)
				sim.CreateParticle(CREATE_ANYWHERE, x, y, PT_METL);
	SetTemperature(sim, LEFT + 2 * width, TOP, LEFT + 3 * width - 1, BOTTOM, 600.0f);
	FillBand(sim, PT_GAS, LEFT + 3 * width, TOP, RIGHT, BOTTOM);
	SetTemperature(sim, LEFT + 3 * width, TOP, RIGHT, BOTTOM, 250.0f);
	sim.ambientHeat = 1;
	sim.gravity->Start();
}

} // namespace frame_scenes
