// One pass of the gravity worker with a changed mass map: the forward transform, the two
// spectrum products and the two inverse transforms. The transforms are planned once, outside
// the timing, as the worker does on its first pass.
#include "simulation/GravityField.h"
#include "simulation/Walls.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace
{

struct WallMap
{
	unsigned char cells[YCELLS][XCELLS] = {};
};

void BM_GravityPass(benchmark::State& state)
{
	auto walls = std::make_unique<WallMap>();
	auto gravity = std::make_unique<GravityField>(walls->cells);
	gravity->SetupFft();
	for (int y = 20; y < 80; y += 3)
		for (int x = 20; x < 130; x += 5)
			gravity->workerMass[y][x] = 1.0f;
	float extra = 0.0f;
	for (auto _ : state)
	{
		gravity->workerMass[40][50] = (extra += 1.0f); // a new mass map every pass
		benchmark::DoNotOptimize(gravity->WorkerPass());
		benchmark::DoNotOptimize(gravity->workerX[48][76]);
	}
}
BENCHMARK(BM_GravityPass);

// The main thread's share of every frame while gravity is on, with no hand-over.
void BM_GravityExchange(benchmark::State& state)
{
	auto walls = std::make_unique<WallMap>();
	auto gravity = std::make_unique<GravityField>(walls->cells);
	gravity->Clear();
	gravity->enabled = true; // no worker: the exchange only masks and clears
	for (auto _ : state)
	{
		gravity->Exchange();
		benchmark::DoNotOptimize(gravity->fieldX[48][76]);
	}
	gravity->enabled = false;
}
BENCHMARK(BM_GravityExchange);

// Rebuilding the shield mask after a GRAVITY WALL edit, on a grid full of walled pockets.
void BM_GravityUpdateMask(benchmark::State& state)
{
	auto walls = std::make_unique<WallMap>();
	for (int y = 0; y < YCELLS; ++y)
		for (int x = 0; x < XCELLS; ++x)
			if (x % 10 == 0 || y % 10 == 0)
				walls->cells[y][x] = WL_GRAV;
	auto gravity = std::make_unique<GravityField>(walls->cells);
	for (auto _ : state)
	{
		gravity->UpdateMask();
		benchmark::DoNotOptimize(gravity->mask[48][76]);
	}
}
BENCHMARK(BM_GravityUpdateMask);

} // namespace
