// The game controller's openers of the other screens.
//
// FIXME: none of these is built yet. They need the secondary screens and the save dialogues,
// which are written separately; until then each opener says so in the game screen's log, so
// that the key or button that called it visibly does nothing rather than silently.

#include "game/GameController.h"

#include "game/GameModel.h"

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
	NotAvailableYet(gameModel, "the console");
}
