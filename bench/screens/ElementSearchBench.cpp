// The element search's work for one key: the query box's change rebuilds every result button,
// each with its tool's texture, as the typing does. The goal is one frame, 16.7 ms, per key.
// The empty query (every tool matches, the frame fills with 84 buttons) is the most work; a
// letter finds fewer tools but reads every name.
#include "screens/elementsearch/ElementSearchActivity.h"

#include "game/GameModel.h"
#include "game/Menu.h"
#include "graphics/Graphics.h"
#include "interface/WindowManager.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>

namespace
{

void ElementSearchRebuild(benchmark::State& state, const std::string& query)
{
	auto graphics = std::make_unique<Graphics>();
	ui::WindowManager& manager = Singleton<ui::WindowManager>::Instance();
	manager.graphics = graphics.get();
	manager.Begin(Graphics::WIDTH, Graphics::HEIGHT);
	{
		GameModel model(graphics.get());
		std::vector<Tool*> tools;
		for (Menu* menu : model.GetMenuList())
			for (Tool* tool : menu->GetToolList())
				tools.push_back(tool);
		for (Tool* tool : model.GetUnlistedTools())
			tools.push_back(tool);
		auto* search = new ElementSearchActivity(&model, tools);
		for (auto _ : state)
		{
			search->SearchTools(query);
			benchmark::DoNotOptimize(search->FirstResult());
		}
		state.counters["buttons"] = static_cast<double>(search->ResultButtons().size());
		search->Hide();
		delete search;
	}
	manager.graphics = nullptr;
	manager.Exit();
}

BENCHMARK_CAPTURE(ElementSearchRebuild, every_tool, std::string())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ElementSearchRebuild, letter_e, std::string("e"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ElementSearchRebuild, dust, std::string("dust"))->Unit(benchmark::kMillisecond);

} // namespace
