// quarzel_render_scene SCENE PRESET OUT.png [FRAMES]: builds one of a few fixed scenes in a
// headless Simulation and renders FRAMES frames (default 1), stepping the simulation before
// each but the first, with render preset PRESET (0..10, or -1 to keep the renderer's start-up
// modes); then writes the 612 x 384 simulation area as a PNG, to judge the renderer by eye and
// to let the tests run every layer end to end.
//
// Scenes: fire, gas, walls, air, heat, effects, signs, gravity.

#include "common/ImageEncoding.h"
#include "graphics/Graphics.h"
#include "graphics/PixelBuffer.h"
#include "graphics/renderer/Renderer.h"
#include "simulation/AirField.h"
#include "simulation/ElementNumbers.h"
#include "simulation/GravityField.h"
#include "simulation/Simulation.h"
#include "simulation/Walls.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

namespace
{

// Both corners are included: 0, 0, 611, 3 covers 612 columns and four rows.
void Fill(Simulation& sim, int type, int x0, int y0, int x1, int y1)
{
	for (int y = y0; y <= y1; y++)
		for (int x = x0; x <= x1; x++)
			sim.CreateParticle(CREATE_ANYWHERE, x, y, type);
}

// Takes wall cells, not pixels, again with both corners included, and writes the map directly, row
// index first.
void WallBox(Simulation& sim, int wall, int cx0, int cy0, int cx1, int cy1)
{
	for (int cy = cy0; cy <= cy1; cy++)
		for (int cx = cx0; cx <= cx1; cx++)
			sim.wallMap[cy][cx] = static_cast<unsigned char>(wall);
}

// Fills the fresh simulation for the named scene. An unknown name returns false with nothing
// changed, and main then stops before rendering.
bool BuildScene(const std::string& scene, Simulation& sim)
{
	if (scene == "fire")
	{
		Fill(sim, PT_WOOD, 150, 300, 460, 340);
		Fill(sim, PT_FIRE, 200, 250, 420, 299);
		Fill(sim, PT_PLSM, 60, 100, 120, 160);
		Fill(sim, PT_LAVA, 480, 200, 560, 260);
		return true;
	}
	if (scene == "gas")
	{
		for (int y = 80; y < 300; y++)
			for (int x = 100; x < 500; x++)
			{
				// Offsets scaled by the half axes, so the test below keeps what lies inside an
				// ellipse 400 wide and 220 high around (300, 190).
				float dx = (x - 300) / 200.0f, dy = (y - 190) / 110.0f;
				// One pixel in three is filled, along diagonals, since 7 and 13 both leave 1 when
				// divided by 3. The type changes every 50 columns: x 100 to 149 gives PT_NBLE, 150
				// to 199 gives PT_GAS.
				if (dx * dx + dy * dy < 1 && (x * 7 + y * 13) % 3 == 0)
					sim.CreateParticle(CREATE_ANYWHERE, x, y, (x / 50) % 2 ? PT_GAS : PT_NBLE);
			}
		return true;
	}
	if (scene == "walls")
	{
		// One block of each wall type, two rows of eight, the electrified ones powered in the
		// lower half of their block.
		for (int w = 1; w < WALL_TYPE_COUNT; w++)
		{
			// Wall 8 starts at cell (130, 8), and wall 9 begins the second row at (4, 48).
			int cx = 4 + ((w - 1) % 8) * 18, cy = 8 + ((w - 1) / 8) * 40;
			WallBox(sim, w, cx, cy, cx + 12, cy + 24);
			for (int y = cy + 13; y <= cy + 24; y++)
				for (int x = cx; x <= cx + 12; x++)
					sim.electricityMap[y][x] = 8;
		}
		for (int y = 0; y < YCELLS; y++)
			for (int x = 0; x < XCELLS; x++)
			{
				sim.air->velocityX[y][x] = 2.0f * std::sin(y * 0.2f);
				sim.air->velocityY[y][x] = 1.0f * std::cos(x * 0.15f);
			}
		return true;
	}
	if (scene == "air")
	{
		for (int y = 0; y < YCELLS; y++)
			for (int x = 0; x < XCELLS; x++)
			{
				float dx = x - 76.0f, dy = y - 48.0f;
				// Rings around cell (76, 48): 12 at the centre, about -12 at 21 cells from it,
				// then rising again.
				sim.air->pressure[y][x] = 12.0f * std::cos(std::sqrt(dx * dx + dy * dy) * 0.15f);
				// The velocity is at right angles to the offset, which makes a whirl: ten cells
				// right of the centre it is (0, 2), straight down.
				sim.air->velocityX[y][x] = -dy * 0.2f;
				sim.air->velocityY[y][x] = dx * 0.2f;
			}
		Fill(sim, PT_DUST, 280, 170, 330, 210);
		return true;
	}
	if (scene == "heat")
	{
		sim.ambientHeat = 1;
		for (int x = 20; x < 592; x++)
			for (int y = 150; y < 230; y++)
			{
				int i = sim.CreateParticle(CREATE_ANYWHERE, x, y, PT_METL);
				// A negative index means that no particle was made, so it must not reach the
				// array. The temperature rises from 0 at x = 20 to about 9981 at x = 591.
				if (i >= 0)
					sim.particles[i].temp = (x - 20) * 9999.0f / 572.0f;
			}
		for (int y = 0; y < YCELLS; y++)
			for (int x = 0; x < XCELLS; x++)
				sim.air->heat[y][x] = 200.0f + y * 25.0f;
		return true;
	}
	if (scene == "effects")
	{
		Fill(sim, PT_WATR, 20, 300, 200, 360);
		Fill(sim, PT_URAN, 240, 300, 300, 360);
		for (int k = 0; k < 40; k++)
		{
			int i = sim.CreateParticle(CREATE_ANYWHERE, 350 + k * 5, 200, PT_PHOT);
			if (i >= 0)
				sim.particles[i].vx = 3.0f;
		}
		for (int k = 0; k < 20; k++)
			sim.CreateParticle(CREATE_ANYWHERE, 360 + k * 10, 100, PT_SPRK);
		sim.CreateParticle(CREATE_ANYWHERE, 100, 150, PT_STKM);
		sim.empFlash = 30;
		return true;
	}
	if (scene == "signs")
	{
		sim.signs.emplace_back("Left sign", 40, 60, Sign::Left);
		sim.signs.emplace_back("Centred", 300, 60, Sign::Centre);
		sim.signs.emplace_back("Right", 560, 60, Sign::Right);
		sim.signs.emplace_back("{c:123|A save link}", 300, 10, Sign::Centre);
		sim.signs.emplace_back("{p}", 150, 200, Sign::Left);
		sim.signs.emplace_back("{t}", 400, 200, Sign::Left);
		// The block surrounds (400, 200), the point where the "{t}" sign stands.
		Fill(sim, PT_METL, 395, 195, 405, 205);
		return true;
	}
	if (scene == "gravity")
	{
		for (int y = 0; y < YCELLS; y++)
			for (int x = 0; x < XCELLS; x++)
			{
				float dx = x - 76.0f, dy = y - 48.0f;
				// The added 4 keeps the divisor above zero at the centre cell, where the field
				// becomes 0. Elsewhere it points to the centre: ten cells to the right, fieldX is
				// about -28.8.
				float d2 = dx * dx + dy * dy + 4;
				sim.gravity->fieldX[y][x] = -300.0f * dx / d2;
				sim.gravity->fieldY[y][x] = -300.0f * dy / d2;
			}
		Fill(sim, PT_DMND, 0, 0, 611, 3);
		// Stripes 12 pixels wide with gaps of 12 between them.
		for (int x = 0; x < XRES; x += 24)
			Fill(sim, PT_BRCK, x, 0, x + 11, 383);
		WallBox(sim, WL_GRAV, 10, 10, 30, 10);
		// Runs after the wall row is placed, so the mask is updated with those cells present.
		sim.gravity->UpdateMask();
		return true;
	}
	return false;
}

} // namespace

int main(int argc, char** argv)
{
	if (argc < 4)
	{
		std::fprintf(stderr, "usage: %s SCENE PRESET OUT.png [FRAMES]\n", argv[0]);
		return 2;
	}
	std::string scene = argv[1];
	// Text without digits becomes 0, which is a valid preset but is refused as a frame count.
	int preset = std::atoi(argv[2]);
	int frames = argc > 4 ? std::atoi(argv[4]) : 1;
	// Keeps the index into the renderer's presets within range; -1 passes here and skips the
	// lookup below.
	if (preset < -1 || preset >= Renderer::PRESET_COUNT || frames < 1)
	{
		std::fprintf(stderr, "preset must be -1..10 and frames at least 1\n");
		return 2;
	}

	auto sim = std::make_unique<Simulation>();
	auto graphics = std::make_unique<Graphics>();
	// Declared last and so destroyed first, before the simulation and graphics whose pointers it
	// receives.
	auto renderer = std::make_unique<Renderer>(graphics.get(), sim.get());
	if (!BuildScene(scene, *sim))
	{
		std::fprintf(stderr, "unknown scene \"%s\"\n", scene.c_str());
		return 2;
	}
	if (preset >= 0)
	{
		const RenderPreset& chosen = renderer->presets[preset];
		renderer->SetRenderModes(chosen.renderModes);
		renderer->SetDisplayModes(chosen.displayModes);
		renderer->SetColourMode(chosen.colourMode);
	}
	if (scene == "gravity")
		renderer->gravityFieldEnabled = true;

	for (int f = 0; f < frames; f++)
	{
		// The first frame shows the scene exactly as built; three frames mean two steps.
		if (f > 0)
			sim->StepFrame();
		renderer->ClearFrame();
		renderer->Render();
	}

	// The copy comes as a raw pointer, which the unique_ptr takes over and deletes.
	std::unique_ptr<PixelBuffer> area(renderer->CopySimulationArea());
	auto png = EncodePng(area->width, area->height, area->pixels);
	if (!png)
	{
		std::fprintf(stderr, "could not encode the picture\n");
		return 1;
	}
	std::ofstream out(argv[3], std::ios::binary);
	out.write(reinterpret_cast<const char*>(png->data()), static_cast<std::streamsize>(png->size()));
	// A stream that failed to open stays failed through the write, so this one test covers the
	// open too.
	if (!out)
	{
		std::fprintf(stderr, "could not write %s\n", argv[3]);
		return 1;
	}
	return 0;
}
