#pragma once
// What the game controller makes through the layers above the game screen: the script host
// (src/scripting) and, later, the secondary screens (src/screens) sit higher than this library,
// so the program (src/app) fills this table and hands it to the controller. An entry left
// empty gives the game screen's own plain behaviour.
//
// Adding a screen is one member here, one line where the program fills the table, and the
// controller's opener calling it.

#include "common/Colour.h"

#include <functional>
#include <string>
#include <vector>

class ColourPickedCallback;
class CommandInterface;
class ControllerCallback;
class FileSavedCallback;
class FileSelectedCallback;
class GameController;
class GameModel;
class Renderer;
class SaveFile;
class SaveRecord;
class SaveUploadedCallback;
class ScreenController;
class SearchScreen;
class StampBrowserScreen;
class Tool;

struct GameScreens
{
	// The command interface over the controller and its model, owned by the controller; when
	// empty, the plain CommandInterface, which lets every event through.
	std::function<CommandInterface*(GameController* controller, GameModel* model)> makeCommandInterface;

	// The online save browser, which owns the callback; when empty, the open button only says
	// in the log that the browser is missing.
	std::function<SearchScreen*(ControllerCallback* callback)> makeSearch;
	// The render options over the game's renderer and the simulation options over the game
	// model. Each takes the callback; the controller shows the screen's window and deletes the
	// screen once it has exited.
	std::function<ScreenController*(Renderer* renderer, ControllerCallback* callback)> makeRenderOptions;
	std::function<ScreenController*(GameModel* model, ControllerCallback* callback)> makeOptions;
	// The colour picker and the element search show themselves and delete themselves when they
	// close; the picker takes the callback.
	std::function<void(ui::Colour initial, ColourPickedCallback* callback)> openColourPicker;
	std::function<void(GameModel* model, std::vector<Tool*> tools)> openElementSearch;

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

	// The console over the command interface (not owned); the game controller makes it once,
	// keeps it and shows it on every request.
	std::function<ScreenController*(CommandInterface* commandInterface)> makeConsole;

	// Starts downloading the update the Client offers (the update screen); the game screen has
	// ended by then. When empty, the game screen stays and says in its log that it cannot.
	std::function<void()> startUpdate;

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
