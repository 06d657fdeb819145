// What the console language costs: colouring a 1,000-word line (it runs on every key typed)
// and one `set temp all 500` over a full grid of BRCK.

#include "game/GameModel.h"
#include "graphics/Graphics.h"
#include "scripting/QZLScriptInterface.h"
#include "simulation/ElementNumbers.h"
#include "simulation/Simulation.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace
{

struct ConsoleOverModel
{
	ConsoleOverModel() : model(std::make_unique<GameModel>(&graphics)), console(nullptr, model.get()) {}
	Graphics graphics;
	std::unique_ptr<GameModel> model;
	QZLScriptInterface console;
};

void FormatThousandWords(benchmark::State& state)
{
	ConsoleOverModel setup;
	std::string line;
	const char* words[] = {"create", "dust", "100,100", "12", "set", "temp", "all", "500"};
	for (int i = 0; i < 1000; ++i)
		line += std::string(i ? " " : "") + words[i % 8];
	for (auto _ : state)
		benchmark::DoNotOptimize(setup.console.FormatCommand(line));
}
BENCHMARK(FormatThousandWords)->Unit(benchmark::kMicrosecond);

void SetTemperatureOverFullGrid(benchmark::State& state)
{
	ConsoleOverModel setup;
	Simulation& sim = *setup.model->GetSimulation();
	sim.Clear();
	for (int y = 0; y < YRES; ++y)
		for (int x = 0; x < XRES; ++x)
			sim.CreateParticle(CREATE_ANYWHERE, x, y, PT_BRCK);
	for (auto _ : state)
	{
		setup.console.Command("set temp all 500");
		benchmark::DoNotOptimize(setup.console.GetLastError());
	}
}
BENCHMARK(SetTemperatureOverFullGrid)->Unit(benchmark::kMillisecond);

} // namespace
