// The game controller's operations that reach beyond the painting loop: the other screens,
// the saves, the clipboard, stamps, undo, votes, sign links and notifications.
//
// FIXME: none of these is built yet. They need the secondary screens, the save dialogues, the
// clipboard and stamp operations and the undo history, which are written separately; until
// then each operation says so in the game screen's log, so that the key or button that called
// it visibly does nothing rather than silently.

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
