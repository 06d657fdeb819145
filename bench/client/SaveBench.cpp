// Writing and reading full saves of the current format: a grid of room-temperature DUST (the
// common case: short records that compress well) and a grid of random field values (long
// records that barely compress), one particle on every pixel of the world; and the round trip
// of the DUST grid, whose goal is at most 150 ms. Each time is also given as a ratio to one
// copy of the particle array ("vs_copy"), measured in the same run.

#include "ParticleArrayCopy.h"

#include "client/GameSave.h"

#include "common/Random.h"
#include "simulation/ElementNumbers.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <vector>

namespace
{

using particle_array_copy::BM_ParticleArrayCopy;
BENCHMARK(BM_ParticleArrayCopy)->Unit(benchmark::kMicrosecond);

// Times the body once per iteration and sets the ratio to the copy.
template <typename Body>
void TimedLoop(benchmark::State& state, Body&& body)
{
	particle_array_copy::Seconds();
	double seconds = 0;
	for (auto _ : state)
	{
		auto start = std::chrono::steady_clock::now();
		body();
		seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
	}
	particle_array_copy::SetRatio(state, seconds / double(state.iterations()));
}

std::unique_ptr<GameSave> RoomTemperatureDust()
{
	auto save = std::make_unique<GameSave>(XCELLS, YCELLS);
	for (int y = 0; y < YRES; y++)
		for (int x = 0; x < XRES; x++)
		{
			Particle part{};
			part.type = PT_DUST;
			part.x = float(x);
			part.y = float(y);
			part.temp = 295.15f;
			*save << part;
		}
	return save;
}

std::unique_ptr<GameSave> RandomFields()
{
	RandomGenerator rng;
	rng.Seed(86);
	auto big = [&] { return int(rng() | rng() << 15); };
	auto save = std::make_unique<GameSave>(XCELLS, YCELLS);
	for (int y = 0; y < YRES; y++)
		for (int x = 0; x < XRES; x++)
		{
			Particle part{};
			part.type = 1 + rng() % (BUILTIN_ELEMENT_COUNT - 1);
			part.x = float(x);
			part.y = float(y);
			part.temp = float(rng() % 10000);
			part.life = big();
			part.ctype = big();
			part.tmp = big();
			part.tmp2 = big();
			part.dcolour = unsigned(big()) | 0x1000000u;
			part.vx = float(rng() % 4000) / 100.0f - 20.0f;
			part.vy = float(rng() % 4000) / 100.0f - 20.0f;
			*save << part;
		}
	return save;
}

void Serialise(benchmark::State& state, std::unique_ptr<GameSave> (*make)())
{
	std::unique_ptr<GameSave> save = make();
	std::size_t length = 0;
	TimedLoop(state, [&] {
		std::vector<unsigned char> file = save->Serialise();
		length = file.size();
		benchmark::DoNotOptimize(file.data());
	});
	state.counters["file_bytes"] = double(length);
	state.SetItemsProcessed(state.iterations() * save->particlesCount);
}

void Read(benchmark::State& state, std::unique_ptr<GameSave> (*make)())
{
	std::vector<unsigned char> file = make()->Serialise();
	int count = 0;
	TimedLoop(state, [&] {
		GameSave save(file.data(), file.size());
		count = save.particlesCount;
		benchmark::DoNotOptimize(save.particles.get());
	});
	state.SetItemsProcessed(state.iterations() * count);
}

// A save written and read back, as saving a stamp and placing it does.
void SerialiseAndRead(benchmark::State& state, std::unique_ptr<GameSave> (*make)())
{
	std::unique_ptr<GameSave> save = make();
	int count = 0;
	TimedLoop(state, [&] {
		std::vector<unsigned char> file = save->Serialise();
		GameSave read(file.data(), file.size());
		count = read.particlesCount;
		benchmark::DoNotOptimize(read.particles.get());
	});
	state.SetItemsProcessed(state.iterations() * count);
}

// The writer codes a save's blocks on threads of its own, which the main thread's CPU time
// leaves out: the iteration counts and times of the writing benchmarks follow the wall clock.
BENCHMARK_CAPTURE(Serialise, RoomTemperatureDust, RoomTemperatureDust)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Read, RoomTemperatureDust, RoomTemperatureDust)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SerialiseAndRead, RoomTemperatureDust, RoomTemperatureDust)
	->Unit(benchmark::kMillisecond)
	->UseRealTime();
BENCHMARK_CAPTURE(Serialise, RandomFields, RandomFields)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Read, RandomFields, RandomFields)->Unit(benchmark::kMillisecond);

} // namespace
