// The game screen's side of saving and opening local saves and stamps: the simulation as a
// save, the write over the open file, and the callbacks through which the save dialogues and
// the two browsers hand back their results.
#include "game/SaveScreenCallbacks.h"

#include "client/GameSave.h"
#include "client/LocalSaveNames.h"
#include "client/SaveFile.h"
#include "client/SaveRecord.h"
#include "client/online/Client.h"
#include "common/FileReplacement.h"
#include "common/Singleton.h"
#include "game/GameModel.h"
#include "interface/ErrorMessage.h"
#include "interface/StampBrowserScreen.h"
#include "simulation/AirField.h"
#include "simulation/GravityField.h"
#include "simulation/Simulation.h"

#include <exception>
#include <vector>

namespace
{

// Opening a save reads it again, which outside bytes may make fail.
template <class Open> void OpenGuarded(Open open)
{
	try
	{
		open();
	}
	catch (const std::exception& error)
	{
		new ErrorMessage("Cannot open save", error.what());
	}
}

} // namespace

std::unique_ptr<GameSave> GameController::CurrentSimulationSave() const
{
	Simulation* sim = gameModel->GetSimulation();
	std::unique_ptr<GameSave> save = sim->Save();
	if (!save)
		return nullptr;
	save->paused = gameModel->GetPaused();
	save->gravityMode = sim->gravityMode;
	save->airMode = sim->air->airMode;
	save->legacyEnable = sim->legacyHeat != 0;
	save->waterEEnabled = sim->waterEqualisation != 0;
	save->gravityEnable = sim->gravity->enabled;
	return save;
}

void GameController::OpenServerSave(SaveRecord save, bool uploadNow)
{
	save.SetGameSave(CurrentSimulationSave().release());
	screens.openServerSave(save, uploadNow, new SaveUploadedCallback(this));
}

void GameController::WriteOpenSaveFile()
{
	const std::string path = gameModel->GetSaveFile()->GetFileName();
	std::unique_ptr<GameSave> save = CurrentSimulationSave();
	std::vector<unsigned char> data;
	std::string reason;
	try
	{
		if (save)
			data = save->Serialise();
	}
	catch (const std::exception& error)
	{
		reason = std::string(":\n") + error.what();
	}
	// An empty result is never a save; writing it would only destroy the file.
	if (data.empty())
	{
		new ErrorMessage("Error", "Could not make the save data" + (reason.empty() ? "." : reason));
		return;
	}
	Client::MakeDirectory(LOCAL_SAVES_FOLDER);
	std::string error;
	if (!WriteFileAtomically(path, data, &error))
		new ErrorMessage("Error", "Could not write the save file:\n" + error);
}

void GameController::TakeChosenStamp()
{
	// Only the stamp browser's entry fills the field.
	auto* browser = static_cast<StampBrowserScreen*>(localBrowser);
	SaveFile* chosen = browser ? browser->GetSave() : nullptr;
	if (!chosen || !chosen->GetGameSave())
		return;
	gameModel->SetStamp(chosen->GetGameSave());
	if (browser->GetMoveToFront())
		Singleton<Client>::Instance().MoveStampToFront(chosen->GetFileName());
	OpenGuarded(
	    [this]
	    {
		    GameSave ready(*gameModel->GetStamp());
		    if (ready.Collapsed())
			    ready.Expand();
		    gameModel->SetPlaceSave(&ready);
	    });
}

void GameController::LocalSaveCallback::FileSaved(SaveFile* file)
{
	OpenGuarded([&] { controller->LoadSaveFile(file); });
}

void GameController::SaveUploadedCallback::SaveUploaded(SaveRecord save)
{
	OpenGuarded([&] { controller->LoadSave(&save); });
}

void GameController::LocalSaveOpenCallback::FileSelected(SaveFile* file)
{
	std::unique_ptr<SaveFile> owned(file);
	OpenGuarded([&] { controller->LoadSaveFile(owned.get()); });
}

void GameController::StampsCallback::ControllerExit()
{
	controller->TakeChosenStamp();
}
