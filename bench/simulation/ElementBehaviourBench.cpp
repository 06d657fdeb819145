// The update callbacks of the commonest liquids and flames over a settled body of them, as the
// frame calls them once per particle: the 5x5 neighbour scans dominate.
#include "simulation/ElementNumbers.h"
#include "simulation/Simulation.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace
{

Simulation& SharedSimulation()
{
	static std::unique_ptr<Simulation> sim = std::make_unique<Simulation>();
	return *sim;
}

// A block of width x height particles of type; the indices in slot order.
std::vector<int> FillBlock(Simulation& sim, int type, int width, int height)
{
	std::vector<int> made;
	for (int x = 100; x < 100 + width; ++x)
		for (int y = 100; y < 100 + height; ++y)
			made.push_back(sim.CreateParticle(CREATE_ANYWHERE, x, y, type));
	return made;
}

void RunUpdates(benchmark::State& state, Simulation& sim, const std::vector<int>& block)
{
	for (auto _ : state)
	{
		for (int i : block)
		{
			Particle& p = sim.particles[i];
			if (!p.type)
				continue; // merged into a neighbour
			int x = int(p.x + 0.5f), y = int(p.y + 0.5f);
			benchmark::DoNotOptimize(sim.elements[p.type].Update(&sim, i, x, y, 0, 0, sim.particles, sim.particleMap));
		}
	}
	state.SetItemsProcessed(state.iterations() * int64_t(block.size()));
}

// A pool of water: every particle scans its 24 neighbours and finds nothing to react with.
void BM_WaterPool(benchmark::State& state)
{
	Simulation& sim = SharedSimulation();
	sim.Clear();
	RunUpdates(state, sim, FillBlock(sim, PT_WATR, 100, 40));
}
BENCHMARK(BM_WaterPool);

// A pool of mercury at room temperature: the drops soon merge as far as their capacity allows,
// and then every update is the 3x3 merging scan and four levelling draws.
void BM_MercuryPool(benchmark::State& state)
{
	Simulation& sim = SharedSimulation();
	sim.Clear();
	RunUpdates(state, sim, FillBlock(sim, PT_MERC, 100, 40));
}
BENCHMARK(BM_MercuryPool);

// A block of long-lived fire: the shared fire update's 5x5 ignition scan.
void BM_FireBlock(benchmark::State& state)
{
	Simulation& sim = SharedSimulation();
	sim.Clear();
	std::vector<int> block = FillBlock(sim, PT_FIRE, 100, 40);
	for (int i : block)
		sim.particles[i].life = 1 << 30; // never burns out during the run
	RunUpdates(state, sim, block);
}
BENCHMARK(BM_FireBlock);

} // namespace
