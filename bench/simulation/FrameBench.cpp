// Whole frames on a full grid (the entire live band filled), in the scenes that cost the most:
// settled powder, a water pool, a gas, and a mix with heat, ambient heat, Newtonian gravity and
// a Game-of-Life block; and a paused frame. Each frame time is also given as a ratio to one copy
// of the particle array ("vs_copy"), which is about what the frame's passes over the array
// cost at the least. "allocations" counts heap allocations inside the timed frames; it must be 0.
#include "simulation/ElementNumbers.h"
#include "simulation/GravityField.h"
#include "simulation/Simulation.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

// [SECTION] Counting allocations

namespace
{
// Only the frame's own thread is counted; the gravity worker keeps to its own buffers.
std::atomic<long> allocations{0};
thread_local bool countAllocations = false;
} // namespace

// The replacements pair malloc with free by design.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size)
{
	if (countAllocations)
		allocations.fetch_add(1, std::memory_order_relaxed);
	if (void* p = std::malloc(size ? size : 1))
		return p;
	throw std::bad_alloc();
}
void* operator new[](std::size_t size)
{
	return ::operator new(size);
}
void operator delete(void* p) noexcept
{
	std::free(p);
}
void operator delete[](void* p) noexcept
{
	::operator delete(p);
}
void operator delete(void* p, std::size_t) noexcept
{
	::operator delete(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
	::operator delete(p);
}

namespace
{

// [SECTION] Scenes

constexpr int LEFT = 4, RIGHT = XRES - 5, TOP = 4, BOTTOM = YRES - 5;

Simulation& SharedSimulation()
{
	static std::unique_ptr<Simulation> sim = std::make_unique<Simulation>();
	return *sim;
}

void Reset(Simulation& sim)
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

void FillBand(Simulation& sim, int type, int x1 = LEFT, int y1 = TOP, int x2 = RIGHT, int y2 = BOTTOM)
{
	for (int y = y1; y <= y2; ++y)
		for (int x = x1; x <= x2; ++x)
			sim.CreateParticle(CREATE_ANYWHERE, x, y, type);
}

void SetTemperature(Simulation& sim, int x1, int y1, int x2, int y2, float temp)
{
	for (int y = y1; y <= y2; ++y)
		for (int x = x1; x <= x2; ++x)
			if (int entry = sim.particleMap[y][x])
				sim.particles[MapIndex(entry)].temp = temp;
}

void SceneDust(Simulation& sim)
{
	FillBand(sim, PT_DUST);
}

void SceneWater(Simulation& sim)
{
	FillBand(sim, PT_WATR);
}

void SceneGas(Simulation& sim)
{
	FillBand(sim, PT_GAS);
}

// Four bands across the grid, each at its own temperature, so that heat flows everywhere: dust,
// hot water, metal and cold gas, with a block of random Game-of-Life cells in the metal's place
// near the middle; ambient heat and Newtonian gravity on.
void SceneMixed(Simulation& sim)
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

// [SECTION] Timing

// One copy of the whole particle array, the yardstick of the ratios.
double ParticleCopySeconds()
{
	static double seconds = [] {
		Simulation& sim = SharedSimulation();
		std::vector<Particle> copy(PARTICLE_CAPACITY);
		double best = 1e9;
		for (int k = 0; k < 30; ++k)
		{
			auto start = std::chrono::steady_clock::now();
			std::memcpy(copy.data(), sim.particles, sizeof sim.particles);
			benchmark::ClobberMemory();
			best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
		}
		return best;
	}();
	return seconds;
}

void BM_ParticleArrayCopy(benchmark::State& state)
{
	Simulation& sim = SharedSimulation();
	std::vector<Particle> copy(PARTICLE_CAPACITY);
	for (auto _ : state)
	{
		std::memcpy(copy.data(), sim.particles, sizeof sim.particles);
		benchmark::ClobberMemory();
	}
	state.SetBytesProcessed(state.iterations() * int64_t(sizeof sim.particles));
}
BENCHMARK(BM_ParticleArrayCopy)->Unit(benchmark::kMicrosecond);

template <void (*Build)(Simulation&)>
void BM_Frame(benchmark::State& state, bool paused)
{
	Simulation& sim = SharedSimulation();
	const double copySeconds = ParticleCopySeconds();
	Reset(sim);
	Build(sim);
	// Let the scene settle (and every kept buffer reach its size) before timing.
	for (int frame = 0; frame < 40; ++frame)
		sim.StepFrame();
	sim.paused = paused;

	double seconds = 0;
	const long allocationsBefore = allocations.load();
	for (auto _ : state)
	{
		auto start = std::chrono::steady_clock::now();
		countAllocations = true;
		sim.StepFrame();
		countAllocations = false;
		seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
	}
	const long allocated = allocations.load() - allocationsBefore;

	const double perFrame = seconds / double(state.iterations());
	state.counters["vs_copy"] = perFrame / copySeconds;
	state.counters["particles"] = sim.particleCount;
	state.counters["allocations"] = double(allocated);
	Reset(sim);
	if (allocated)
		state.SkipWithError("heap allocation inside a frame");
}

void BM_FrameSettledDust(benchmark::State& state)
{
	BM_Frame<SceneDust>(state, false);
}
void BM_FrameWaterPool(benchmark::State& state)
{
	BM_Frame<SceneWater>(state, false);
}
void BM_FrameGas(benchmark::State& state)
{
	BM_Frame<SceneGas>(state, false);
}
void BM_FrameMixed(benchmark::State& state)
{
	BM_Frame<SceneMixed>(state, false);
}
void BM_FramePaused(benchmark::State& state)
{
	BM_Frame<SceneMixed>(state, true);
}
BENCHMARK(BM_FrameSettledDust)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameWaterPool)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameGas)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameMixed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FramePaused)->Unit(benchmark::kMillisecond);

} // namespace
