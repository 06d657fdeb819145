// The local save-file browser over a folder the test prepares: the grid and its order, scrolling
// to the last row, files that are no save, search, renaming and deleting through the tiles'
// menus, opening, closing, and closing while the files still load.

#include "screens/LocalSaveFiles.h"
#include "screens/ScreenFixture.h"
#include "screens/filebrowser/FileBrowserActivity.h"
#include "screens/filebrowser/LoadFilesTask.h"

#include "client/LocalSaveNames.h"
#include "client/SaveFile.h"
#include "client/online/Client.h"
#include "interface/ConfirmPrompt.h"
#include "interface/ErrorMessage.h"
#include "interface/FileSelectedCallback.h"
#include "interface/KeyCodes.h"
#include "interface/Pictures.h"
#include "interface/ProgressBar.h"
#include "interface/SaveButton.h"
#include "interface/ScrollPanel.h"
#include "interface/TextPrompt.h"
#include "interface/Textbox.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace
{

// Belongs to the fixture and not to the callback, since the browser's callback is destroyed when
// the browser closes and the tests still want to read what it was told.
struct SelectionRecord
{
	std::vector<std::string> chosen; // the file names handed over
	// Doubles as the sign that the browser has closed: the fixture's destructor reads it to decide
	// whether a browser is left to take down.
	bool callbackDeleted = false;
};

// Keeps a reference to the record, so the record must outlive every browser that holds such a
// callback.
class RecordingSelection : public FileSelectedCallback
{
public:
	explicit RecordingSelection(SelectionRecord& record) : record(record) {}
	~RecordingSelection() override { record.callbackDeleted = true; }
	// Owns the file it is handed: the name is copied out first, then the file is deleted. The
	// browser therefore has to pass an object that none of its tiles still uses.
	void FileSelected(SaveFile* file) override
	{
		record.chosen.push_back(file->GetFileName());
		delete file;
	}

private:
	SelectionRecord& record;
};

class FileBrowserTest : public ScreenTest
{
protected:
	FileBrowserTest() { std::filesystem::create_directory("Saves"); }
	~FileBrowserTest() override
	{
		// A browser that closed has already destroyed its callback, and the pointer to it must not
		// be used again. One that is still open is taken off the screen before it is deleted.
		if (!record.callbackDeleted)
		{
			browser->Hide();
			delete browser;
		}
		// The broker is shared through Instance() and outlives this test. It is shut down here, in
		// the destructor's body, while the fixture's members and its base class still exist.
		ThumbnailBroker::Instance().Shutdown();
		FlushThumbnails();
	}

	// Save files "Saves/<name>.qzc", each of DUST at a position of its own.
	static void MakeSaves(int count, const std::string& prefix = "save")
	{
		// The position tells the files apart by content: save0 has its particle at 4, save1 at 5.
		// It repeats after forty files, so save40 is at 4 again.
		for (int i = 0; i < count; i++)
			WriteBytes("Saves/" + prefix + std::to_string(i) + ".qzc", SaveBytes(PT_DUST, 4 + i % 40));
	}
	// Opens the browser over "Saves/" and runs the main loop until the grid is shown or the
	// folder found empty.
	FileBrowserActivity* OpenAndWait()
	{
		// Each opening needs a new callback, because the previous one went with its browser.
		browser = new FileBrowserActivity("Saves/", new RecordingSelection(record));
		// EXPECT and not ASSERT, since a function that returns a value cannot use the ASSERT
		// macros.
		EXPECT_TRUE(WaitUntilShown());
		return browser;
	}
	// Needs both signs: the load has ended and the progress bar is hidden. Used after opening, and
	// again after a search, a rename or a deletion, each of which fills the grid anew.
	bool WaitUntilShown()
	{
		return RunUntil([&] { return !browser->Loading() && !browser->GetProgressBar()->Visible; }, [&] { Tick(); });
	}
	// Gives the tiles of this moment. The pointers are good only until the grid is rebuilt, so the
	// tests ask again after each change. The cast is unchecked and relies on every shown tile
	// being a SaveButton.
	std::vector<ui::SaveButton*> Tiles()
	{
		std::vector<ui::SaveButton*> tiles;
		for (ui::Component* c : browser->ShownTiles())
			tiles.push_back(static_cast<ui::SaveButton*>(c));
		return tiles;
	}
	// Looks for the display name, without folder or extension: "save0" and not "Saves/save0.qzc".
	ui::SaveButton* TileOf(const std::string& shownName)
	{
		for (ui::SaveButton* tile : Tiles())
			if (tile->GetSaveFile()->GetDisplayName() == shownName)
				return tile;
		ADD_FAILURE() << "no tile " << shownName;
		return nullptr;
	}
	// Where a person clicks on a tile: its middle, on the screen.
	ui::Point Middle(ui::SaveButton* tile)
	{
		// A tile's Position is relative to the panel that holds it, so the screen position is
		// asked for instead. For a tile of 106 by 78 the middle is 53 right and 39 down from its
		// corner.
		return tile->GetScreenPos() + ui::Point(tile->Size.X / 2, tile->Size.Y / 2);
	}
	// Right-clicks the tile and clicks the menu's entry.
	void ChooseFromMenu(ui::SaveButton* tile, const std::string& entry)
	{
		ui::Point at = Middle(tile);
		Click(at.X, at.Y, 3);
		Tick(); // the main loop passes at least once before the next click
		// The right click has put the menu on top. Its buttons are placed relative to the menu,
		// hence the sum of both positions below.
		ui::Window* menu = manager.GetTopWindow();
		for (ui::Button* item : Parts<ui::Button>(menu))
		{
			if (item->GetText() != entry)
				continue;
			ui::Point itemAt = menu->Position + item->Position + ui::Point(item->Size.X / 2, item->Size.Y / 2);
			Click(itemAt.X, itemAt.Y);
			// Leaves at once, because the click can close the menu and with it the buttons this
			// loop runs over.
			return;
		}
		ADD_FAILURE() << "no menu entry " << entry;
	}
	// Answers the blocking dialogues in their nested loops, one answer each, in order: each
	// answer sees the dialogue on top and may type into it before it presses a key.
	void Answer(std::vector<std::function<void(ui::Window*)>> answers)
	{
		// Shared, because std::function copies its target: all copies then take from the same
		// queue. A vector captured by value could not be changed in the lambda either.
		auto queue = std::make_shared<std::vector<std::function<void(ui::Window*)>>>(std::move(answers));
		// Replaces the previous handler together with any answers left in it. It has to be set
		// before the action that opens the dialogue, as that action blocks until the dialogue is
		// answered.
		platform.nestedLoop = [this, queue]
		{
			ui::Window* top = manager.GetTopWindow();
			// Noted before anything is answered, so an unexpected dialogue counts too and shows up
			// in the size of asked.
			asked.push_back(WindowText(top));
			// With no answer left, Escape ends the dialogue; otherwise the nested loop would wait
			// for good.
			if (queue->empty())
			{
				Key(ui::KEY_ESCAPE);
				return;
			}
			// Copied and removed from the queue before it runs: the key it presses may lead to the
			// next dialogue, which must find the next answer and not this one.
			auto answer = queue->front();
			queue->erase(queue->begin());
			answer(top);
		};
	}
	std::function<void(ui::Window*)> TypeAndConfirm(const std::string& text)
	{
		// Takes the text by value, since the answer runs long after this function has returned.
		return [this, text](ui::Window* prompt)
		{
			Parts<ui::Textbox>(prompt).at(0)->SetText(text);
			Key(ui::KEY_RETURN);
		};
	}
	std::function<void(ui::Window*)> Press(int key)
	{
		return [this, key](ui::Window*) { Key(key); };
	}

	FileBrowserActivity* browser = nullptr;
	// The callbacks refer to this very object, so a test that opens a second browser assigns a
	// fresh record to it first.
	SelectionRecord record;
	std::vector<std::string> asked; // the texts of the blocking dialogues, in order
};

} // namespace

TEST_F(FileBrowserTest, FiveFilesGiveFourTilesAndOneTheLastFileTopLeft)
{
	MakeSaves(5);
	// The expected order comes from the listing itself, so the test assumes nothing about how a
	// folder's files are sorted.
	std::vector<std::string> listed = Client::DirectorySearch("Saves/", "", ".qzc");
	OpenAndWait();
	std::vector<ui::SaveButton*> tiles = Tiles();
	ASSERT_EQ(tiles.size(), 5u);
	// Tiles are made from the last file of the listing to the first.
	for (int i = 0; i < 5; i++)
	{
		EXPECT_EQ(tiles[i]->GetSaveFile()->GetFileName(), listed[4 - i]);
		// Four tiles to a row, four pixels apart. Tile 3 is at (2 + 110 * 3, 2) = (332, 2); tile 4
		// starts the second row at (2, 2 + 82) = (2, 84).
		EXPECT_EQ(tiles[i]->Position, ui::Point(2 + (106 + 4) * (i % 4), 2 + (78 + 4) * (i / 4))) << i;
		EXPECT_EQ(tiles[i]->Size, ui::Point(106, 78));
	}
	EXPECT_EQ(tiles[0]->GetSaveFile()->GetDisplayName(), SaveDisplayName(listed.back()));
	EXPECT_FALSE(browser->GetInfoText()->Visible);

	auto allPictures = [&]
	{
		for (ui::SaveButton* tile : tiles)
			if (!tile->GetThumbnail())
				return false;
		return true;
	};
	// Pictures are made apart from the main loop, so each pass both ticks and flushes until every
	// tile has its own.
	ASSERT_TRUE(RunUntil(allPictures,
	                     [&]
	                     {
		                     Tick();
		                     FlushThumbnails();
	                     }));
	Tick();
	manager.Draw();
	SavePicture(graphics, "file_browser", browser->Position.X - 4, browser->Position.Y - 4, 458, 308, 2);
}

TEST_F(FileBrowserTest, ThirteenFilesScrollFarEnoughToShowTheFourthRow)
{
	MakeSaves(13);
	OpenAndWait();
	ui::ScrollPanel* list = browser->GetItemList();
	// Thirteen tiles at four a row need four rows, the last with a single tile: 82 * 4 = 328
	// pixels.
	EXPECT_EQ(list->ContentSize.Y, (78 + 4) * 4);
	ui::Point inside = list->GetScreenPos() + ui::Point(50, 50);
	MoveMouse(inside.X, inside.Y);
	// Far more notches than four rows need, so the list must also stop at its end.
	for (int i = 0; i < 40; i++)
		manager.onMouseWheel(inside.X, inside.Y, -1);
	// The panel may need several ticks to come to rest; the result is checked by the next line and
	// not here.
	RunUntil([&] { return list->GetScrollLimit() == 1; }, [&] { Tick(); });
	EXPECT_EQ(list->GetScrollLimit(), 1);
	ui::SaveButton* last = Tiles().back();
	EXPECT_EQ(last->Position.Y, 2 + (78 + 4) * 3);
	// The last tile's lower edge is at 248 + 78 = 326 in the content. The offset is negative once
	// scrolled down and must bring that edge within the panel's height.
	EXPECT_LE(last->Position.Y + last->Size.Y + list->ContentOffset.Y, list->Size.Y) << "wholly in view";
}

TEST_F(FileBrowserTest, FilesThatAreNoSaveAreLeftOut)
{
	MakeSaves(1, "good");
	// The length is given because the text begins with a zero byte, at which a plain C string
	// would end and leave the file empty.
	WriteText("Saves/noise.qzc", std::string("\x00\xff garbage \x01QZS1", 16));
	WriteText("Saves/empty.qzc", "");
	WriteText("Saves/cut.qzc",
	          []
	          {
		          // Kept in a variable so that both iterators come from the same bytes. The first
		          // twenty are a save that breaks off early.
		          auto b = SaveBytes();
		          return std::string(b.begin(), b.begin() + 20);
	          }());
	std::filesystem::create_directory("Saves/folder.qzc");
	// Opening a pipe for reading normally waits for a writer, and there is none here. A load that
	// tried to open it would hang.
	ASSERT_EQ(mkfifo("Saves/pipe.qzc", 0600), 0);
	// A valid save, left out for its extension alone.
	WriteBytes("Saves/other.txt", SaveBytes());
	OpenAndWait();
	ASSERT_EQ(Tiles().size(), 1u);
	EXPECT_EQ(Tiles()[0]->GetSaveFile()->GetDisplayName(), "good0");
}

TEST_F(FileBrowserTest, NoFilesAndNoFolderSayNoSavesFound)
{
	OpenAndWait();
	EXPECT_TRUE(Tiles().empty());
	EXPECT_TRUE(browser->GetInfoText()->Visible);
	EXPECT_EQ(browser->GetInfoText()->GetText(), "No saves found");
	Key(ui::KEY_ESCAPE);
	EXPECT_TRUE(record.callbackDeleted);

	record = SelectionRecord();
	// Works because the folder is empty; std::filesystem::remove refuses a folder with entries.
	std::filesystem::remove("Saves");
	OpenAndWait();
	EXPECT_TRUE(browser->GetInfoText()->Visible);
}

TEST_F(FileBrowserTest, TheSearchFiltersOnceTheLoadIsDone)
{
	MakeSaves(2, "lake");
	MakeSaves(3, "pond");
	// Opened without waiting, because the first letter has to arrive while the load still runs.
	browser = new FileBrowserActivity("Saves/", new RecordingSelection(record));
	ui::Textbox* search = Parts<ui::Textbox>(browser).at(0);
	search->SetText("");
	Click(search->GetScreenPos().X + 5, search->GetScreenPos().Y + 5);
	Type("l"); // a change typed while the load runs starts nothing
	ASSERT_TRUE(WaitUntilShown());
	// All five are shown although the field already holds "l", which would have left only the two
	// lakes.
	EXPECT_EQ(Tiles().size(), 5u);
	// The field now reads "la", and the search uses the whole text, including the letter typed
	// during the load.
	Type("a");
	ASSERT_TRUE(WaitUntilShown());
	EXPECT_EQ(Tiles().size(), 2u);
	for (ui::SaveButton* tile : Tiles())
		EXPECT_EQ(tile->GetSaveFile()->GetDisplayName().substr(0, 4), "lake");
}

TEST_F(FileBrowserTest, RenamingThroughTheMenuRenamesTheFile)
{
	MakeSaves(2);
	OpenAndWait();
	Answer({TypeAndConfirm("renamed")});
	ChooseFromMenu(TileOf("save0"), "Rename");
	ASSERT_EQ(asked.size(), 1u);
	EXPECT_NE(asked[0].find("Rename|Change save name|save0|"), std::string::npos) << asked[0];
	EXPECT_FALSE(std::filesystem::exists("Saves/save0.qzc"));
	// The position 4 is that of the old save0, so the file was moved with its content.
	EXPECT_EQ(SavedParticle("Saves/renamed.qzc"), std::make_pair(int(PT_DUST), 4));
	ASSERT_TRUE(WaitUntilShown());
	EXPECT_EQ(Tiles().size(), 2u);
	EXPECT_NE(TileOf("renamed"), nullptr);
}

TEST_F(FileBrowserTest, RenamingNeverReplacesASaveUnaskedNorLeavesTheFolder)
{
	MakeSaves(2);
	OpenAndWait();
	struct Case
	{
		std::string typed;
		const char* said;
	};
	const Case refused[] = {
	    {"", "Error|No save name given|"},
	    {"../x", "Error|A save name cannot hold \"/\" or \"\\\"|"},
	    {"a/b", "Error|A save name cannot hold \"/\" or \"\\\"|"},
	    {"..", "Error|A save name cannot hold \"..\"|"},
	};
	for (const Case& c : refused)
	{
		asked.clear();
		// The first answer types the name, the second dismisses the error that follows; asked[0]
		// is thus the prompt and asked[1] the error.
		Answer({TypeAndConfirm(c.typed), Press(ui::KEY_RETURN)});
		browser->RenameSave(TileOf("save0")->GetSaveFile());
		ASSERT_EQ(asked.size(), 2u) << c.typed;
		EXPECT_NE(asked[1].find(c.said), std::string::npos) << asked[1];
	}
	EXPECT_TRUE(std::filesystem::exists("Saves/save0.qzc"));
	// Where "../x" would have landed, one folder above Saves.
	EXPECT_FALSE(std::filesystem::exists("x.qzc"));
	EXPECT_EQ(FolderEntries("Saves"), 2);

	// Onto another save's name: asked, and cancelling keeps both files.
	asked.clear();
	Answer({TypeAndConfirm("save1"), Press(ui::KEY_ESCAPE)});
	browser->RenameSave(TileOf("save0")->GetSaveFile());
	ASSERT_EQ(asked.size(), 2u);
	EXPECT_NE(asked[1].find("Overwrite file|Are you sure you wish to overwrite\nSaves/save1.qzc|"), std::string::npos)
	    << asked[1];
	// The positions 4 and 5 show that both files kept their own content, not merely their names.
	EXPECT_EQ(SavedParticle("Saves/save0.qzc"), std::make_pair(int(PT_DUST), 4));
	EXPECT_EQ(SavedParticle("Saves/save1.qzc"), std::make_pair(int(PT_DUST), 5));

	// Confirmed, it replaces the other.
	Answer({TypeAndConfirm("save1"), Press(ui::KEY_RETURN)});
	browser->RenameSave(TileOf("save0")->GetSaveFile());
	EXPECT_FALSE(std::filesystem::exists("Saves/save0.qzc"));
	// Position 4 under the name save1: the content of save0 took the place of the other.
	EXPECT_EQ(SavedParticle("Saves/save1.qzc"), std::make_pair(int(PT_DUST), 4));
}

TEST_F(FileBrowserTest, DeletingThroughTheMenuAsksThenRemovesTheFile)
{
	MakeSaves(2);
	OpenAndWait();
	Answer({Press(ui::KEY_ESCAPE)});
	ChooseFromMenu(TileOf("save1"), "Delete");
	ASSERT_EQ(asked.size(), 1u);
	EXPECT_NE(asked[0].find("Delete Save|Are you sure you want to delete save1.qzc?|"), std::string::npos) << asked[0];
	EXPECT_TRUE(std::filesystem::exists("Saves/save1.qzc"));

	Answer({Press(ui::KEY_RETURN)});
	ChooseFromMenu(TileOf("save1"), "Delete");
	// asked is not cleared between the two rounds, so the second question makes two. The size is
	// tested again in the message because asked[1] may not exist when the check fails.
	ASSERT_EQ(asked.size(), 2u) << (asked.size() > 1 ? asked[1] : "");
	EXPECT_FALSE(std::filesystem::exists("Saves/save1.qzc"));
	ASSERT_TRUE(WaitUntilShown());
	ASSERT_EQ(Tiles().size(), 1u);
	EXPECT_EQ(Tiles()[0]->GetSaveFile()->GetDisplayName(), "save0");
}

TEST_F(FileBrowserTest, AFailedDeleteSaysError)
{
	MakeSaves(1);
	OpenAndWait();
	std::filesystem::remove("Saves/save0.qzc"); // gone behind the browser's back
	asked.clear();
	// One Return confirms the deletion, the other dismisses the error.
	Answer({Press(ui::KEY_RETURN), Press(ui::KEY_RETURN)});
	browser->DeleteSave(TileOf("save0")->GetSaveFile());
	ASSERT_EQ(asked.size(), 2u);
	EXPECT_NE(asked[1].find("Error|Could not delete file"), std::string::npos) << asked[1];
	// The folder is read again even after a failed deletion, so the tile of the vanished file goes
	// too.
	ASSERT_TRUE(WaitUntilShown());
	EXPECT_TRUE(browser->GetInfoText()->Visible);
}

TEST_F(FileBrowserTest, OpeningHandsOverOneCopyAndCloses)
{
	MakeSaves(3);
	OpenAndWait();
	ui::SaveButton* tile = TileOf("save2");
	ui::Point at = Middle(tile);
	Click(at.X, at.Y);
	Tick();
	// Comparing the whole list also catches a file handed over twice.
	ASSERT_EQ(record.chosen, (std::vector<std::string>{"Saves/save2.qzc"}));
	EXPECT_TRUE(record.callbackDeleted);
	EXPECT_EQ(manager.GetTopWindow(), host.get());

	// From the menu, whose window is the one on top while the entry is chosen.
	record = SelectionRecord();
	OpenAndWait();
	ChooseFromMenu(TileOf("save1"), "Open");
	Tick();
	EXPECT_EQ(record.chosen, (std::vector<std::string>{"Saves/save1.qzc"}));
	EXPECT_TRUE(record.callbackDeleted);
	EXPECT_EQ(manager.GetTopWindow(), host.get());
}

TEST_F(FileBrowserTest, APressOutsideCloses)
{
	MakeSaves(1);
	OpenAndWait();
	Click(browser->Position.X + 10, browser->Position.Y + 10);
	EXPECT_FALSE(record.callbackDeleted) << "inside";
	// Three pixels left of the window's edge, at the same height as the press inside.
	Click(browser->Position.X - 3, browser->Position.Y + 10);
	EXPECT_TRUE(record.callbackDeleted);
	EXPECT_TRUE(record.chosen.empty());
}

TEST_F(FileBrowserTest, ClosingWhileTheFilesLoadStopsTheLoad)
{
	// Enough files for the load to be still running when Escape arrives; the next check makes sure
	// of it.
	MakeSaves(60);
	browser = new FileBrowserActivity("Saves/", new RecordingSelection(record));
	EXPECT_TRUE(browser->Loading());
	Key(ui::KEY_ESCAPE);
	EXPECT_TRUE(record.callbackDeleted) << "closed, the load's thread joined";

	// A stopped load ends before its next file.
	LoadFilesTask task("Saves/", "");
	// Stopped before it starts, which makes the outcome independent of the thread's timing. It
	// also means that Start must not clear the request to stop.
	task.Stop();
	task.Start();
	// The results may be read only after the thread has ended.
	task.Join();
	EXPECT_TRUE(task.GetSaveFiles().empty());
}
