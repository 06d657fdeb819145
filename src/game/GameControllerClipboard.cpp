// The game controller's copying, cutting and stamps, and the placing of a pasted save with
// its moves, turns and mirrors.
//
// A cut clears only what its copy holds: nothing when no save could be made, and then exactly
// the ordered box, cut to the grid, that the Simulation saved.

#include "game/GameController.h"

#include "client/GameSave.h"
#include "game/GameModel.h"
#include "interface/ErrorMessage.h"
#include "simulation/Simulation.h"

#include <algorithm>
#include <exception>

namespace
{

constexpr const char* PLACE_ERROR = "Cannot place save";

// The pixels a save of the corners covers: ordered and cut to the grid, as the Simulation
// saves them.
struct Box
{
	int x1, y1, x2, y2;
};

Box SavedBox(ui::Point a, ui::Point b)
{
	return Box{std::clamp(std::min(a.X, b.X), 0, XRES - 1), std::clamp(std::min(a.Y, b.Y), 0, YRES - 1),
	           std::clamp(std::max(a.X, b.X), 0, XRES - 1), std::clamp(std::max(a.Y, b.Y), 0, YRES - 1)};
}

// Removes everything the save of the box took: the cells' walls, the signs and every particle
// inside, also those stacked on one pixel, which the Simulation's own clearing leaves behind.
void ClearBox(Simulation& sim, const Box& box)
{
	sim.ClearArea(box.x1, box.y1, box.x2 - box.x1, box.y2 - box.y1);
	for (int i = 0; i < PARTICLE_CAPACITY; i++)
	{
		const Particle& part = sim.particles[i];
		// The pixel as the save found it: the position rounded, inside the grid.
		float x = part.x + 0.5f, y = part.y + 0.5f;
		if (!part.type || !(x > -1.0f && x < float(XRES) && y > -1.0f && y < float(YRES)))
			continue;
		int px = int(x), py = int(y);
		if (px >= box.x1 && px <= box.x2 && py >= box.y1 && py <= box.y2)
			sim.KillParticle(i);
	}
}

} // namespace

std::unique_ptr<GameSave> GameController::SaveRegion(ui::Point corner1, ui::Point corner2)
{
	try
	{
		std::unique_ptr<GameSave> save =
		    gameModel->GetSimulation()->SaveArea(corner1.X, corner1.Y, corner2.X, corner2.Y);
		if (save)
			save->paused = gameModel->GetPaused();
		return save;
	}
	catch (const std::exception& error)
	{
		gameModel->Log(std::string("Could not save the area: ") + error.what());
		return nullptr;
	}
}

void GameController::CopyRegion(ui::Point corner1, ui::Point corner2)
{
	if (std::unique_ptr<GameSave> save = SaveRegion(corner1, corner2))
		gameModel->SetClipboard(save.release());
}

void GameController::CutRegion(ui::Point corner1, ui::Point corner2)
{
	std::unique_ptr<GameSave> save = SaveRegion(corner1, corner2);
	if (!save)
		return;
	gameModel->SetClipboard(save.release());
	HistorySnapshot();
	ClearBox(*gameModel->GetSimulation(), SavedBox(corner1, corner2));
}

void GameController::StampRegion(ui::Point corner1, ui::Point corner2)
{
	std::unique_ptr<GameSave> save = SaveRegion(corner1, corner2);
	// The stamp store writes and lists only a save it could serialise.
	if (!save || !gameModel->AddStamp(save.release()))
		new ErrorMessage("Could not create stamp", "Error generating save file");
}

void GameController::LoadClipboard()
{
	PreparePlaceSave(gameModel->GetClipboard());
}

void GameController::LoadStamp()
{
	PreparePlaceSave(gameModel->GetStamp());
}

void GameController::PreparePlaceSave(GameSave* save)
{
	if (!save)
	{
		gameModel->SetPlaceSave(nullptr);
		return;
	}
	// The copy is expanded, never the clipboard or the stamp themselves: a save that cannot
	// be read stays as it was held.
	GameSave ready(*save);
	if (!ReadyToLoad(&ready, PLACE_ERROR))
	{
		gameModel->SetPlaceSave(nullptr);
		return;
	}
	gameModel->SetPlaceSave(&ready);
}

void GameController::PlaceSave(ui::Point position)
{
	GameSave* save = gameModel->GetPlaceSave();
	if (!save)
		return;
	bool paused = gameModel->GetPaused() || save->paused;
	if (LoadGuarded(PLACE_ERROR, save, [&] { gameModel->GetSimulation()->LoadAt(position.X, position.Y, save); }))
		SetPaused(paused);
}

void GameController::TransformSave(matrix2d transform)
{
	MovePlaceSave(transform, vector2d{0, 0});
}

void GameController::TranslateSave(ui::Point offset)
{
	MovePlaceSave(Mat2New(1, 0, 0, 1), vector2d{float(offset.X), float(offset.Y)});
}

void GameController::MovePlaceSave(matrix2d transform, vector2d translate)
{
	GameSave* save = gameModel->GetPlaceSave();
	if (!save)
		return;
	try
	{
		save->Transform(transform, translate);
	}
	catch (const std::exception& error)
	{
		gameModel->SetPlaceSave(nullptr);
		new ErrorMessage(PLACE_ERROR, error.what());
		return;
	}
	// The same save again, so that the view draws it anew.
	gameModel->SetPlaceSave(save);
}
