// Element behaviours whose cost grows with the grid: a bolt looking for its target among every
// particle, a ray crossing the whole width, and a neutron burst taking slots off the free list.
#include "simulation/ElementNumbers.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace
{

Simulation& SharedSimulation()
{
	static std::unique_ptr<Simulation> sim = std::make_unique<Simulation>();
	return *sim;
}

// A bolt's target search over a grid holding state.range(0) particles.
void BM_LightningNearestTarget(benchmark::State& state)
{
	Simulation& sim = SharedSimulation();
	sim.Clear();
	int count = int(state.range(0));
	for (int k = 0; k < count; ++k)
		sim.CreateParticle(CREATE_ANYWHERE, 4 + k % 600, 4 + (k / 600) % 376, PT_DUST);
	int bolt = sim.CreateParticle(CREATE_ANYWHERE, 306, 192, PT_LIGH);
	for (auto _ : state)
		benchmark::DoNotOptimize(Element_LIGH::nearestPart(&sim, bolt, 75));
	state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_LightningNearestTarget)->Arg(10000)->Arg(200000);

// A sparked ARAY firing across the grid; the ray trace is erased again between iterations.
void BM_ArayRayAcrossTheGrid(benchmark::State& state)
{
	Simulation& sim = SharedSimulation();
	sim.Clear();
	int emitter = sim.CreateParticle(CREATE_ANYWHERE, 5, 100, PT_ARAY);
	sim.CreateParticle(CREATE_ANYWHERE, 4, 100, PT_METL);
	int spark = sim.CreateParticle(CREATE_WHERE_MOVABLE, 4, 100, PT_SPRK);
	for (auto _ : state)
	{
		sim.particles[spark].life = 3;
		Element_ARAY::update(&sim, emitter, 5, 100, 0, 0, sim.particles, sim.particleMap);
		state.PauseTiming();
		for (int x = 6; x < XRES; ++x)
			sim.DeleteParticleAt(x, 100, 0);
		state.ResumeTiming();
	}
	state.SetItemsProcessed(state.iterations() * (XRES - 6));
}
BENCHMARK(BM_ArayRayAcrossTheGrid);

// The largest neutron burst and its removal.
void BM_NeutronBurst(benchmark::State& state)
{
	Simulation& sim = SharedSimulation();
	sim.Clear();
	for (auto _ : state)
	{
		Element_NEUT::createBurst(&sim, 17000, 306, 192, 9999.0f, PT_NEUT);
		state.PauseTiming();
		for (int i = 0; i <= sim.lastActiveParticle; ++i)
			sim.KillParticle(i);
		state.ResumeTiming();
	}
	state.SetItemsProcessed(state.iterations() * 340);
}
BENCHMARK(BM_NeutronBurst);

} // namespace
