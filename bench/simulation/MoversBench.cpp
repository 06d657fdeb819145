// Whole frames of the elements that move matter by rules of their own: a hundred fighters (the
// most stick figures a world holds) chasing a player across a floor, and a closed pipe ring
// whose water circulates for ever. An empty frame is the baseline both include.
#include "simulation/ElementNumbers.h"
#include "simulation/Simulation.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{

Simulation& SharedSimulation()
{
	static std::unique_ptr<Simulation> sim = std::make_unique<Simulation>();
	return *sim;
}

void Reset(Simulation& sim)
{
	sim.paused = 0;
	sim.gravityMode = 0;
	sim.Clear();
	sim.SetEdgeMode(1);
	sim.rng.Seed(2024);
}

void SceneEmpty(Simulation&)
{
}

// A metal floor across the grid, the player at its middle and MAX_FIGHTERS fighters spread
// along it.
void SceneFighters(Simulation& sim)
{
	for (int x = 8; x < XRES - 8; ++x)
		for (int y = 360; y < 364; ++y)
			sim.CreateParticle(CREATE_ANYWHERE, x, y, PT_METL);
	sim.CreateParticle(CREATE_WHERE_MOVABLE, XRES / 2, 347, PT_STKM);
	for (int k = 0; k < MAX_FIGHTERS; ++k)
		sim.CreateParticle(CREATE_ANYWHERE, 20 + k * 5 + (k >= MAX_FIGHTERS / 2 ? 60 : 0), 347, PT_FIGH);
}

// A rectangular ring of 1,200 numbered segments (phases 2, 4, 3 along it, so the flow never
// ends), every other one holding water, cased all round in BRCK so that nothing leaks.
void ScenePipeRing(Simulation& sim)
{
	const int left = 50, top = 50, right = 550, bottom = 150;
	static const int phases[3] = {2, 4, 3};
	int step = 0;
	auto segment = [&](int x, int y) {
		int i = sim.CreateParticle(CREATE_ANYWHERE, x, y, PT_PIPE);
		Particle& part = sim.particles[i];
		part.ctype = phases[step % 3];
		part.life = 0;
		part.temp = 300.0f;
		if (step % 2)
			part.tmp = PT_WATR;
		step++;
	};
	for (int x = left; x <= right; ++x)
		segment(x, top);
	for (int y = top + 1; y <= bottom; ++y)
		segment(right, y);
	for (int x = right - 1; x >= left; --x)
		segment(x, bottom);
	for (int y = bottom - 1; y > top; --y)
		segment(left, y);
	for (int y = top - 2; y <= bottom + 2; ++y)
		for (int x = left - 2; x <= right + 2; ++x)
		{
			bool nearRing = x <= left + 2 || x >= right - 2 || y <= top + 2 || y >= bottom - 2;
			if (nearRing && !sim.particleMap[y][x])
				sim.CreateParticle(CREATE_ANYWHERE, x, y, PT_BRCK);
		}
}

template <void (*Build)(Simulation&)>
void BM_MoversFrame(benchmark::State& state)
{
	Simulation& sim = SharedSimulation();
	Reset(sim);
	Build(sim);
	for (int frame = 0; frame < 20; ++frame)
		sim.StepFrame();
	// The scene as the timing starts; fighters may fall or fight on later.
	state.counters["particles"] = sim.particleCount;
	state.counters["fighters"] = sim.fighterCount;
	for (auto _ : state)
		sim.StepFrame();
}

BENCHMARK_TEMPLATE(BM_MoversFrame, SceneEmpty)->Name("BM_MoversFrame/empty")->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_MoversFrame, SceneFighters)->Name("BM_MoversFrame/fighters")->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_MoversFrame, ScenePipeRing)->Name("BM_MoversFrame/pipe_ring")->Unit(benchmark::kMicrosecond);

} // namespace
