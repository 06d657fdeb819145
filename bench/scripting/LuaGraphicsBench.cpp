// What a script's drawing costs: one tick whose step function makes 10,000 calls of
// gfx.fillRect, of gfx.drawText, or 5,000 of each; ns/call is the tick's time divided by the
// calls. gfx.textSize, which draws nothing, shows what the call itself costs. Each benchmark builds its own host and lets it go, so that the other benchmarks of
// this program that keep a host of theirs find theirs the current one.

#include "client/online/Client.h"
#include "common/Singleton.h"
#include "game/GameModel.h"
#include "graphics/Graphics.h"
#include "interface/WindowManager.h"
#include "scripting/LuaScriptInterface.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace
{

constexpr int CALLS_PER_TICK = 10000;

void RunDrawingTicks(benchmark::State& state, const std::string& loopBody)
{
	Singleton<Client>::Instance().SetPref("InstallCheck", true);
	ui::WindowManager& manager = Singleton<ui::WindowManager>::Instance();
	Graphics graphics;
	Graphics* previous = manager.graphics;
	manager.graphics = &graphics;
	{
		GameModel model(&graphics);
		LuaScriptInterface host(nullptr, &model);
		std::string step = "qzl.register_step(function() for i = 1, " + std::to_string(CALLS_PER_TICK) + " do " +
		                   loopBody + " end end)";
		if (host.Command(step) != 0)
			state.SkipWithError(host.GetLastError().c_str());
		for (auto _ : state)
			host.OnTick();
	}
	manager.graphics = previous;
	state.counters["ns/call"] = benchmark::Counter(double(state.iterations()) * CALLS_PER_TICK,
	                                               benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_StepFillRect(benchmark::State& state)
{
	RunDrawingTicks(state, "gfx.fillRect(i % 600, i % 400, 20, 10, 255, 0, 0, 128)");
}
BENCHMARK(BM_StepFillRect)->Unit(benchmark::kMillisecond);

void BM_StepDrawText(benchmark::State& state)
{
	RunDrawingTicks(state, "gfx.drawText(i % 600, i % 400, 'Score', 255, 255, 0)");
}
BENCHMARK(BM_StepDrawText)->Unit(benchmark::kMillisecond);

void BM_StepTextSize(benchmark::State& state)
{
	RunDrawingTicks(state, "local w, h = gfx.textSize('Score')");
}
BENCHMARK(BM_StepTextSize)->Unit(benchmark::kMillisecond);

void BM_StepFillRectAndDrawText(benchmark::State& state)
{
	RunDrawingTicks(state, "if i % 2 == 0 then gfx.fillRect(i % 600, i % 400, 20, 10, 255, 0, 0, 128) "
	                       "else gfx.drawText(i % 600, i % 400, 'Score', 255, 255, 0) end");
}
BENCHMARK(BM_StepFillRectAndDrawText)->Unit(benchmark::kMillisecond);

} // namespace
