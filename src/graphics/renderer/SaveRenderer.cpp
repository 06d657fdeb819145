/*
 * Loads a save into a private simulation, builds up fire off-screen without stepping that
 * simulation, then draws one frame and copies its top-left corner into a thumbnail.
 */
#include "graphics/renderer/SaveRenderer.h"

#include "client/GameSave.h"
#include "graphics/Graphics.h"
#include "graphics/Thumbnail.h"
#include "graphics/renderer/Renderer.h"
#include "simulation/Simulation.h"

#include <algorithm>
#include <vector>

SaveRenderer::SaveRenderer()
    : graphics(std::make_unique<Graphics>()), sim(std::make_unique<Simulation>()),
      renderer(std::make_unique<Renderer>(graphics.get(), sim.get()))
{
	renderer->decorations = 1;
	renderer->blackDecorations = true;
}

// Defined here because the header only forward-declares the owned types, and unique_ptr needs them
// complete to delete them.
SaveRenderer::~SaveRenderer() = default;

std::unique_ptr<Thumbnail> SaveRenderer::Render(GameSave* save, bool decorations, bool fire)
{
	if (!save)
		return nullptr;
	std::lock_guard<std::mutex> lock(renderLock);
	// Read before Load, which may expand the save, so the end of the call can restore the caller's
	// state.
	const bool collapsed = save->Collapsed();

	graphics->Clear();
	sim->Clear();
	std::unique_ptr<Thumbnail> thumbnail;
	bool loaded = false;
	try
	{
		sim->Load(save);
		loaded = save->expanded;
	}
	catch (const ParseException&)
	{
		loaded = false;
	}

	if (loaded)
	{
		renderer->decorations = 1;
		renderer->blackDecorations = !decorations;
		renderer->ClearAccumulatedEffects();
		// Each pass wipes the pixels again, so only the fire layers carry over into the final
		// frame.
		if (fire)
			for (int frame = 0; frame < FIRE_FRAMES; frame++)
			{
				renderer->DrawParticles();
				renderer->DrawFire();
				renderer->ClearFrame();
			}
		renderer->Render();
		renderer->DrawZoomWindow();

		// A save never covers more than the world, which the surface holds with room to spare.
		const int width = std::min(save->blockWidth * CELL, XRES);
		const int height = std::min(save->blockHeight * CELL, YRES);
		// Packed without gaps: a save 10 cells wide gives rows of 40 pixels, while surface rows
		// lie Graphics::WIDTH apart.
		std::vector<pixel> pixels(std::size_t(std::max(width, 0)) * std::size_t(std::max(height, 0)));
		for (int y = 0; y < height; y++)
			std::copy_n(graphics->pixels + std::size_t(y) * Graphics::WIDTH, width,
			            pixels.begin() + std::ptrdiff_t(y) * width);
		thumbnail = std::make_unique<Thumbnail>(0, 0, pixels.data(), width, height);
	}

	// Also reached after a ParseException, when the thumbnail is still null.
	if (collapsed)
		save->Collapse();
	return thumbnail;
}
