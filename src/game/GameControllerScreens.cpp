// The game controller's operations that reach beyond the painting loop: the other screens,
// the saves, the clipboard, stamps, undo, votes, sign links and notifications.
//
// FIXME: none of these is built yet. They need the secondary screens, the save dialogues, the
// clipboard and stamp operations and the undo history, which are written separately; until
// then each operation says so in the game screen's log, so that the key or button that called
// it visibly does nothing rather than silently.

#include "game/GameController.h"

#include "common/Singleton.h"
#include "game/GameModel.h"
#include "game/Menu.h"
#include "interface/ColourPickedCallback.h"
#include "interface/ControllerCallback.h"
#include "interface/ScreenController.h"
#include "interface/WindowManager.h"

#include <string>
#include <vector>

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

void GameController::OpenSavePreview(int, int)
{
	NotAvailableYet(gameModel, "the save preview");
}

void GameController::OpenSavePreview()
{
	NotAvailableYet(gameModel, "the save preview");
}

void GameController::OpenLogin()
{
	NotAvailableYet(gameModel, "signing in");
}

void GameController::OpenTags()
{
	NotAvailableYet(gameModel, "the tag editor");
}

void GameController::OpenStamps()
{
	NotAvailableYet(gameModel, "the stamp browser");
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
	delete options;
	options = screens.makeOptions(gameModel, new OptionsCallback(gameModel));
	Singleton<ui::WindowManager>::Instance().ShowWindow(options->GetWindow());
}

void GameController::OpenRenderOptions()
{
	if (!screens.makeRenderOptions)
	{
		NotAvailableYet(gameModel, "the render options");
		return;
	}
	// One that exited since the last update has not been reaped yet.
	delete renderOptions;
	// The game screen has nothing to do when the render options close.
	renderOptions = screens.makeRenderOptions(gameModel->GetRenderer(), nullptr);
	Singleton<ui::WindowManager>::Instance().ShowWindow(renderOptions->GetWindow());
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

void GameController::ReapScreens()
{
	if (renderOptions && renderOptions->HasExited)
	{
		delete renderOptions;
		renderOptions = nullptr;
	}
}

void GameController::DeleteScreens()
{
	delete renderOptions;
	renderOptions = nullptr;
	delete options;
	options = nullptr;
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
	NotAvailableYet(gameModel, "the console");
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
