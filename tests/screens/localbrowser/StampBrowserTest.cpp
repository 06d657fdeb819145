// The stamp browser over stamps the test makes: pages of twenty, the page buttons, selection by
// name with the middle button, deleting on a task (also when a stamp cannot be deleted), the
// page after a deletion or rescan, the keys that decide the move to the front, and stamps
// folders that are not as the program left them.

#include "screens/LocalSaveFiles.h"
#include "screens/ScreenFixture.h"
#include "screens/localbrowser/LocalBrowserController.h"
#include "screens/localbrowser/LocalBrowserModel.h"
#include "screens/localbrowser/LocalBrowserView.h"

#include "client/SaveFile.h"
#include "interface/ConfirmPrompt.h"
#include "interface/ErrorMessage.h"
#include "interface/KeyCodes.h"
#include "interface/Pictures.h"
#include "interface/SaveButton.h"
#include "interface/TaskWindow.h"

#include <gtest/gtest.h>

namespace
{

class StampBrowserTest : public ScreenTest
{
protected:
	StampBrowserTest()
	{
		// The clock reads the fixture's own counter, so a test decides when each stamp is made. It
		// holds this, and the client outlives the fixture, so the destructor has to replace it.
		TheClient().SetStampClock([this] { return now; });
	}
	~StampBrowserTest() override
	{
		// The controller goes first, so that no view with tiles is left when the thumbnails are
		// shut down.
		controller.reset();
		// A clock that captures nothing and stands at the value from which now starts.
		TheClient().SetStampClock([] { return int64_t(0x5f5e1000); });
		ThumbnailBroker::Instance().Shutdown();
		FlushThumbnails();
	}

	// Stamps of DUST, the first made first (so listed last); their ids in the order made.
	std::vector<std::string> MakeStamps(int count)
	{
		std::vector<std::string> ids;
		// The clock moves on by one after each stamp, so no two are made at the same moment, and a
		// second call would go on from there.
		for (int i = 0; i < count; i++, now++)
			ids.push_back(TheClient().AddStamp(SmallSave(PT_DUST, 4 + i % 40).get()));
		return ids;
	}
	LocalBrowserController* Open()
	{
		// The callback counts exits in controllerExits, which the tests use to see that the end is
		// reported once.
		controller = std::make_unique<LocalBrowserController>(NewExitCounter());
		manager.ShowWindow(View());
		return controller.get();
	}
	LocalBrowserView* View() { return controller->GetView(); }
	// The tiles of the shown page only, fetched anew on each call because turning the page or
	// deleting replaces them.
	std::vector<ui::SaveButton*> Tiles() { return View()->GetStampButtons(); }
	std::string PageText() { return View()->GetPageLabel()->GetText(); }
	void ClickTile(int index, unsigned button = 1)
	{
		// The index is a place on the shown page, not in the whole list; at() throws when the page
		// has no such tile.
		ui::SaveButton* tile = Tiles().at(index);
		// A position within the view serves as one on the screen, which holds while the view
		// stands in the screen's top left corner.
		Click(tile->Position.X + tile->Size.X / 2, tile->Position.Y + tile->Size.Y / 2, button);
		Tick(); // as the main loop does between two clicks
	}
	void ClickButton(ui::Button* button)
	{
		// A failed ASSERT leaves only this helper, and the test itself goes on.
		ASSERT_TRUE(button->Visible);
		Click(button->Position.X + button->Size.X / 2, button->Position.Y + button->Size.Y / 2);
		Tick();
	}
	// Asks the client and not the view, so it covers all pages.
	std::vector<std::string> ListedStamps() { return TheClient().GetStamps(0, TheClient().GetStampsCount()); }
	// Runs the main loop until the task window that removes stamps has gone.
	bool RemovalEnds()
	{
		// Only the window on top counts: an error shown over the task window ends the wait as
		// well. The test with a failing deletion therefore dismisses its error first.
		return RunUntil([&] { return dynamic_cast<TaskWindow*>(manager.GetTopWindow()) == nullptr; }, [&] { Tick(); });
	}

	int64_t now = 0x5f5e1000;
	std::unique_ptr<LocalBrowserController> controller;
};

} // namespace

TEST_F(StampBrowserTest, NoStampsShowPageOneOfOneWithoutPageButtons)
{
	Open();
	// No stamps still make one page, never "1 of 0".
	EXPECT_EQ(PageText(), "Page 1 of 1");
	EXPECT_FALSE(View()->GetPreviousButton()->Visible);
	EXPECT_FALSE(View()->GetNextButton()->Visible);
	EXPECT_FALSE(View()->GetDeleteButton()->Visible);
	EXPECT_TRUE(Tiles().empty());
}

TEST_F(StampBrowserTest, TwentyOneStampsGiveTwoPagesTurnedByButtonsAndWheel)
{
	// One more than a page holds, so the second page has a single tile.
	std::vector<std::string> made = MakeStamps(21);
	Open();
	EXPECT_EQ(PageText(), "Page 1 of 2");
	ASSERT_EQ(Tiles().size(), 20u);
	EXPECT_EQ(Tiles()[0]->GetSaveFile()->GetFileName(), made.back()) << "newest first";
	EXPECT_EQ(Tiles()[0]->Position, ui::Point(2, 52));
	EXPECT_EQ(Tiles()[0]->Size, ui::Point(121, 85));
	// Five tiles to a row, four pixels apart. Tile 19 is in column 19 % 5 = 4 and row 19 / 5 = 3,
	// which gives (502, 319).
	EXPECT_EQ(Tiles()[19]->Position, ui::Point(4 * 125 + 2, 3 * 89 + 52));
	EXPECT_FALSE(View()->GetPreviousButton()->Visible);
	EXPECT_TRUE(View()->GetNextButton()->Visible);

	ClickButton(View()->GetNextButton());
	EXPECT_EQ(PageText(), "Page 2 of 2");
	ASSERT_EQ(Tiles().size(), 1u);
	// The list runs from the newest to the oldest, so the first stamp made is alone on the last
	// page.
	EXPECT_EQ(Tiles()[0]->GetSaveFile()->GetFileName(), made.front());
	EXPECT_TRUE(View()->GetPreviousButton()->Visible);
	EXPECT_FALSE(View()->GetNextButton()->Visible);

	// A notch of -1 turns to the next page and one of 1 to the previous. At either end the page
	// stays as it is.
	manager.onMouseWheel(300, 200, -1);
	EXPECT_EQ(PageText(), "Page 2 of 2") << "no page after the last";
	manager.onMouseWheel(300, 200, 1);
	EXPECT_EQ(PageText(), "Page 1 of 2");
	manager.onMouseWheel(300, 200, 1);
	EXPECT_EQ(PageText(), "Page 1 of 2") << "no page before the first";

	// The wheel has led back to page one. Its first tile is fetched anew on each pass, and only
	// that tile's picture is waited for.
	ASSERT_TRUE(RunUntil([&] { return Tiles()[0]->GetThumbnail() != nullptr; },
	                     [&]
	                     {
		                     Tick();
		                     FlushThumbnails();
	                     }));
	Tick();
	manager.Draw();
	SavePicture(graphics, "stamp_browser", 0, 0, 629, 424, 2);
}

TEST_F(StampBrowserTest, TheMiddleButtonSelectsAndDeleteAsksAboutTheCount)
{
	MakeStamps(3);
	Open();
	ClickTile(0, 2);
	EXPECT_TRUE(View()->GetDeleteButton()->Visible);
	ClickButton(View()->GetDeleteButton());
	// The bar right after "stamp" proves the singular, as "stamps" would not match.
	EXPECT_NE(WindowText(manager.GetTopWindow()).find("Delete stamps|Are you sure you want to delete 1 stamp|"),
	          std::string::npos)
	    << WindowText(manager.GetTopWindow());
	// Cancelling keeps the selection, so the next click adds a second stamp to it.
	Key(ui::KEY_ESCAPE);

	ClickTile(2, 2);
	EXPECT_EQ(controller->GetModel()->GetSelected().size(), 2u);
	EXPECT_TRUE(Tiles()[0]->selected && Tiles()[2]->selected && !Tiles()[1]->selected);
	ClickButton(View()->GetDeleteButton());
	EXPECT_NE(WindowText(manager.GetTopWindow()).find("Are you sure you want to delete 2 stamps|"), std::string::npos);
	Key(ui::KEY_ESCAPE);

	// Deselecting both hides the button again.
	ClickTile(0, 2);
	EXPECT_TRUE(View()->GetDeleteButton()->Visible);
	ClickTile(2, 2);
	EXPECT_FALSE(View()->GetDeleteButton()->Visible);
}

TEST_F(StampBrowserTest, DeletingTheSelectedStampsRemovesTheirFilesAndEntries)
{
	std::vector<std::string> made = MakeStamps(4);
	Open();
	// Four stamps are listed newest first, so tiles 0 to 3 are made[3], made[2], made[1] and
	// made[0].
	ClickTile(0, 2); // made[3]
	ClickTile(2, 2); // made[1]
	ClickButton(View()->GetDeleteButton());
	Key(ui::KEY_RETURN);
	// The files are removed by a task, so nothing may be checked before its window has gone.
	ASSERT_TRUE(RemovalEnds());
	EXPECT_EQ(manager.GetTopWindow(), View());
	EXPECT_FALSE(std::filesystem::exists("stamps/" + made[3] + ".stm"));
	EXPECT_FALSE(std::filesystem::exists("stamps/" + made[1] + ".stm"));
	EXPECT_TRUE(std::filesystem::exists("stamps/" + made[2] + ".stm"));
	EXPECT_EQ(ListedStamps(), (std::vector<std::string>{made[2], made[0]}));
	// The list file holds the ids one after another, newest first, and a zero byte at the end.
	// That byte is built by count because the literal "\0" would append nothing.
	EXPECT_EQ(FileText("stamps/stamps.def"), made[2] + made[0] + std::string(1, '\0'));
	ASSERT_EQ(Tiles().size(), 2u);
	// The selection is kept by name, so the names of deleted stamps must leave it; otherwise the
	// delete button would stay.
	EXPECT_TRUE(controller->GetModel()->GetSelected().empty());
	EXPECT_FALSE(View()->GetDeleteButton()->Visible);
}

TEST_F(StampBrowserTest, AStampThatCannotBeDeletedIsNamedAndTheTaskFails)
{
	std::vector<std::string> made = MakeStamps(2);
	std::filesystem::remove("stamps/" + made[0] + ".stm");
	// A folder with something in it takes the place of the stamp's file, and a plain removal
	// cannot delete it.
	std::filesystem::create_directories("stamps/" + made[0] + ".stm/inside");
	Open();
	// Selected by name, as the selection is kept.
	controller->Selected(made[0], true);
	controller->Selected(made[1], true);
	ClickButton(View()->GetDeleteButton());
	Key(ui::KEY_RETURN);
	ASSERT_TRUE(
	    RunUntil([&] { return dynamic_cast<ErrorMessage*>(manager.GetTopWindow()) != nullptr; }, [&] { Tick(); }));
	EXPECT_NE(WindowText(manager.GetTopWindow()).find("Error|Could not delete the stamp " + made[0] + "|"),
	          std::string::npos)
	    << WindowText(manager.GetTopWindow());
	Key(ui::KEY_RETURN);
	ASSERT_TRUE(RemovalEnds());
	// The stamp that failed stays in the list, and its failure did not keep the other from being
	// removed.
	EXPECT_EQ(ListedStamps(), (std::vector<std::string>{made[0]}));
	EXPECT_FALSE(std::filesystem::exists("stamps/" + made[1] + ".stm"));
}

TEST_F(StampBrowserTest, APagePastTheLastAfterADeletionShowsTheLastPage)
{
	MakeStamps(21);
	Open();
	// Page two holds one stamp. Deleting it leaves twenty, exactly one page, so the page being
	// shown no longer exists.
	ClickButton(View()->GetNextButton());
	ClickTile(0, 2);
	ClickButton(View()->GetDeleteButton());
	Key(ui::KEY_RETURN);
	ASSERT_TRUE(RemovalEnds());
	EXPECT_EQ(PageText(), "Page 1 of 1");
	EXPECT_EQ(Tiles().size(), 20u);
	EXPECT_FALSE(View()->GetNextButton()->Visible);
}

TEST_F(StampBrowserTest, RescanFindsTheStampFilesAndKeepsToTheLastPage)
{
	std::vector<std::string> made = MakeStamps(21);
	Open();
	ClickButton(View()->GetNextButton());
	// The list loses all but one stamp; a rescan brings the files back.
	std::filesystem::remove("stamps/stamps.def");
	// Keeps only the file of made[0]. The client still has all 21 in memory, so the browser is on
	// page two when the rescan shortens the list.
	for (int i = 1; i < 21; i++)
		std::filesystem::remove("stamps/" + made[i] + ".stm");
	ClickButton(View()->GetRescanButton());
	EXPECT_NE(WindowText(manager.GetTopWindow()).find("Rescan|Rescanning the stamps folder can find stamps added"),
	          std::string::npos);
	Key(ui::KEY_RETURN);
	EXPECT_EQ(ListedStamps(), (std::vector<std::string>{made[0]}));
	EXPECT_EQ(PageText(), "Page 1 of 1");
	EXPECT_EQ(Tiles().size(), 1u);
}

TEST_F(StampBrowserTest, AStampsFolderWithStrayFilesAndNoListStillOpens)
{
	std::filesystem::create_directory("stamps");
	WriteText("stamps/notes.txt", "hello");
	WriteText("stamps/0123456789.stm", "not a save");
	WriteText("stamps/zzzzzzzzzz.stm", "");
	// The client reads the folder again, now that it holds stray files and no list.
	TheClient().LoadStamps();
	Open();
	// Without a list the files are not picked up by themselves; that takes the rescan below.
	EXPECT_EQ(PageText(), "Page 1 of 1");
	EXPECT_TRUE(Tiles().empty());

	ClickButton(View()->GetRescanButton());
	Key(ui::KEY_RETURN);
	EXPECT_EQ(ListedStamps(), (std::vector<std::string>{"0123456789"}));
	ASSERT_EQ(Tiles().size(), 1u) << "a stamp that does not read is shown without a picture";
	// Listed although it cannot be read, so whoever uses a tile's save must expect null here. The
	// drawing below goes through that case.
	EXPECT_EQ(Tiles()[0]->GetSaveFile()->GetGameSave(), nullptr);
	Tick();
	manager.Draw();
}

TEST_F(StampBrowserTest, LeftCtrlBeforeTheClickKeepsTheStampsPlace)
{
	std::vector<std::string> made = MakeStamps(3);
	Open();
	// Has to be the last key before the click, as the second half of the test shows.
	Key(ui::KEY_LCTRL);
	ui::SaveButton* oldest = Tiles().at(2);
	// Not ClickTile, which ticks at once and would end the browser before the state between click
	// and tick can be checked.
	Click(oldest->Position.X + 20, oldest->Position.Y + 20);
	EXPECT_EQ(controller->GetSave()->GetFileName(), made[0]);
	EXPECT_FALSE(controller->GetMoveToFront());
	EXPECT_FALSE(controller->HasExited) << "the choice ends the browser on the next tick";
	Tick();
	EXPECT_TRUE(controller->HasExited);
	EXPECT_EQ(controllerExits, 1);
	EXPECT_NE(manager.GetTopWindow(), View());

	// Any other key since: the stamp moves to the front.
	controller.reset();
	// The counter belongs to the fixture, so the first browser's exit would otherwise be counted
	// with the second's.
	controllerExits = 0;
	Open();
	Key(ui::KEY_LCTRL);
	// Pressing another key after Left Ctrl undoes its effect, and the move to the front is back.
	Key('a', 'a');
	ClickTile(0);
	EXPECT_TRUE(controller->GetMoveToFront());
	EXPECT_TRUE(controller->HasExited);
}

TEST_F(StampBrowserTest, EscapeLeavesWithoutAStamp)
{
	MakeStamps(1);
	Open();
	Key(ui::KEY_ESCAPE);
	EXPECT_TRUE(controller->HasExited);
	// A null save tells the opener that nothing was chosen.
	EXPECT_EQ(controller->GetSave(), nullptr);
	EXPECT_EQ(controllerExits, 1);
	Tick();
	EXPECT_EQ(controllerExits, 1) << "told once";
}
