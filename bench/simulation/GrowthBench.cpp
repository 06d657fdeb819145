// Element behaviours whose cost grows with their own state: a TRON head's look-ahead, which
// covers about depth² / 2 pixels per probed direction and whose depth (the trail length) grows
// for as long as the head runs, and the radius-2 scans of quartz and plant over a dense block.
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

// One look-ahead of depth state.range(0) in open space, from the middle of the grid.
void BM_TronProbeOpenSpace(benchmark::State& state)
{
	Simulation& sim = SharedSimulation();
	sim.Clear();
	int depth = int(state.range(0));
	for (auto _ : state)
		benchmark::DoNotOptimize(Element_TRON::probeDirection(&sim, 306, 192, 2, depth));
	state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TronProbeOpenSpace)->Arg(4)->Arg(50)->Arg(300);

// A head facing a wall with open space on both sides probes three directions; the new head is
// removed again between iterations.
void BM_TronHeadFacingAWall(benchmark::State& state)
{
	Simulation& sim = SharedSimulation();
	sim.Clear();
	for (int y = 4; y < 380; ++y)
		sim.CreateParticle(CREATE_ANYWHERE, 307, y, PT_DMND);
	int head = sim.CreateParticle(CREATE_ANYWHERE, 306, 192, PT_TRON);
	int depth = int(state.range(0));
	for (auto _ : state)
	{
		state.PauseTiming();
		sim.particles[head].tmp = 1 | 2 << 5 | 0x10000; // steady, facing right
		sim.particles[head].tmp2 = depth;
		sim.particles[head].life = 5;
		state.ResumeTiming();
		Element_TRON::update(&sim, head, 306, 192, 0, 0, sim.particles, sim.particleMap);
		state.PauseTiming();
		sim.DeleteParticleAt(306, 193, 0);
		sim.DeleteParticleAt(306, 191, 0);
		state.ResumeTiming();
	}
	state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TronHeadFacingAWall)->Arg(4)->Arg(50);

// The updates of a 100 x 100 block of one element, each scanning its 5 x 5 neighbourhood.
void BM_DenseBlockUpdates(benchmark::State& state)
{
	Simulation& sim = SharedSimulation();
	sim.Clear();
	int element = int(state.range(0));
	for (int x = 200; x < 300; ++x)
		for (int y = 100; y < 200; ++y)
			sim.CreateParticle(CREATE_ANYWHERE, x, y, element);
	UpdateFunction update = sim.elements[element].Update;
	for (auto _ : state)
	{
		for (int i = 0; i <= sim.lastActiveParticle; ++i)
		{
			Particle& part = sim.particles[i];
			update(&sim, i, int(part.x + 0.5f), int(part.y + 0.5f), 0, 0, sim.particles, sim.particleMap);
		}
	}
	state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_DenseBlockUpdates)->Arg(PT_QRTZ)->Arg(PT_PLNT);

} // namespace
