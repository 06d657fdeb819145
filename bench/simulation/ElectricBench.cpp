// The electric behaviours where their cost grows: a spark's radius-2 conduction scan (every
// charged pixel runs it every frame), the EMP's sweep over every particle, and whole frames of
// a powered metal plate.
#include "simulation/ElementNumbers.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"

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

// A 64 x 64 metal plate, every third pixel a spark with charge left, the rest refractory: each
// spark scans its 24 neighbours with the INSL test and charges nothing, so the state repeats.
void BM_SparkConductionScan(benchmark::State& state)
{
	Simulation& sim = SharedSimulation();
	sim.Clear();
	std::vector<int> sparks;
	for (int y = 100; y < 164; ++y)
	{
		for (int x = 100; x < 164; ++x)
		{
			int i = sim.CreateParticle(CREATE_ANYWHERE, x, y, PT_METL);
			if ((x + y) % 3 == 0)
			{
				sim.particles[i].ctype = PT_METL;
				sim.ChangeParticleType(i, x, y, PT_SPRK);
				sim.particles[i].life = 3;
				sparks.push_back(i);
			}
			else
				sim.particles[i].life = 2;
		}
	}
	for (auto _ : state)
	{
		for (int i : sparks)
		{
			const Particle& part = sim.particles[i];
			int x = int(part.x + 0.5f), y = int(part.y + 0.5f);
			benchmark::DoNotOptimize(
				Element_SPRK::update(&sim, i, x, y, 0, 8, sim.particles, sim.particleMap));
		}
	}
	state.SetItemsProcessed(state.iterations() * sparks.size());
}
BENCHMARK(BM_SparkConductionScan);

// An EMP going off among 100,000 particles of which none is charged electronics: the cost of
// the sweep itself.
void BM_EmpSweep(benchmark::State& state)
{
	Simulation& sim = SharedSimulation();
	sim.Clear();
	for (int k = 0; k < 100000; ++k)
		sim.CreateParticle(CREATE_ANYWHERE, 10 + k % 590, 10 + k / 590, PT_DMND);
	sim.KillParticle(sim.particleMap[300][300] >> 8);
	sim.KillParticle(sim.particleMap[300][301] >> 8);
	int emp = sim.CreateParticle(CREATE_ANYWHERE, 300, 300, PT_EMP);
	int trigger = sim.CreateParticle(CREATE_ANYWHERE, 301, 300, PT_METL);
	sim.particles[trigger].ctype = PT_METL;
	sim.ChangeParticleType(trigger, 301, 300, PT_SPRK);
	sim.particles[trigger].life = 3;
	for (auto _ : state)
	{
		sim.particles[emp].life = 0;
		sim.empFlash = 0;
		benchmark::DoNotOptimize(Element_EMP::update(&sim, emp, 300, 300, 0, 8, sim.particles, sim.particleMap));
	}
	state.SetItemsProcessed(state.iterations() * (sim.lastActiveParticle + 1));
}
BENCHMARK(BM_EmpSweep);

// Whole frames of a 128 x 128 metal plate fed by a battery line along one edge: waves of
// charge cross it without end, so about a quarter of the plate is charged at any time.
void BM_PoweredPlateFrame(benchmark::State& state)
{
	Simulation& sim = SharedSimulation();
	sim.Clear();
	for (int y = 100; y < 228; ++y)
	{
		sim.CreateParticle(CREATE_ANYWHERE, 99, y, PT_BTRY);
		for (int x = 100; x < 228; ++x)
			sim.CreateParticle(CREATE_ANYWHERE, x, y, PT_METL);
	}
	for (int f = 0; f < 100; ++f)
		sim.StepFrame();
	for (auto _ : state)
		sim.StepFrame();
	state.SetItemsProcessed(state.iterations() * 128 * 129);
}
BENCHMARK(BM_PoweredPlateFrame)->Unit(benchmark::kMillisecond);

} // namespace
