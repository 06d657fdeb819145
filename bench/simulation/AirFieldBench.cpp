// One frame's air steps over the whole grid: the pressure and velocity step alone, and with the
// ambient-heat step after it, as the frame runs them with ambient heat on; among walls and
// fans, and in open air as over a grid full of particles.
#include "simulation/AirField.h"
#include "simulation/Walls.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>

namespace
{

struct CellMaps
{
	unsigned char walls[YCELLS][XCELLS] = {};
	unsigned char electricity[YCELLS][XCELLS] = {};
	float fanX[YCELLS][XCELLS] = {};
	float fanY[YCELLS][XCELLS] = {};
};

// Moving air, with a few walls and fans so that every branch of the steps is taken, or open.
std::unique_ptr<AirField> BusyAir(CellMaps& cells, bool walls = true)
{
	auto air = std::make_unique<AirField>(nullptr, cells.walls, cells.electricity, cells.fanX, cells.fanY);
	for (int y = 0; y < YCELLS; ++y)
		for (int x = 0; x < XCELLS; ++x)
		{
			if (walls && (x * 7 + y * 13) % 29 == 0)
				cells.walls[y][x] = WL_WALL;
			else if (walls && (x * 5 + y * 3) % 41 == 0)
			{
				cells.walls[y][x] = WL_FAN;
				cells.fanX[y][x] = 2.0f;
			}
			air->pressure[y][x] = std::sin(x * 0.37f + y * 0.11f) * 40.0f;
			air->velocityX[y][x] = std::cos(x * 0.21f - y * 0.3f) * 3.0f;
			air->velocityY[y][x] = std::sin(x * 0.05f + y * 0.41f) * 3.0f;
			air->heat[y][x] = 280.0f + (x * 7 + y * 3) % 50;
		}
	air->UpdateBlockMaps();
	return air;
}

void BM_AirUpdate(benchmark::State& state)
{
	auto cells = std::make_unique<CellMaps>();
	auto air = BusyAir(*cells);
	for (auto _ : state)
	{
		air->Update();
		benchmark::DoNotOptimize(air->pressure[48][76]);
	}
	state.SetItemsProcessed(state.iterations() * XCELLS * YCELLS);
}
BENCHMARK(BM_AirUpdate);

void BM_AirUpdateWithHeat(benchmark::State& state)
{
	auto cells = std::make_unique<CellMaps>();
	auto air = BusyAir(*cells, state.range(0) != 0);
	for (auto _ : state)
	{
		air->Update();
		air->UpdateHeat(0);
		benchmark::DoNotOptimize(air->heat[48][76]);
	}
	state.SetItemsProcessed(state.iterations() * XCELLS * YCELLS);
}
BENCHMARK(BM_AirUpdateWithHeat)->ArgName("walls")->Arg(1)->Arg(0);

void BM_AirBlockMaps(benchmark::State& state)
{
	auto cells = std::make_unique<CellMaps>();
	auto air = BusyAir(*cells);
	for (auto _ : state)
	{
		air->UpdateBlockMaps();
		benchmark::DoNotOptimize(air->blockAir[48][76]);
	}
}
BENCHMARK(BM_AirBlockMaps);

} // namespace
