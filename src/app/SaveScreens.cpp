/*
 * Fills four entries of the game screen's table with lambdas that capture nothing, so the game
 * screen can open these dialogues and browsers without including their headers.
 */
#include "app/SaveScreens.h"

#include "game/GameScreens.h"
#include "screens/filebrowser/FileBrowserActivity.h"
#include "screens/localbrowser/LocalBrowserController.h"
#include "screens/savedialogs/LocalSaveActivity.h"
#include "screens/savedialogs/ServerSaveActivity.h"

void AddSaveScreens(GameScreens& screens)
{
	// The activities show themselves and delete themselves when they end.
	screens.openLocalSave = [](const SaveFile& file, FileSavedCallback* callback)
	{ new LocalSaveActivity(file, callback); };
	screens.openServerSave = [](const SaveRecord& save, bool uploadNow, SaveUploadedCallback* callback)
	{
		if (uploadNow)
			new ServerSaveActivity(save, true, callback);
		else
			new ServerSaveActivity(save, callback);
	};
	screens.openLocalBrowser = [](const std::string& folder, FileSelectedCallback* callback)
	{ new FileBrowserActivity(folder, callback); };
	// The new controller goes back to the caller, where the three entries above return nothing and
	// drop the pointer.
	screens.makeStampBrowser = [](ControllerCallback* callback) -> StampBrowserScreen*
	{ return new LocalBrowserController(callback); };
}
