// Whole frames of the renderer: a grid full of particles in every preset (0 alternative
// velocity to 10 life gradient), once as a mix of materials and once as powder alone, and the
// fire pass with every cell burning. The goal is under 4 ms a frame on one core in every
// preset; each frame time is also given as a ratio to one copy of the particle array
// ("vs_copy"), measured in the same run.
#include "ParticleArrayCopy.h"

#include "graphics/Graphics.h"
#include "graphics/renderer/Renderer.h"
#include "simulation/AirField.h"
#include "simulation/ElementNumbers.h"
#include "simulation/GravityField.h"
#include "simulation/Simulation.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>

namespace
{

using particle_array_copy::BM_ParticleArrayCopy;
BENCHMARK(BM_ParticleArrayCopy)->Unit(benchmark::kMicrosecond);

// A full grid in vertical bands of a powder, a liquid, a hot-glowing metal and a gas, so the
// flat, blurred, glowing and fire-layer paths all run; the air and gravity fields carry a
// pattern so the air display and the lensing have work to do.
Simulation& FullGrid()
{
	static std::unique_ptr<Simulation> sim = [] {
		auto made = std::make_unique<Simulation>();
		const int bands[] = {PT_DUST, PT_WATR, PT_METL, PT_GAS};
		for (int y = 0; y < YRES; y++)
			for (int x = 0; x < XRES; x++)
			{
				int i = made->CreateParticle(CREATE_ANYWHERE, x, y, bands[(x / 16) % 4]);
				if (i >= 0)
					made->particles[i].temp = 300.0f + x * 1.5f;
			}
		made->ambientHeat = 1;
		for (int y = 0; y < YCELLS; y++)
			for (int x = 0; x < XCELLS; x++)
			{
				made->air->pressure[y][x] = 6.0f * std::sin(x * 0.1f) * std::cos(y * 0.13f);
				made->air->velocityX[y][x] = 3.0f * std::cos(y * 0.2f);
				made->air->velocityY[y][x] = 2.0f * std::sin(x * 0.17f);
				made->air->heat[y][x] = 300.0f + 20.0f * x;
				made->gravity->fieldX[y][x] = 2.0f * std::sin(y * 0.3f);
				made->gravity->fieldY[y][x] = 2.0f * std::cos(x * 0.3f);
			}
		return made;
	}();
	return *sim;
}

// The same grid of powder alone: every particle is one flat pixel in most presets, so this
// is the cost of the particle walk itself.
Simulation& PowderGrid()
{
	static std::unique_ptr<Simulation> sim = [] {
		auto made = std::make_unique<Simulation>();
		for (int y = 0; y < YRES; y++)
			for (int x = 0; x < XRES; x++)
				made->CreateParticle(CREATE_ANYWHERE, x, y, PT_DUST);
		made->ambientHeat = 1;
		return made;
	}();
	return *sim;
}

void UsePreset(Renderer& renderer, int preset)
{
	renderer.SetRenderModes(renderer.presets[preset].renderModes);
	renderer.SetDisplayModes(renderer.presets[preset].displayModes);
	renderer.SetColourMode(renderer.presets[preset].colourMode);
}

// Frames of one grid in the preset the benchmark's argument names.
void RenderFrames(benchmark::State& state, Simulation& sim)
{
	Graphics graphics;
	Renderer renderer(&graphics, &sim);
	UsePreset(renderer, static_cast<int>(state.range(0)));
	state.SetLabel(renderer.presets[state.range(0)].name);
	particle_array_copy::Seconds();
	double seconds = 0;
	for (auto _ : state)
	{
		auto start = std::chrono::steady_clock::now();
		renderer.ClearFrame();
		renderer.Render();
		benchmark::ClobberMemory();
		seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
	}
	particle_array_copy::SetRatio(state, seconds / double(state.iterations()));
}

void BM_RenderFullGrid(benchmark::State& state)
{
	RenderFrames(state, FullGrid());
}
BENCHMARK(BM_RenderFullGrid)->DenseRange(0, Renderer::PRESET_COUNT - 1)->Unit(benchmark::kMillisecond);

void BM_RenderPowderGrid(benchmark::State& state)
{
	RenderFrames(state, PowderGrid());
}
BENCHMARK(BM_RenderPowderGrid)->DenseRange(0, Renderer::PRESET_COUNT - 1)->Unit(benchmark::kMillisecond);

// The fire pass alone with every cell at full fire: 14,688 kernel spots and the decay.
void BM_RenderEveryCellOnFire(benchmark::State& state)
{
	Simulation& sim = FullGrid();
	Graphics graphics;
	Renderer renderer(&graphics, &sim);
	renderer.SetRenderModes({RENDER_FIRE});
	// No particles: only the fire layers draw.
	int last = sim.lastActiveParticle;
	sim.lastActiveParticle = -1;
	for (auto _ : state)
	{
		state.PauseTiming();
		std::memset(renderer.fireR, 200, sizeof renderer.fireR);
		std::memset(renderer.fireG, 120, sizeof renderer.fireG);
		std::memset(renderer.fireB, 40, sizeof renderer.fireB);
		renderer.ClearFrame();
		state.ResumeTiming();
		renderer.Render();
		benchmark::ClobberMemory();
	}
	sim.lastActiveParticle = last;
}
BENCHMARK(BM_RenderEveryCellOnFire)->Unit(benchmark::kMillisecond);

} // namespace
