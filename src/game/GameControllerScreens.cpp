// The game controller's openers of the other screens and the callbacks through which it takes
// what was chosen there: the online save browser, the save preview, signing in, the tag editor,
// the stamp browser, the render and simulation options, the colour picker, the element search,
// the local save browser, the save dialogues and the console. These screens live above the game
// library, so the program hands in their factories; an opener whose factory is missing (as in
// tests that give none) says so in the game screen's log.

#include "game/GameController.h"

#include "client/GameSave.h"
#include "client/LocalSaveNames.h"
#include "client/SaveFile.h"
#include "client/SaveRecord.h"
#include "client/online/Client.h"
#include "common/Singleton.h"
#include "game/GameModel.h"
#include "game/GameView.h"
#include "game/Menu.h"
#include "game/SaveScreenCallbacks.h"
#include "game/SearchScreen.h"
#include "interface/ColourPickedCallback.h"
#include "interface/ControllerCallback.h"
#include "interface/ErrorMessage.h"
#include "interface/ScreenController.h"
#include "interface/StampBrowserScreen.h"
#include "interface/WindowManager.h"

#include <exception>
#include <string>
#include <vector>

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
	for (ScreenController** screen : {&renderOptions, &activePreview, &loginWindow, &localBrowser})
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
	if (!screens.makeStampBrowser)
		return NotAvailableYet(gameModel, "the stamp browser");
	ShowScreen(localBrowser, screens.makeStampBrowser(new StampsCallback(this)));
}

// [SECTION] The render options, simulation options, colour picker and element search

namespace
{

// The quick options show some of the simulation options; they are brought up to date when the
// dialogue closes.
class OptionsCallback : public ControllerCallback
{
public:
	explicit OptionsCallback(GameModel* model) : model(model) {}
	void ControllerExit() override { model->UpdateQuickOptions(); }

private:
	GameModel* model;
};

// The picked colour becomes the decoration colour and the active preset's colour.
class ColourPickerCallback : public ColourPickedCallback
{
public:
	explicit ColourPickerCallback(GameModel* model) : model(model) {}
	void ColourPicked(ui::Colour colour) override
	{
		model->SetColourSelectorColour(colour);
		model->SetPresetColour(colour);
	}

private:
	GameModel* model;
};

} // namespace

void GameController::OpenOptions()
{
	if (!screens.makeOptions)
	{
		NotAvailableYet(gameModel, "the simulation options");
		return;
	}
	// The dialogue that was open last is replaced.
	ShowScreen(options, screens.makeOptions(gameModel, new OptionsCallback(gameModel)));
}

void GameController::OpenRenderOptions()
{
	if (!screens.makeRenderOptions)
	{
		NotAvailableYet(gameModel, "the render options");
		return;
	}
	// The game screen has nothing to do when the render options close.
	ShowScreen(renderOptions, screens.makeRenderOptions(gameModel->GetRenderer(), nullptr));
}

void GameController::OpenColourPicker()
{
	if (!screens.openColourPicker)
	{
		NotAvailableYet(gameModel, "the colour picker");
		return;
	}
	screens.openColourPicker(gameModel->GetColourSelectorColour(), new ColourPickerCallback(gameModel));
}

void GameController::OpenElementSearch()
{
	if (!screens.openElementSearch)
	{
		NotAvailableYet(gameModel, "the element search");
		return;
	}
	// Every menu's tools in menu order, then the tools that no menu lists.
	std::vector<Tool*> tools;
	for (Menu* menu : gameModel->GetMenuList())
		for (Tool* tool : menu->GetToolList())
			tools.push_back(tool);
	for (Tool* tool : gameModel->GetUnlistedTools())
		tools.push_back(tool);
	screens.openElementSearch(gameModel, std::move(tools));
}


void GameController::OpenLocalBrowse()
{
	if (!screens.openLocalBrowser)
		return NotAvailableYet(gameModel, "the local save browser");
	screens.openLocalBrowser(std::string(LOCAL_SAVES_FOLDER) + "/", new LocalSaveOpenCallback(this));
}

void GameController::OpenLocalSaveWindow(bool asCurrent)
{
	SaveFile* openFile = gameModel->GetSaveFile();
	if (asCurrent && openFile)
		return WriteOpenSaveFile();
	if (!screens.openLocalSave)
		return NotAvailableYet(gameModel, "saving to the computer");
	SaveFile file(openFile ? openFile->GetDisplayName() : "");
	file.SetGameSave(CurrentSimulationSave().release());
	screens.openLocalSave(file, new LocalSaveCallback(this));
}

void GameController::OpenSaveWindow()
{
	User user = gameModel->GetUser();
	if (user.ID == 0)
	{
		new ErrorMessage("Error", "You need to login to upload saves.");
		return;
	}
	if (!screens.openServerSave)
		return NotAvailableYet(gameModel, "uploading saves");
	SaveRecord* open = gameModel->GetSave();
	OpenServerSave(open ? *open : SaveRecord(0, 0, 0, 0, user.Username, ""), false);
}

void GameController::SaveAsCurrent()
{
	SaveRecord* open = gameModel->GetSave();
	User user = gameModel->GetUser();
	// Only one's own save is replaced without asking; any other goes through the dialogue.
	if (!open || user.ID == 0 || open->GetUserName() != user.Username)
		return OpenSaveWindow();
	if (!screens.openServerSave)
		return NotAvailableYet(gameModel, "uploading saves");
	OpenServerSave(*open, true);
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
