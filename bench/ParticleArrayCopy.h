#pragma once
// The yardstick of the whole-grid benchmarks: one copy of the whole particle array (about what
// a pass over the array costs at the least). Every program that times a full grid measures it
// in the same run, so that a figure can be read as a ratio ("vs_copy") on a busy machine.

#include "simulation/Particle.h"
#include "simulation/SimulationConstants.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

namespace particle_array_copy
{

// Two whole arrays, filled, so that the copy touches every page.
inline std::vector<Particle>& Source()
{
	static std::vector<Particle> source = [] {
		Particle part{};
		part.type = 1;
		part.temp = 295.15f;
		return std::vector<Particle>(PARTICLE_CAPACITY, part);
	}();
	return source;
}
inline std::vector<Particle>& Target()
{
	static std::vector<Particle> target(PARTICLE_CAPACITY);
	return target;
}

inline void CopyOnce()
{
	std::memcpy(Target().data(), Source().data(), sizeof(Particle) * PARTICLE_CAPACITY);
	benchmark::ClobberMemory();
}

// The best of 30 copies, in seconds, measured once per run.
inline double Seconds()
{
	static double seconds = [] {
		double best = 1e9;
		for (int k = 0; k < 30; ++k)
		{
			auto start = std::chrono::steady_clock::now();
			CopyOnce();
			best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
		}
		return best;
	}();
	return seconds;
}

// The copy as a benchmark of its own, beside the others in the listing.
inline void BM_ParticleArrayCopy(benchmark::State& state)
{
	for (auto _ : state)
		CopyOnce();
	state.SetBytesProcessed(state.iterations() * int64_t(sizeof(Particle) * PARTICLE_CAPACITY));
}

// Sets the ratio counter from the time per iteration the loop measured.
inline void SetRatio(benchmark::State& state, double secondsPerIteration)
{
	state.counters["vs_copy"] = secondsPerIteration / Seconds();
}

} // namespace particle_array_copy
