// What a compiled particle program costs as an element's update: a full grid of METL (no update
// of its own) stepped unscripted and with a program installed through the elements table; the
// difference of the two ns/particle figures is the program's cost per particle. The grid has a
// Lua host of its own, so it lives in a program of its own (there is one host per process).

#include "client/online/Client.h"
#include "common/Singleton.h"
#include "game/GameModel.h"
#include "graphics/Graphics.h"
#include "interface/WindowManager.h"
#include "scripting/LuaScriptInterface.h"
#include "simulation/ElementNumbers.h"
#include "simulation/Simulation.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{

class ProgramGrid
{
public:
	ProgramGrid()
	{
		Singleton<Client>::Instance().SetPref("InstallCheck", true);
		manager.graphics = &graphics;
		model = std::make_unique<GameModel>(&graphics);
		host = std::make_unique<LuaScriptInterface>(nullptr, model.get());
		Simulation& sim = Sim();
		sim.Clear();
		for (int y = 0; y < YRES; ++y)
			for (int x = 0; x < XRES; ++x)
				sim.CreateParticle(CREATE_ANYWHERE, x, y, PT_METL);
		sim.paused = 0;
		loaded = host->Command("program = vm.loadProgram([[function update(particle i, integer x, integer y) "
		                       "i.tmp = x i.tmp2 = y end]])") == 0;
	}

	Simulation& Sim() { return *model->GetSimulation(); }
	bool Script(const char* code) { return host->Command(code) == 0; }

	Graphics graphics;
	ui::WindowManager& manager = Singleton<ui::WindowManager>::Instance();
	std::unique_ptr<GameModel> model;
	std::unique_ptr<LuaScriptInterface> host;
	bool loaded = false;
};

ProgramGrid& Grid()
{
	static ProgramGrid grid;
	return grid;
}

void SetCounters(benchmark::State& state)
{
	state.counters["ns/particle"] = benchmark::Counter(double(state.iterations()) * PARTICLE_CAPACITY,
	                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_MetalFrameUnscripted(benchmark::State& state)
{
	ProgramGrid& grid = Grid();
	grid.Sim().elements[PT_METL].Update = nullptr;
	for (auto _ : state)
		grid.Sim().StepFrame();
	SetCounters(state);
}
BENCHMARK(BM_MetalFrameUnscripted)->Unit(benchmark::kMillisecond);

void BM_MetalFrameWithProgram(benchmark::State& state)
{
	ProgramGrid& grid = Grid();
	if (!grid.loaded || !grid.Script("elem.property(elem.DEFAULT_PT_METL, 'Update', program)"))
	{
		state.SkipWithError("the program did not load");
		return;
	}
	// A particle well inside the grid, where nothing removes it.
	Particle& probe = grid.Sim().particles[grid.Sim().particleMap[YRES / 2][XRES / 2] >> 8];
	probe.tmp = probe.tmp2 = -1;
	for (auto _ : state)
		grid.Sim().StepFrame();
	if (probe.tmp != XRES / 2 || probe.tmp2 != YRES / 2)
		state.SkipWithError("the program did not run");
	grid.Sim().elements[PT_METL].Update = nullptr;
	SetCounters(state);
}
BENCHMARK(BM_MetalFrameWithProgram)->Unit(benchmark::kMillisecond);

} // namespace
