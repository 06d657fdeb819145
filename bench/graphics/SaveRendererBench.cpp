// The picture of a stamp or local save as the thumbnail worker makes it: a full-world save
// loaded and drawn with its fifteen frames of fire.
#include "client/GameSave.h"
#include "graphics/Thumbnail.h"
#include "graphics/renderer/SaveRenderer.h"
#include "simulation/ElementNumbers.h"

#include <benchmark/benchmark.h>
#include <memory>

static void BM_RenderFullSaveToThumbnail(benchmark::State& state)
{
	GameSave save(153, 96);
	const int types[] = {PT_DUST, PT_WATR, PT_FIRE, PT_METL, PT_PLSM};
	for (int y = 100; y < 384; y += 2)
		for (int x = 0; x < 612; x += 2)
		{
			Particle part{};
			part.type = types[(x / 2 + y / 2) % 5];
			part.x = float(x);
			part.y = float(y);
			part.temp = 400.0f;
			part.life = 50;
			save << part;
		}
	const bool fire = state.range(0) != 0;
	for (auto _ : state)
	{
		std::unique_ptr<Thumbnail> thumbnail = SaveRenderer::Instance().Render(&save, true, fire);
		benchmark::DoNotOptimize(thumbnail.get());
	}
}
BENCHMARK(BM_RenderFullSaveToThumbnail)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
