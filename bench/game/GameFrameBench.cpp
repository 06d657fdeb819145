// The whole frame of the interactive game screen on a full mixed grid, headless: the tick (the
// controller samples the cursor and steps the simulation) and the draw (the renderer, the brush
// cursor, the HUD, the buttons), and each part on its own. The copy to the window is measured
// by blit_bench. The goal is the 60 FPS budget: 16.7 ms for the whole frame with the blit.

#include "../simulation/FrameScenes.h"

#include "client/online/Client.h"
#include "common/Singleton.h"
#include "game/GameController.h"
#include "game/GameModel.h"
#include "game/GameView.h"
#include "graphics/Graphics.h"
#include "graphics/renderer/Renderer.h"
#include "interface/WindowManager.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace
{

// The game screen over a surface of its own, shown on the window manager's stack, its
// introduction gone and the mouse over the middle of the grid.
class GameScreen
{
public:
	GameScreen()
	{
		Singleton<Client>::Instance().SetPref("InstallCheck", true);
		manager.graphics = &graphics;
		manager.Begin(Graphics::WIDTH, Graphics::HEIGHT);
		controller = std::make_unique<GameController>();
		manager.ShowWindow(controller->GetView());
		manager.onKeyPress('o', 'o', false, false, false);
		manager.onKeyRelease('o', 'o', false, false, false);
		manager.onMouseMove(300, 200);
	}

	// A fresh mixed grid, settled for a few frames.
	void Fill()
	{
		frame_scenes::Reset(Sim());
		frame_scenes::SceneMixed(Sim());
		for (int frame = 0; frame < 60; ++frame)
		{
			manager.Tick();
			manager.Draw();
		}
	}

	Simulation& Sim() { return *controller->GetModel()->GetSimulation(); }
	Renderer& Ren() { return *controller->GetModel()->GetRenderer(); }

	Graphics graphics;
	ui::WindowManager& manager = Singleton<ui::WindowManager>::Instance();
	std::unique_ptr<GameController> controller;
};

GameScreen& Screen()
{
	static GameScreen screen;
	return screen;
}

void Finish(benchmark::State& state, GameScreen& screen)
{
	state.counters["particles"] = screen.Sim().particleCount;
	frame_scenes::Reset(screen.Sim());
}

void BM_GameFrameWhole(benchmark::State& state)
{
	GameScreen& screen = Screen();
	screen.Fill();
	for (auto _ : state)
	{
		screen.manager.Tick();
		screen.manager.Draw();
	}
	Finish(state, screen);
}

void BM_GameFrameSimulation(benchmark::State& state)
{
	GameScreen& screen = Screen();
	screen.Fill();
	for (auto _ : state)
		screen.Sim().StepFrame();
	Finish(state, screen);
}

void BM_GameFrameRenderer(benchmark::State& state)
{
	GameScreen& screen = Screen();
	screen.Fill();
	for (auto _ : state)
	{
		screen.Ren().ClearFrame();
		screen.Ren().Render();
	}
	Finish(state, screen);
}

// The view's whole draw: the renderer plus the cursor, the HUD, the tips and the buttons.
void BM_GameFrameViewDraw(benchmark::State& state)
{
	GameScreen& screen = Screen();
	screen.Fill();
	for (auto _ : state)
		screen.manager.Draw();
	Finish(state, screen);
}

BENCHMARK(BM_GameFrameWhole)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameFrameSimulation)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameFrameRenderer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameFrameViewDraw)->Unit(benchmark::kMillisecond);

} // namespace
