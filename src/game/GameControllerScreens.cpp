// The game controller's openers of the other screens.
//
// FIXME: most of these are not built yet. They need the secondary screens and the save
// dialogues, which are written separately; until then each opener says so in the game screen's
// log, so that the key or button that called it visibly does nothing rather than silently.

#include "game/GameController.h"

#include "client/SaveRecord.h"
#include "client/online/Client.h"
#include "common/Singleton.h"
#include "game/GameModel.h"
#include "game/GameView.h"
#include "game/SearchScreen.h"
#include "interface/ControllerCallback.h"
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

// The browser tells its exit; a save chosen there is opened, and the browser lets go of its copy.
class GameController::SearchCallback : public ControllerCallback
{
public:
	explicit SearchCallback(GameController* controller) : controller(controller) {}
	void ControllerExit() override
	{
		if (SaveRecord* save = controller->search->GetLoadedSave())
		{
			controller->LoadSave(save);
			controller->search->ReleaseLoadedSave();
		}
	}

private:
	GameController* controller;
};

void GameController::OpenSearch()
{
	if (!screens.makeSearch)
	{
		NotAvailableYet(gameModel, "the online save browser");
		return;
	}
	if (!search)
		search = screens.makeSearch(new SearchCallback(this));
	Singleton<ui::WindowManager>::Instance().ShowWindow(search->GetWindow());
}

// A browser that gave a save is done; the next search starts a new one on page 1.
void GameController::ReapSearch()
{
	if (search && search->HasExited)
	{
		delete search;
		search = nullptr;
	}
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
