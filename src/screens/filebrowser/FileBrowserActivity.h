#pragma once
// The local save-file browser: the save files of one folder as thumbnail tiles, filtered by a
// search text, to open, rename or delete. A LoadFilesTask reads and parses the files on its own
// thread; the tiles are then made on the following ticks, as many a tick as a few milliseconds
// allow, and the grid is shown in one piece once the last is made. Files that are no save are
// left out. Closing the browser while files load stops the load between two files.
//
// Renaming and deleting ask in blocking dialogues; a rename never replaces another save
// without the user's word, and a typed name is refused unless it is a plain file name inside
// the folder. The browser shows itself when made and deletes itself, with its callback, when
// it ends.

#include "interface/Task.h"
#include "interface/TaskListener.h"
#include "interface/WindowActivity.h"

#include <memory>
#include <string>
#include <vector>

class FileSelectedCallback;
class LoadFilesTask;
class SaveFile;

namespace ui
{
class Component;
class Label;
class ProgressBar;
class SaveButton;
class ScrollPanel;
} // namespace ui

class FileBrowserActivity : public TaskListener, public WindowActivity
{
public:
	// Lists the folder ("Saves/" for the game screen). Takes the callback (may be null).
	FileBrowserActivity(std::string directory, FileSelectedCallback* callback);
	~FileBrowserActivity() override;

	// Starts a new load of the folder with the search text; the tiles shown go.
	void LoadDirectory(std::string directory, std::string search);
	// A new load with the search text, unless one is running.
	void DoSearch(std::string search);
	// Asks for a new name and renames the file; asks before replacing another save.
	void RenameSave(SaveFile* file);
	// Asks, then deletes the file.
	void DeleteSave(SaveFile* file);

	void NotifyDone(Task* task) override;
	void NotifyProgress(Task* task) override;

	void OnTick(float dt) override;
	void OnDraw() override;
	void OnTryExit(ExitMethod method) override;
	void OnMouseDown(int x, int y, unsigned button) override;

	// What a test or the picture tool looks at.
	bool Loading() const { return loadFiles != nullptr; }
	const std::vector<ui::Component*>& ShownTiles() const { return components; }
	ui::ScrollPanel* GetItemList() const { return itemList; }
	ui::ProgressBar* GetProgressBar() const { return progressBar; }
	ui::Label* GetInfoText() const { return infoText; }

	class SearchAction;
	class SaveSelectedAction;

private:
	// The callback has the chosen file; the browser ends on its next tick (a choice from a
	// tile's menu arrives from the menu's window, where the browser cannot end itself).
	void Choose(SaveFile* file);
	void StopLoading();
	void MakeTile();
	void ShowTiles();

	TaskPointer loadFiles;          // the running load; null when idle
	FileSelectedCallback* callback; // owned
	ui::ScrollPanel* itemList;
	ui::Label* infoText;
	std::vector<std::unique_ptr<SaveFile>> files; // loaded, waiting for a tile; the last goes first
	std::vector<ui::Component*> components;       // tiles in itemList
	std::vector<ui::SaveButton*> componentsQueue; // tiles made but not yet shown; owned
	// Tiles taken out of itemList by a new load, owned until it is done: one of them may be
	// the tile whose action started the load.
	std::vector<ui::Component*> removedTiles;
	std::string directory;
	ui::ProgressBar* progressBar;
	int totalFiles = 0;
	int buttonsPerRow = 4;
	int buttonsPerColumn = 3;
	int buttonPadding = 2;
	int column = 0;
	int row = 0;
	int buttonWidth;
	int buttonHeight;
	int buttonAreaWidth;
	int buttonAreaHeight;
	int buttonXOffset = 0;
	int buttonYOffset = 0;
	bool chosen = false;
	// The load reported done from inside its own poll; the tick deletes it after the poll.
	bool loadFinished = false;
};
