// Whole frames on a full grid (the entire live band filled), in the scenes that cost the most:
// settled powder, a water pool, a gas, and a mix with heat, ambient heat, Newtonian gravity and
// a Game-of-Life block; and a paused frame. Each frame time is also given as a ratio to one copy
// of the particle array ("vs_copy"), which is about what the frame's passes over the array
// cost at the least. "allocations" counts heap allocations inside the timed frames; it must be 0.
#include "FrameScenes.h"
#include "ParticleArrayCopy.h"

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

Simulation& SharedSimulation()
{
	static std::unique_ptr<Simulation> sim = std::make_unique<Simulation>();
	return *sim;
}

using namespace frame_scenes;

// [SECTION] Timing

using particle_array_copy::BM_ParticleArrayCopy;
BENCHMARK(BM_ParticleArrayCopy)->Unit(benchmark::kMicrosecond);

template <void (*Build)(Simulation&)>
void BM_Frame(benchmark::State& state, bool paused)
{
	Simulation& sim = SharedSimulation();
	particle_array_copy::Seconds();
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
	particle_array_copy::SetRatio(state, perFrame);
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
