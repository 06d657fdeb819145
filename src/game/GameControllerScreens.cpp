// The game controller's operations that reach beyond the painting loop: the other screens,
// the saves, the clipboard, stamps, undo, votes, sign links and notifications.
//
// FIXME: none of these is built yet. They need the secondary screens, the save dialogues, the
// clipboard and stamp operations and the undo history, which are written separately; until
// then each operation says so in the game screen's log, so that the key or button that called
// it visibly does nothing rather than silently.

#include "game/GameController.h"

#include "client/GameSave.h"
#include "client/LocalSaveNames.h"
#include "client/SaveFile.h"
#include "client/SaveRecord.h"
#include "common/Singleton.h"
#include "game/GameModel.h"
#include "game/SaveScreenCallbacks.h"
#include "interface/ErrorMessage.h"
#include "interface/StampBrowserScreen.h"
#include "interface/WindowManager.h"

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
	if (!screens.makeStampBrowser)
		return NotAvailableYet(gameModel, "the stamp browser");
	delete localBrowser;
	localBrowser = screens.makeStampBrowser(new StampsCallback(this));
	Singleton<ui::WindowManager>::Instance().ShowWindow(localBrowser->GetWindow());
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
