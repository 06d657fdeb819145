// The game controller's operations that reach beyond the painting loop: the other screens,
// the saves, the clipboard, stamps, undo, votes, sign links and notifications.
//
// FIXME: most of these are not built yet. They need the secondary screens, the save
// dialogues, the clipboard and stamp operations and the undo history, which are written
// separately; until then each operation says so in the game screen's log, so that the key or
// button that called it visibly does nothing rather than silently.

#include "game/GameController.h"

#include "client/SaveRecord.h"
#include "client/online/Client.h"
#include "common/Singleton.h"
#include "game/GameModel.h"
#include "game/GameView.h"
#include "interface/ErrorMessage.h"
#include "interface/ScreenController.h"
#include "interface/WindowManager.h"

#include <exception>
#include <string>

namespace
{

void NotAvailableYet(GameModel* model, const std::string& feature)
{
	model->Log("Not available yet: " + feature);
}

} // namespace

void GameController::OpenSearch()
{
	NotAvailableYet(gameModel, "the online save browser");
}

// [SECTION] The online screens: sign-in, save preview and tag editor

void GameController::ShowScreen(ScreenController*& field, ScreenController* screen)
{
	delete field;
	field = screen;
	Singleton<ui::WindowManager>::Instance().ShowWindow(screen->GetWindow());
}

void GameController::OpenPreviewedSave(SaveRecord* save)
{
	try
	{
		LoadSave(save);
	}
	catch (const std::exception& problem)
	{
		new ErrorMessage("Cannot open save", problem.what());
	}
}

// The preview asks for the newest version: a version the caller names is not passed on.
void GameController::OpenSavePreview(int saveID, int)
{
	if (!screens.makeSavePreview)
	{
		NotAvailableYet(gameModel, "the save preview");
		return;
	}
	ShowScreen(activePreview,
	           screens.makeSavePreview(saveID, 0, [this](SaveRecord* save) { OpenPreviewedSave(save); }));
}

void GameController::OpenSavePreview()
{
	if (SaveRecord* save = gameModel->GetSave())
		OpenSavePreview(save->GetID(), 0);
}

void GameController::OpenLogin()
{
	if (!screens.makeLogin)
	{
		NotAvailableYet(gameModel, "signing in");
		return;
	}
	ShowScreen(loginWindow, screens.makeLogin());
}

void GameController::OpenTags()
{
	if (!screens.makeTags)
	{
		NotAvailableYet(gameModel, "the tag editor");
		return;
	}
	if (Singleton<Client>::Instance().GetAuthUser().ID == 0)
	{
		new ErrorMessage("Error", "You need to login to edit tags.");
		return;
	}
	SaveRecord* save = gameModel->GetSave();
	if (!save || save->GetID() == 0)
	{
		new ErrorMessage("Error", "No save open");
		return;
	}
	// The editor changes the open record's tags in place; the view shows them once it closes.
	ShowScreen(tagsWindow, screens.makeTags(save, [this] { gameView->NotifySaveChanged(gameModel); }));
}

void GameController::NotifyAuthUserChanged(Client* sender)
{
	gameModel->SetUser(sender->GetAuthUser());
}

void GameController::ReapExitedScreens()
{
	for (ScreenController** screen : {&activePreview, &loginWindow})
	{
		if (*screen && (*screen)->HasExited)
		{
			delete *screen;
			*screen = nullptr;
		}
	}
}

void GameController::OpenStamps()
{
	NotAvailableYet(gameModel, "the stamp browser");
}

void GameController::OpenOptions()
{
	NotAvailableYet(gameModel, "the simulation options");
}

void GameController::OpenRenderOptions()
{
	NotAvailableYet(gameModel, "the render options");
}

void GameController::OpenColourPicker()
{
	NotAvailableYet(gameModel, "the colour picker");
}

void GameController::OpenElementSearch()
{
	NotAvailableYet(gameModel, "the element search");
}

void GameController::OpenLocalBrowse()
{
	NotAvailableYet(gameModel, "the local save browser");
}

void GameController::OpenLocalSaveWindow(bool)
{
	NotAvailableYet(gameModel, "saving to the computer");
}

void GameController::OpenSaveWindow()
{
	NotAvailableYet(gameModel, "uploading saves");
}

void GameController::SaveAsCurrent()
{
	NotAvailableYet(gameModel, "uploading saves");
}

void GameController::ShowConsole()
{
	if (!console && screens.makeConsole)
		console = screens.makeConsole(commandInterface);
	if (!console)
	{
		NotAvailableYet(gameModel, "the console");
		return;
	}
	ui::WindowManager& manager = Singleton<ui::WindowManager>::Instance();
	if (manager.GetTopWindow() != console->GetWindow())
		manager.ShowWindow(console->GetWindow());
}

void GameController::Install()
{
	NotAvailableYet(gameModel, "registering the file types");
}

void GameController::ReloadSim()
{
	NotAvailableYet(gameModel, "reloading the save");
}

void GameController::ClearSim()
{
	NotAvailableYet(gameModel, "erasing everything");
}

void GameController::CopyRegion(ui::Point, ui::Point)
{
	NotAvailableYet(gameModel, "copying");
}

void GameController::CutRegion(ui::Point, ui::Point)
{
	NotAvailableYet(gameModel, "cutting");
}

void GameController::StampRegion(ui::Point, ui::Point)
{
	NotAvailableYet(gameModel, "making stamps");
}

void GameController::LoadClipboard()
{
	NotAvailableYet(gameModel, "pasting");
}

void GameController::LoadStamp()
{
	NotAvailableYet(gameModel, "placing stamps");
}

void GameController::PlaceSave(ui::Point)
{
	NotAvailableYet(gameModel, "placing saves");
}

void GameController::TransformSave(matrix2d)
{
	NotAvailableYet(gameModel, "placing saves");
}

void GameController::TranslateSave(ui::Point)
{
	NotAvailableYet(gameModel, "placing saves");
}

// Each stroke asks for an undo point; without undo there is nothing to keep it for.
void GameController::HistorySnapshot() {}

void GameController::HistoryRestore()
{
	NotAvailableYet(gameModel, "undo");
}

void GameController::Vote(int)
{
	NotAvailableYet(gameModel, "voting");
}

void GameController::RemoveNotification(Notification*)
{
	NotAvailableYet(gameModel, "closing notifications");
}

// Links on signs open the save preview or a discussion page, neither of which exists yet.
void GameController::FollowSignLink(ui::Point) {}
