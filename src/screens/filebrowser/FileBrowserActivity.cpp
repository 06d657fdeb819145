// The local save-file browser: the window, the load and the tiles made from it, search, rename
// and delete.
#include "screens/filebrowser/FileBrowserActivity.h"

#include "client/LocalSaveNames.h"
#include "client/SaveFile.h"
#include "common/FileReplacement.h"
#include "graphics/Graphics.h"
#include "interface/ConfirmPrompt.h"
#include "interface/ErrorMessage.h"
#include "interface/FileSelectedCallback.h"
#include "interface/InterfaceColours.h"
#include "interface/Label.h"
#include "interface/ProgressBar.h"
#include "interface/SaveButton.h"
#include "interface/ScrollPanel.h"
#include "interface/Surface.h"
#include "interface/TextPrompt.h"
#include "interface/Textbox.h"
#include "screens/filebrowser/LoadFilesTask.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace
{

// The panel inside works out at 442 by 247, which the constructor divides into four columns and
// three visible rows of tiles.
constexpr int WIDTH = 450;
constexpr int HEIGHT = 300;
// How long one tick may spend making tiles; at least one is made.
constexpr std::chrono::milliseconds TILE_TIME_PER_TICK{4};

} // namespace

// Hands each text change to DoSearch, which drops it while a load is running.
class FileBrowserActivity::SearchAction : public ui::TextboxAction
{
public:
	explicit SearchAction(FileBrowserActivity* browser) : browser(browser) {}
	void TextChangedCallback(ui::Textbox* sender) override { browser->DoSearch(sender->GetText()); }

private:
	FileBrowserActivity* browser;
};

// Routes a tile's click and menu choices to the browser. The button's history and author callbacks
// are put to other use here: history renames the save and author deletes it.
class FileBrowserActivity::SaveSelectedAction : public ui::SaveButtonAction
{
public:
	explicit SaveSelectedAction(FileBrowserActivity* browser) : browser(browser) {}
	void ActionCallback(ui::SaveButton* sender) override { browser->Choose(sender->GetSaveFile()); }
	void HistoryCallback(ui::SaveButton* sender) override { browser->RenameSave(sender->GetSaveFile()); }
	void AuthorCallback(ui::SaveButton* sender) override { browser->DeleteSave(sender->GetSaveFile()); }

private:
	FileBrowserActivity* browser;
};

FileBrowserActivity::FileBrowserActivity(std::string directory, FileSelectedCallback* callback)
    : WindowActivity(ui::Point(-1, -1), ui::Point(WIDTH, HEIGHT)), callback(callback), directory(std::move(directory))
{
	auto* title = new ui::Label(ui::Point(4, 5), ui::Point(Size.X - 8, 18), "Save Browser");
	title->SetTextColour(PromptTitleColour);
	title->Appearance.HorizontalAlign = ui::Style::AlignLeft;
	title->Appearance.VerticalAlign = ui::Style::AlignMiddle;
	AddComponent(title);

	// The search box fills the width between two margins of 8 pixels and sits above the panel,
	// which starts at y 45.
	auto* search = new ui::Textbox(ui::Point(8, 25), ui::Point(Size.X - 16, 16), "", "[search]");
	search->Appearance.HorizontalAlign = ui::Style::AlignLeft;
	search->Appearance.VerticalAlign = ui::Style::AlignMiddle;
	search->actionCallback = new SearchAction(this);
	AddComponent(search);

	itemList = new ui::ScrollPanel(ui::Point(4, 45), ui::Point(Size.X - 8, Size.Y - 53));
	AddComponent(itemList);

	// The bar and the "No saves found" label take the same rectangle, so only one of them may be
	// visible: LoadDirectory shows the bar and hides the label, and NotifyDone swaps them when
	// nothing was found.
	progressBar = new ui::ProgressBar(ui::Point(125, 162), ui::Point(200, 17), 0, "");
	AddComponent(progressBar);

	infoText = new ui::Label(ui::Point(125, 162), ui::Point(200, 17), "No saves found");
	AddComponent(infoText);

	buttonAreaWidth = itemList->Size.X;
	buttonAreaHeight = itemList->Size.Y;
	// Each cell includes its padding on both sides: 442 / 4 - 4 gives tiles 106 wide, and 247 / 3
	// - 4 gives them a height of 78.
	buttonWidth = buttonAreaWidth / buttonsPerRow - buttonPadding * 2;
	buttonHeight = buttonAreaHeight / buttonsPerColumn - buttonPadding * 2;

	// The member is named through this because the parameter of the same name has already been
	// moved from. The load comes last, as it uses the bar and the label made above.
	LoadDirectory(this->directory, "");
	Show();
}

// The worker is stopped first. Tiles still queued or taken out of the panel have no other owner
// and are deleted by hand; saves still waiting in files go with their unique_ptrs.
FileBrowserActivity::~FileBrowserActivity()
{
	StopLoading();
	for (ui::SaveButton* tile : componentsQueue)
		delete tile;
	for (ui::Component* tile : removedTiles)
		delete tile;
	delete callback;
}

void FileBrowserActivity::StopLoading()
{
	if (!loadFiles)
		return;
	static_cast<LoadFilesTask*>(loadFiles.get())->Stop();
	// The pointer joins the worker, which ends before its next file.
	loadFiles.reset();
}

// Drops everything the previous load produced, at whatever stage it was, then starts a new task.
// Stopping an old load waits for the file it is reading, so the caller can be held up for that
// long.
void FileBrowserActivity::LoadDirectory(std::string newDirectory, std::string search)
{
	for (ui::Component* tile : components)
	{
		// Detached before it changes lists, so that the panel no longer refers to the tile when
		// NotifyDone deletes it.
		itemList->RemoveChild(tile);
		removedTiles.push_back(tile);
	}
	components.clear();
	// These tiles were never given to the panel, so they can go at once.
	for (ui::SaveButton* tile : componentsQueue)
		delete tile;
	componentsQueue.clear();
	files.clear();
	StopLoading();

	infoText->Visible = false;
	progressBar->Visible = true;
	progressBar->SetProgress(ui::ProgressBar::Indeterminate);
	progressBar->SetStatus("Loading files");

	loadFiles.reset(new LoadFilesTask(std::move(newDirectory), std::move(search)));
	loadFiles->AttachListener(this);
	loadFiles->Start();
}

// Once the load is over a search is accepted even while tiles are still being made; LoadDirectory
// then throws away the half-built grid.
void FileBrowserActivity::DoSearch(std::string search)
{
	if (!loadFiles)
		LoadDirectory(directory, std::move(search));
}

// The task reports only -1, after listing the folder. Real percentages come from OnTick while the
// tiles are made.
void FileBrowserActivity::NotifyProgress(Task* task)
{
	progressBar->SetProgress(task->GetProgress());
}

// Called from within the Poll in OnTick. It only takes the results and sets loadFinished, leaving
// the task alive until Poll has returned.
void FileBrowserActivity::NotifyDone(Task* task)
{
	column = 0;
	row = 0;
	files = static_cast<LoadFilesTask*>(task)->GetSaveFiles();
	totalFiles = static_cast<int>(files.size());
	loadFinished = true;
	// With no files OnTick makes no tiles and never reaches ShowTiles, so the bar has to be hidden
	// here.
	if (files.empty())
	{
		progressBar->Visible = false;
		infoText->Visible = true;
	}
	for (ui::Component* tile : removedTiles)
		delete tile;
	removedTiles.clear();
}

void FileBrowserActivity::MakeTile()
{
	std::unique_ptr<SaveFile> file = std::move(files.back());
	files.pop_back();
	// The row advances only when a further tile needs it. Four tiles leave row at 0, and the fifth
	// opens row 1; ShowTiles relies on this for the height.
	if (column == buttonsPerRow)
	{
		row++;
		column = 0;
	}
	// With cells of 110 by 82, column 1 of row 1 lands at x 112 and y 84.
	int x = (buttonWidth + buttonPadding * 2) * column + buttonXOffset + buttonPadding;
	int y = (buttonHeight + buttonPadding * 2) * row + buttonYOffset + buttonPadding;
	auto* tile = new ui::SaveButton(ui::Point(x, y), ui::Point(buttonWidth, buttonHeight), file.release());
	tile->AddContextMenu(ui::SaveButton::LocalSaveMenu);
	// Its first tick asks for the thumbnail, so the picture is on its way before the grid shows.
	tile->Tick(0);
	tile->SetActionCallback(new SaveSelectedAction(this));
	componentsQueue.push_back(tile);
	column++;
}

void FileBrowserActivity::ShowTiles()
{
	for (ui::SaveButton* tile : componentsQueue)
	{
		components.push_back(tile);
		itemList->AddChild(tile);
	}
	componentsQueue.clear();
	// row is the index of the last row in use, hence the + 1: eight tiles end on row 1 and give 2
	// * 82 = 164.
	itemList->ContentSize.Y = (buttonHeight + buttonPadding * 2) * (row + 1);
	progressBar->Visible = false;
}

void FileBrowserActivity::OnTick(float)
{
	if (loadFiles)
	{
		loadFiles->Poll();
		if (loadFinished)
		{
			loadFinished = false;
			loadFiles.reset();
		}
	}
	// Nothing may touch the members after Exit, since the browser deletes itself when it ends.
	if (chosen)
	{
		Exit();
		return;
	}
	if (!files.empty())
	{
		// A steady clock keeps the time limit right when the system time is changed.
		auto start = std::chrono::steady_clock::now();
		do
			MakeTile();
		while (!files.empty() && std::chrono::steady_clock::now() - start < TILE_TIME_PER_TICK);
		progressBar->SetStatus("Rendering thumbnails");
		// totalFiles cannot be 0 here, because files held at least one entry. With 3 of 10 tiles
		// made this gives 30.
		progressBar->SetProgress((totalFiles - static_cast<int>(files.size())) * 100 / totalFiles);
	}
	// Both conditions matter: during a load files is empty too, but so is the queue, and the bar
	// stays up.
	if (files.empty() && !componentsQueue.empty())
		ShowTiles();
}

void FileBrowserActivity::Choose(SaveFile* file)
{
	if (chosen || !file)
		return;
	// Set before the callback runs, so a second choice, rename or delete is ignored from here on.
	// The callback gets its own copy, independent of the tile.
	chosen = true;
	if (callback)
		callback->FileSelected(new SaveFile(*file));
}

void FileBrowserActivity::RenameSave(SaveFile* file)
{
	if (chosen || !file)
		return;
	std::string name = TextPrompt::Blocking("Rename", "Change save name", file->GetDisplayName(), "", false);
	if (name.empty())
	{
		ErrorMessage::Blocking("Error", "No save name given");
		return;
	}
	std::string problem = SaveNameProblem(name);
	if (!problem.empty())
	{
		ErrorMessage::Blocking("Error", problem);
		return;
	}
	std::string from = file->GetFileName();
	std::string to = LocalSavePath(directory, name);
	// An unchanged name ends here, before the save could be reported as a clash with itself.
	if (to == from)
		return;
	std::string error;
	NewFileResult renamed = RenameWithoutReplacing(from, to, &error);
	if (renamed == NewFileResult::Exists)
	{
		if (!ConfirmPrompt::Blocking("Overwrite file", "Are you sure you wish to overwrite\n" + to))
			return;
		// Only reached after the user agreed to overwrite. On POSIX systems std::rename replaces
		// an existing target.
		renamed = std::rename(from.c_str(), to.c_str()) == 0 ? NewFileResult::Written : NewFileResult::Failed;
		if (renamed == NewFileResult::Failed)
			error = std::strerror(errno);
	}
	if (renamed != NewFileResult::Written)
	{
		ErrorMessage::Blocking("Error", "Could not rename file\n" + error);
		return;
	}
	LoadDirectory(directory, "");
}

void FileBrowserActivity::DeleteSave(SaveFile* file)
{
	if (chosen || !file)
		return;
	if (!ConfirmPrompt::Blocking("Delete Save", "Are you sure you want to delete " + file->GetDisplayName() + ".qzc?",
	                             "Confirm"))
		return;
	if (std::remove(file->GetFileName().c_str()) != 0)
		ErrorMessage::Blocking("Error", "Could not delete file\n" + std::string(std::strerror(errno)));
	// The folder is read again even after a failure, so the grid shows what is really on disk.
	LoadDirectory(directory, "");
}

void FileBrowserActivity::OnDraw()
{
	Graphics* g = ui::DrawingSurface();
	if (!g)
		return;
	g->ClearRect(Position.X - 2, Position.Y - 2, Size.X + 4, Size.Y + 4);
	g->DrawRect(Position.X, Position.Y, Size.X, Size.Y, 255, 255, 255, 255);
}

void FileBrowserActivity::OnTryExit(ExitMethod)
{
	Exit();
}

void FileBrowserActivity::OnMouseDown(int x, int y, unsigned)
{
	// The comparisons are strict, so a press exactly on the left or top border line counts as
	// outside and closes the browser.
	if (!(x > Position.X && x < Position.X + Size.X && y > Position.Y && y < Position.Y + Size.Y))
		Exit();
}
