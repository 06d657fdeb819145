// The game controller's saves: opening, reloading and clearing them, the one step of undo and
// the votes on the open online save.
//
// Every load takes an undo point first, also one that fails, so that undo after any load
// returns to the world from before it. A save that cannot be read is reported with the
// reader's own text and never reaches the world; a load that fails half-way brings the world
// back from that undo point.

#include "game/GameController.h"

#include "client/GameSave.h"
#include "client/SaveFile.h"
#include "client/SaveRecord.h"
#include "game/GameModel.h"
#include "interface/ErrorMessage.h"
#include "simulation/Simulation.h"
#include "simulation/Snapshot.h"

#include <exception>

namespace
{

constexpr const char* OPEN_ERROR = "Cannot open save";

} // namespace

bool GameController::ReadyToLoad(GameSave* save, const std::string& errorTitle)
{
	if (!save || !save->Collapsed())
		return true;
	try
	{
		save->Expand();
		return true;
	}
	catch (const std::exception& error)
	{
		new ErrorMessage(errorTitle, error.what());
		return false;
	}
}

bool GameController::LoadGuarded(const std::string& errorTitle, GameSave* save, const std::function<void()>& load)
{
	Snapshot* before = TakeUndoPoint();
	if (!ReadyToLoad(save, errorTitle))
		return false;
	try
	{
		load();
		return true;
	}
	catch (const std::exception& error)
	{
		if (before)
			gameModel->GetSimulation()->Restore(*before);
		new ErrorMessage(errorTitle, error.what());
		return false;
	}
}

void GameController::LoadSave(SaveRecord* save)
{
	LoadGuarded(OPEN_ERROR, save ? save->GetGameSave() : nullptr, [&] { gameModel->SetSave(save); });
}

void GameController::LoadSaveFile(SaveFile* file)
{
	// A file whose reading failed holds no save, only the reader's text.
	if (file && !file->GetGameSave() && !file->GetReadError().empty())
	{
		TakeUndoPoint();
		new ErrorMessage(OPEN_ERROR, file->GetReadError());
		return;
	}
	LoadGuarded(OPEN_ERROR, file ? file->GetGameSave() : nullptr, [&] { gameModel->SetSaveFile(file); });
}

void GameController::ReloadSim()
{
	if (SaveRecord* save = gameModel->GetSave(); save && save->GetGameSave())
		LoadSave(save);
	else if (SaveFile* file = gameModel->GetSaveFile(); file && file->GetGameSave())
		LoadSaveFile(file);
}

void GameController::ClearSim()
{
	TakeUndoPoint();
	gameModel->SetSave(nullptr);
	gameModel->ClearSimulation();
}

// [SECTION] Undo

Snapshot* GameController::TakeUndoPoint()
{
	std::unique_ptr<Snapshot> snapshot = gameModel->GetSimulation()->CreateSnapshot();
	if (!snapshot)
		return nullptr;
	std::deque<Snapshot*> history = gameModel->GetHistory();
	// One step: the point before goes.
	if (!history.empty())
	{
		delete history.front();
		history.pop_front();
	}
	history.push_back(snapshot.release());
	gameModel->SetHistory(history);
	return history.back();
}

void GameController::HistorySnapshot()
{
	TakeUndoPoint();
}

void GameController::HistoryRestore()
{
	std::deque<Snapshot*> history = gameModel->GetHistory();
	if (history.empty())
		return;
	gameModel->GetSimulation()->Restore(*history.back());
	// The single point stays, so undo always returns to it.
	if (history.size() > 1)
	{
		delete history.back();
		history.pop_back();
		gameModel->SetHistory(history);
	}
}

// [SECTION] Votes

void GameController::Vote(int direction)
{
	SaveRecord* save = gameModel->GetSave();
	if (!save || !gameModel->GetUser().ID || !save->GetID() || save->GetVote() != 0)
		return;
	try
	{
		gameModel->SetVote(direction);
	}
	catch (const std::exception& error)
	{
		new ErrorMessage("Error while voting", error.what());
	}
}
