// The Simulation's per-particle operations as element behaviours call them every frame, and the
// user's fills, which must feel instant on the whole grid.
#include "simulation/Brush.h"
#include "simulation/ElementNumbers.h"
#include "simulation/Simulation.h"

#include <benchmark/benchmark.h>
#include <cstddef>
#include <memory>

namespace
{

Simulation& SharedSimulation()
{
	static std::unique_ptr<Simulation> sim = std::make_unique<Simulation>();
	return *sim;
}

// A thousand creations in a row and their removal: the free list's push and pop.
void BM_CreateAndKill(benchmark::State& state)
{
	Simulation& sim = SharedSimulation();
	sim.Clear();
	int created[1000];
	for (auto _ : state)
	{
		for (int k = 0; k < 1000; ++k)
			created[k] = sim.CreateParticle(CREATE_ANYWHERE, 10 + k % 500, 10 + k / 500, PT_DUST);
		for (int k = 0; k < 1000; ++k)
			sim.KillParticle(created[k]);
	}
	state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_CreateAndKill);

// A powder particle trading places with water below it and then above it: move evaluation,
// swap and map upkeep, twice per iteration.
void BM_MoveParticleSwap(benchmark::State& state)
{
	Simulation& sim = SharedSimulation();
	sim.Clear();
	int dust = sim.CreateParticle(CREATE_ANYWHERE, 100, 100, PT_DUST);
	sim.CreateParticle(CREATE_ANYWHERE, 100, 101, PT_WATR);
	for (auto _ : state)
	{
		benchmark::DoNotOptimize(sim.MoveParticle(dust, 100, 100, 100.0f, 101.0f));
		benchmark::DoNotOptimize(sim.MoveParticle(dust, 100, 101, 100.0f, 100.0f));
	}
}
BENCHMARK(BM_MoveParticleSwap);

void BM_EvaluateMove(benchmark::State& state)
{
	Simulation& sim = SharedSimulation();
	sim.Clear();
	for (int x = 10; x < 110; ++x)
		sim.CreateParticle(CREATE_ANYWHERE, x, 50, x % 2 ? PT_WATR : PT_INVIS);
	for (auto _ : state)
		for (int x = 10; x < 110; ++x)
			benchmark::DoNotOptimize(sim.EvaluateMove(PT_DUST, x, 50));
	state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_EvaluateMove);

// Filling the empty grid with DUST by the fill tool, then emptying it again.
void BM_FloodParticlesWholeGrid(benchmark::State& state)
{
	Simulation& sim = SharedSimulation();
	for (auto _ : state)
	{
		state.PauseTiming();
		sim.Clear();
		state.ResumeTiming();
		benchmark::DoNotOptimize(sim.FloodParticles(300, 200, PT_DUST, -1, -1, 0));
	}
}
BENCHMARK(BM_FloodParticlesWholeGrid)->Unit(benchmark::kMillisecond);

void BM_FloodPropertyWholeGrid(benchmark::State& state)
{
	Simulation& sim = SharedSimulation();
	sim.Clear();
	sim.FloodParticles(300, 200, PT_DUST, -1, -1, 0);
	int value = 0;
	for (auto _ : state)
	{
		value++;
		sim.FloodProperty(300, 200, offsetof(Particle, tmp), &value, int(PropertyType::Integer));
	}
}
BENCHMARK(BM_FloodPropertyWholeGrid)->Unit(benchmark::kMillisecond);

// A stroke of the default brush across the grid.
void BM_BrushLine(benchmark::State& state)
{
	Simulation& sim = SharedSimulation();
	EllipseBrush brush(ui::Point(5, 5));
	for (auto _ : state)
	{
		state.PauseTiming();
		sim.Clear();
		state.ResumeTiming();
		sim.CreateParticleLine(10, 10, 600, 370, PT_SAND, &brush);
	}
}
BENCHMARK(BM_BrushLine)->Unit(benchmark::kMillisecond);

} // namespace
