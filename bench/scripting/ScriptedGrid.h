#pragma once
// A game model with its Lua host over a full grid of BRCK (no update of its own, a graphics
// callback, so that a Lua appearance replaces it), shared by the scripting benchmarks: one
// model and one host for the whole run, as in the program. The counter ns/particle divides a
// frame's time by the 235,008 particles.

#include "client/online/Client.h"
#include "common/Singleton.h"
#include "game/GameModel.h"
#include "graphics/Graphics.h"
#include "interface/Platform.h"
#include "interface/WindowManager.h"
#include "scripting/LuaScriptInterface.h"
#include "simulation/ElementNumbers.h"
#include "simulation/Simulation.h"

#include <benchmark/benchmark.h>

#include <memory>

class ScriptedGrid
{
public:
	ScriptedGrid()
	{
		Singleton<Client>::Instance().SetPref("InstallCheck", true);
		manager.graphics = &graphics;
		model = std::make_unique<GameModel>(&graphics);
		host = std::make_unique<LuaScriptInterface>(nullptr, model.get());
		Simulation& sim = *model->GetSimulation();
		sim.Clear();
		for (int y = 0; y < YRES; ++y)
			for (int x = 0; x < XRES; ++x)
				sim.CreateParticle(CREATE_ANYWHERE, x, y, PT_BRCK);
		sim.paused = 0;
		host->Command("elem_brck = qzl.element('brck')");
	}

	void Script(const char* code) { host->Command(code); }
	// What the window manager does after every tick: the watchdog measures from here.
	void Tick() { manager.LuaHookStartClock = ui::CurrentPlatform().ElapsedMilliseconds(); }

	Graphics graphics;
	ui::WindowManager& manager = Singleton<ui::WindowManager>::Instance();
	std::unique_ptr<GameModel> model;
	std::unique_ptr<LuaScriptInterface> host;
};

// The grid, with its host made the current one again: a benchmark that builds a host of its
// own leaves none current when it lets that host go.
inline ScriptedGrid& Grid()
{
	static ScriptedGrid grid;
	SetCurrentHost(&grid.host->State());
	return grid;
}

inline void SetCounters(benchmark::State& state)
{
	state.counters["ns/particle"] = benchmark::Counter(double(state.iterations()) * PARTICLE_CAPACITY,
		benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
