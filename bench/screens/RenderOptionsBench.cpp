// One frame of the render options screen over a full grid, as the main loop runs it while the
// screen is on top: the window manager's tick and draw, which clears the surface and draws
// the live simulation through the game's renderer, the bar's dividers and its checkboxes and
// preset buttons. The goal is the 60 FPS budget, 16.7 ms, with room to spare.
#include "screens/renderoptions/RenderController.h"
#include "screens/renderoptions/RenderView.h"

#include "graphics/Graphics.h"
#include "graphics/renderer/Renderer.h"
#include "interface/WindowManager.h"
#include "simulation/ElementNumbers.h"
#include "simulation/Simulation.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace
{

// Every pixel a particle, in vertical bands of a powder, a liquid, a hot metal and a gas.
std::unique_ptr<Simulation> FullGrid()
{
	auto sim = std::make_unique<Simulation>();
	const int bands[] = {PT_DUST, PT_WATR, PT_METL, PT_GAS};
	for (int y = 0; y < YRES; y++)
		for (int x = 0; x < XRES; x++)
		{
			int i = sim->CreateParticle(CREATE_ANYWHERE, x, y, bands[(x / 16) % 4]);
			if (i >= 0)
				sim->particles[i].temp = 300.0f + x * 1.5f;
		}
	return sim;
}

// The argument is the preset loaded through the screen's own digit keys.
void RenderOptionsFrame(benchmark::State& state)
{
	auto graphics = std::make_unique<Graphics>();
	auto sim = FullGrid();
	Renderer renderer(graphics.get(), sim.get());
	ui::WindowManager& manager = Singleton<ui::WindowManager>::Instance();
	manager.graphics = graphics.get();
	manager.Begin(Graphics::WIDTH, Graphics::HEIGHT);
	{
		RenderController controller(&renderer, nullptr);
		manager.ShowWindow(controller.GetView());
		int preset = static_cast<int>(state.range(0));
		manager.onKeyPress(preset == 10 ? '1' : '0' + preset, 0, preset == 10, false, false);
		state.SetLabel(renderer.presets[preset].name);
		for (auto _ : state)
		{
			manager.Tick();
			manager.Draw();
			benchmark::DoNotOptimize(graphics->pixels[200 * Graphics::WIDTH + 300]);
		}
	}
	manager.graphics = nullptr;
	manager.Exit();
}

BENCHMARK(RenderOptionsFrame)->Arg(0)->Arg(4)->Arg(6)->Arg(7)->Arg(8)->Unit(benchmark::kMillisecond);

} // namespace
