// What scripts cost: a full grid of BRCK (no update of its own, a graphics callback, so that a
// Lua appearance replaces it) stepped and drawn plain, with a trivial Lua update
// function and with a Lua graphics function (the difference divided by the 235,008 particles
// is the cost per particle), and a Lua loop with and without the watchdog's count hook.

#include "ScriptedGrid.h"

#include "graphics/renderer/Renderer.h"

#include <benchmark/benchmark.h>

namespace
{

void BM_FrameUnscripted(benchmark::State& state)
{
	ScriptedGrid& grid = Grid();
	grid.Script("qzl.element_func(nil, elem_brck)");
	for (auto _ : state)
	{
		grid.Tick();
		grid.model->GetSimulation()->StepFrame();
	}
	SetCounters(state);
}
BENCHMARK(BM_FrameUnscripted)->Unit(benchmark::kMillisecond);

void BM_FrameWithLuaUpdate(benchmark::State& state)
{
	ScriptedGrid& grid = Grid();
	grid.Script("qzl.element_func(function(i, x, y) return false end, elem_brck)");
	for (auto _ : state)
	{
		grid.Tick();
		grid.model->GetSimulation()->StepFrame();
	}
	grid.Script("qzl.element_func(nil, elem_brck)");
	SetCounters(state);
}
BENCHMARK(BM_FrameWithLuaUpdate)->Unit(benchmark::kMillisecond);

void BM_DrawUnscripted(benchmark::State& state)
{
	ScriptedGrid& grid = Grid();
	grid.Script("qzl.graphics_func(nil, elem_brck)");
	Renderer& renderer = *grid.model->GetRenderer();
	for (auto _ : state)
	{
		grid.Tick();
		renderer.ClearFrame();
		renderer.Render();
	}
	SetCounters(state);
}
BENCHMARK(BM_DrawUnscripted)->Unit(benchmark::kMillisecond);

void BM_DrawWithLuaGraphics(benchmark::State& state)
{
	ScriptedGrid& grid = Grid();
	grid.Script("qzl.graphics_func(function(i, r, g, b) return 0, nil, 255, r, g, b end, elem_brck)");
	Renderer& renderer = *grid.model->GetRenderer();
	for (auto _ : state)
	{
		grid.Tick();
		renderer.ClearFrame();
		renderer.Render();
	}
	grid.Script("qzl.graphics_func(nil, elem_brck)");
	SetCounters(state);
}
BENCHMARK(BM_DrawWithLuaGraphics)->Unit(benchmark::kMillisecond);

// A million iterations of an empty loop, with the count hook (state.range(0) = 1) or without.
void BM_LuaLoop(benchmark::State& state)
{
	ScriptedGrid& grid = Grid();
	lua_State* L = grid.host->GetLuaState();
	if (!state.range(0))
		lua_sethook(L, nullptr, 0, 0);
	for (auto _ : state)
		grid.Script("local n = 0 for i = 1, 1000000 do n = n + i end");
	lua_sethook(L, LuaNotRespondingHook, LUA_MASKCOUNT, 200);
}
BENCHMARK(BM_LuaLoop)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
