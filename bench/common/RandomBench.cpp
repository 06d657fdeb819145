// The simulation draws several random numbers per particle per frame.
#include "common/Random.h"

#include <benchmark/benchmark.h>

static void BM_RandomDraw(benchmark::State& state)
{
	RandomGenerator random(1);
	int sum = 0;
	for (auto _ : state)
	{
		for (int i = 0; i < 1024; ++i)
			sum += random() % 100;
		benchmark::DoNotOptimize(sum);
	}
	state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_RandomDraw);
