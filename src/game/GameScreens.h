#pragma once
// What the game controller makes through the layers above the game screen: the script host
// (src/scripting) and, later, the secondary screens (src/screens) sit higher than this library,
// so the program (src/app) fills this table and hands it to the controller. An entry left
// empty gives the game screen's own plain behaviour.
//
// Adding a screen is one member here, one line where the program fills the table, and the
// controller's opener calling it.

#include <functional>
#include <string>

class CommandInterface;
class ControllerCallback;
class FileSavedCallback;
class FileSelectedCallback;
class GameController;
class GameModel;
class SaveFile;
class SaveRecord;
class SaveUploadedCallback;
class ScreenController;
class StampBrowserScreen;

struct GameScreens
{
	// The command interface over the controller and its model, owned by the controller; when
	// empty, the plain CommandInterface, which lets every event through.
	std::function<CommandInterface*(GameController* controller, GameModel* model)> makeCommandInterface;

	// The online screens. Each returns a new controller, which the game controller owns, shows
	// and deletes once it has exited.
	// The sign-in dialogue; on closing it makes the user it ends with the Client's signed-in user.
	std::function<ScreenController*()> makeLogin;
	// The preview of an online save (date 0: its newest version). When the user opens the save,
	// `opened` gets the record with its save loaded as the preview closes; the record stays the
	// preview's, so the receiver copies it.
	std::function<ScreenController*(int saveID, int saveDate, std::function<void(SaveRecord* save)> opened)>
	    makeSavePreview;
	// The tag editor of a record that outlives it; `exited` runs when it closes.
	std::function<ScreenController*(SaveRecord* save, std::function<void()> exited)> makeTags;

	// Saving to the computer and the server, opening local saves and stamps. The dialogues and
	// the save-file browser show themselves and delete themselves, with the callback they are
	// given, when they end.
	// "Save to computer:" over a copy of the file.
	std::function<void(const SaveFile& file, FileSavedCallback* callback)> openLocalSave;
	// "Save to server:" over a copy of the record; with uploadNow, the form that uploads it at
	// once without asking.
	std::function<void(const SaveRecord& save, bool uploadNow, SaveUploadedCallback* callback)> openServerSave;
	// The save-file browser of the folder.
	std::function<void(const std::string& folder, FileSelectedCallback* callback)> openLocalBrowser;
	// The stamp browser, which the game screen shows, reads when it has exited and deletes.
	std::function<StampBrowserScreen*(ControllerCallback* callback)> makeStampBrowser;
};
