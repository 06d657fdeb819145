// The save tile: its name, score and vote bars, the thumbnail it asks for and when, what each
// mouse button and menu entry does, its drawing, and a tile destroyed before its picture comes.

#include "interface/SaveButton.h"
#include "WidgetFixture.h"
#include "interface/ContextMenu.h"

#include "client/GameSave.h"
#include "client/SaveFile.h"
#include "client/SaveRecord.h"
#include "client/http/Http.h"
#include "client/online/Client.h"
#include "client/online/ThumbnailBroker.h"
#include "common/Singleton.h"
#include "graphics/QziImage.h"
#include "graphics/Thumbnail.h"
#include "simulation/ElementNumbers.h"
#include "support/StandinServer.h"

#include <chrono>
#include <climits>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace
{

// Builds an 8 by 8 save holding a single particle, enough for a tile to have something to render.
// Callers release the pointer into SetGameSave.
std::unique_ptr<GameSave> SmallSave()
{
	auto save = std::make_unique<GameSave>(8, 8);
	Particle part{};
	part.type = PT_DMND;
	part.x = 10;
	part.y = 10;
	part.temp = 295.15f;
	*save << part;
	return save;
}

// The name comes before the author here, but SaveRecord's constructor takes the author first, so
// the two are swapped in the call.
SaveRecord* Record(int id, int up, int down, std::string name = "A save", std::string author = "someone")
{
	return new SaveRecord(id, 0, up, down, std::move(author), std::move(name));
}

// Without withSave the file has a name but no game save, which is the case where a tile has
// nothing to render.
SaveFile* LocalFile(std::string name, bool withSave = false)
{
	auto* file = new SaveFile(name);
	if (withSave)
		file->SetGameSave(SmallSave().release());
	return file;
}

// The score glyphs of a decimal text, as the tile builds them.
std::string ScoreGlyphs(const std::string& decimal)
{
	std::string glyphs;
	// Digits move up by 127, so '0' (48) becomes 175 and '9' (57) becomes 184. The minus sign is
	// kept as it is.
	for (char c : decimal)
		glyphs += c == '-' ? c : char(static_cast<unsigned char>(c) + 127);
	return glyphs;
}

// What each callback of the tile's action was told, in order.
struct Calls
{
	// Kept outside the action, because the tile deletes its action and the test still reads the
	// names afterwards.
	std::vector<std::string> names;
};

// Writes the callbacks of a tile into a Calls that must outlive it. The optional flag reports the
// moment of deletion, which lets a test check who deletes the action and when.
class RecordingAction : public ui::SaveButtonAction
{
public:
	RecordingAction(Calls& calls, bool* deleted = nullptr) : calls(calls), deleted(deleted) {}
	~RecordingAction() override
	{
		if (deleted)
			*deleted = true;
	}
	void ActionCallback(ui::SaveButton*) override { calls.names.push_back("action"); }
	void HistoryCallback(ui::SaveButton*) override { calls.names.push_back("history"); }
	void AuthorCallback(ui::SaveButton*) override { calls.names.push_back("author"); }
	void SelectedCallback(ui::SaveButton* sender) override
	{
		// Reads the tile's state during the callback, so the expected names hold only if the tile
		// changes selected before it calls.
		calls.names.push_back(sender->selected ? "selected" : "deselected");
	}

private:
	Calls& calls;
	bool* deleted;
};

class SaveButtonTest : public WidgetTest
{
protected:
	// The broker is shared by all tests in the process, so it is stopped and its queue flushed
	// here. This body runs before the base fixture is destroyed, while its members still exist.
	~SaveButtonTest() override
	{
		ThumbnailBroker::Instance().Shutdown();
		ThumbnailBroker::Instance().FlushThumbQueue();
	}

	// A tile of the online save browser's size at (20, 30), with an action.
	ui::SaveButton* Tile(ui::SaveButton* button)
	{
		// Adds the tile to the window before giving it an action that writes into the fixture's
		// calls. The same pointer comes back, so a test can create and register a tile in one
		// expression.
		Add(button);
		button->SetActionCallback(new RecordingAction(calls));
		return button;
	}

	// Flushes as the Client's tick does until the tile has its thumbnail.
	bool ThumbnailArrives(ui::SaveButton* button)
	{
		// The limit of ten seconds only matters on failure; the loop returns as soon as the
		// thumbnail is there.
		auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
		while (std::chrono::steady_clock::now() < end)
		{
			// Finished thumbnails reach their tiles in this call, so it has to be repeated on the
			// test's thread; sleeping alone would never show one.
			ThumbnailBroker::Instance().FlushThumbQueue();
			if (button->GetThumbnail())
				return true;
			std::this_thread::sleep_for(std::chrono::milliseconds(2));
		}
		return false;
	}

	Calls calls;
	const ui::Point at{20, 30}, size{121, 96};
};

} // namespace

// Checks the score text and both bar lengths, from ordinary votes to the ends of the int range.
TEST(SaveButtonVotes, ScoreAndBarsFollowTheVotes)
{
	struct Case
	{
		int up, down;
		std::string score;
		// The longest bar expected is 32. A side without votes gets -1 when the other side has
		// some, and both get 0 when neither has.
		int barUp, barDown;
	};
	for (const Case& test : {
	         // INT_MAX up and INT_MIN down differ by 2147483647 + 2147483648 = 4294967295, which
	         // does not fit in an int, so the subtraction has to be done in a wider type.
	         Case{5, 2, "3", 10, 3},
	         Case{100, 0, "100", 32, -1},
	         Case{0, 0, "0", 0, 0},
	         Case{1, 0, "1", 3, -1},
	         Case{33, 33, "0", 32, 32},
	         Case{35, 17, "18", 31, 15},
	         Case{2, 5, "-3", 3, 10},
	         // Counts no real save has: below zero they count as none, and the score is the
	         // true difference, without overflow.
	         Case{-5, 2, "-7", -1, 4},
	         Case{-1, -1000, "999", 0, 0},
	         Case{INT_MAX, INT_MIN, "4294967295", 32, -1},
	         Case{INT_MIN, INT_MAX, "-4294967295", -1, 32},
	     })
	{
		SCOPED_TRACE(std::to_string(test.up) + " up, " + std::to_string(test.down) + " down");
		ui::SaveButton button({0, 0}, {121, 96}, Record(7, test.up, test.down));
		EXPECT_EQ(button.GetVotesText(), ScoreGlyphs(test.score));
		EXPECT_EQ(button.GetVoteBarUp(), test.barUp);
		EXPECT_EQ(button.GetVoteBarDown(), test.barDown);
		// The length counts the minus sign too. For "-3" it is 2, so the background is one opening
		// glyph, one middle glyph and two closing ones. A score has at least one character, so n -
		// 1 cannot wrap.
		size_t n = test.score.size();
		EXPECT_EQ(button.GetVotesBackground(), "\xBB" + std::string(n - 1, '\xBC') + "\xB9\xBA");
		EXPECT_EQ(button.GetVotesBorder(), "\xAD" + std::string(n - 1, '\xAE') + "\xAB\xAC");
	}
}

TEST(SaveButtonName, ANameWiderThanTheTileIsCutWithDots)
{
	const std::string longName = "A rather long name for a save, much wider than any tile could be";
	const ui::Point size{106, 78};
	// Local and online saves are given the same name, because both kinds of tile must shorten it
	// alike.
	std::unique_ptr<ui::SaveButton> buttons[] = {
	    std::make_unique<ui::SaveButton>(ui::Point(), size, LocalFile(longName)),
	    std::make_unique<ui::SaveButton>(ui::Point(), size, Record(1, 0, 0, longName))};
	for (const auto& button : buttons)
	{
		const std::string& shown = button->GetShownName();
		// An assertion rather than an expectation, since the substr calls below need more than
		// three characters.
		ASSERT_GT(shown.size(), 3u);
		EXPECT_EQ(shown.substr(shown.size() - 3), "...");
		// The dots are taken off, so what remains can be compared with the start of the full name
		// and measured by itself.
		std::string kept = shown.substr(0, shown.size() - 3);
		EXPECT_EQ(longName.substr(0, kept.size()), kept);
		// The limit is 106 - 22 = 84 pixels for the kept part, without the dots.
		EXPECT_LE(Graphics::TextWidth(kept), size.X - 22);
		// Guards against a cut that meets the width by dropping nearly the whole name.
		EXPECT_GT(kept.size(), 10u);
	}
	ui::SaveButton fits(ui::Point(), size, Record(1, 0, 0, "Short"));
	EXPECT_EQ(fits.GetShownName(), "Short");
}

TEST_F(SaveButtonTest, ALocalSaveIsRenderedAtTheTilesSize)
{
	ui::SaveButton* button = Tile(new ui::SaveButton(at, size, LocalFile("drawn", true)));
	ui::SaveButton* empty = Tile(new ui::SaveButton(at, size, LocalFile("no save")));
	// The tile asks for its thumbnail during a tick, so neither tile would be waiting before this.
	Tick();
	EXPECT_TRUE(button->WaitingForThumbnail());
	EXPECT_FALSE(empty->WaitingForThumbnail());
	ASSERT_TRUE(ThumbnailArrives(button));
	EXPECT_FALSE(button->WaitingForThumbnail());
	// For the 121 by 96 tile the picture may be at most 118 wide and 71 high.
	EXPECT_LE(button->GetThumbnail()->width, size.X - 3);
	EXPECT_LE(button->GetThumbnail()->height, size.Y - 25);
	// Held: the next ticks ask for nothing.
	Tick();
	EXPECT_FALSE(button->WaitingForThumbnail());
}

TEST_F(SaveButtonTest, AnOnlineSaveWithItsDataLoadedIsRenderedNotDownloaded)
{
	SaveRecord* record = Record(55, 1, 1);
	record->SetGameSave(SmallSave().release());
	ui::SaveButton* button = Tile(new ui::SaveButton(at, size, record));
	Tick();
	ASSERT_TRUE(ThumbnailArrives(button));
}

TEST_F(SaveButtonTest, AnOnlineSaveDownloadsThePictureOfItsVersion)
{
	standin::Server server;
	HttpInit(nullptr);
	Client& client = Singleton<Client>::Instance();
	// The Client is a singleton, so its addresses are remembered here and put back at the end for
	// the tests that follow.
	const ServiceAddresses before = client.GetServiceAddresses();
	client.SetServiceAddresses({before.service, server.Url("")});
	SaveRecord* record = Record(91, 1, 1);
	record->version = 4321;
	std::vector<uint32_t> pixels(150 * 100, 0x204060);
	// The path is made of the save's ID and version, so a request for another version would miss
	// this route.
	server.Route("GET", "/91_4321_small.qzi", standin::Reply().Body(QziImage(150, 100, QziPlanes(pixels))));
	ui::SaveButton* button = Tile(new ui::SaveButton(at, size, record));
	Tick();
	ASSERT_TRUE(ThumbnailArrives(button));
	// The 150 by 100 picture is scaled to the free height of 96 - 25 = 71. The width follows as
	// 150 * 71 / 100 = 106.5, cut to 106.
	EXPECT_EQ(button->GetThumbnail()->width, 106);
	EXPECT_EQ(button->GetThumbnail()->height, 71);
	// The broker is shut down before the addresses change and HTTP ends, so that it is not still
	// working when they go.
	ThumbnailBroker::Instance().Shutdown();
	client.SetServiceAddresses(before);
	HttpDone();
}

TEST_F(SaveButtonTest, ANullThumbnailIsIgnoredAndNotAskedForAgain)
{
	ui::SaveButton* button = Tile(new ui::SaveButton(at, size, LocalFile("drawn", true)));
	// The broker's answer is taken away before it can come, so the tile keeps waiting.
	Tick();
	ThumbnailBroker::Instance().DetachThumbnailListener(button);
	// A null answer leaves the tile as it was: still waiting and without a picture.
	button->OnThumbnailReady(nullptr);
	EXPECT_TRUE(button->WaitingForThumbnail());
	EXPECT_EQ(button->GetThumbnail(), nullptr);
	// The first real picture ends the wait, even though it did not come through the broker.
	button->OnThumbnailReady(new Thumbnail(0, 0, nullptr, 10, 10));
	EXPECT_FALSE(button->WaitingForThumbnail());
	// A picture that comes when the tile already has one takes its place.
	button->OnThumbnailReady(new Thumbnail(0, 0, nullptr, 20, 10));
	EXPECT_EQ(button->GetThumbnail()->width, 20);
}

// Deletes half of the waiting tiles while their thumbnails are on the way, and checks that the
// others still get theirs.
TEST_F(SaveButtonTest, ATileDestroyedBeforeItsThumbnailArrivesGetsNothing)
{
	std::vector<ui::SaveButton*> tiles;
	for (int i = 0; i < 6; i++)
		tiles.push_back(Tile(new ui::SaveButton(at, size, LocalFile("drawn", true))));
	Tick();
	// Some go before the worker gets to them, some while it draws them.
	for (size_t i = 0; i < tiles.size(); i += 2)
	{
		// Taken out of the window first, because RemoveComponent leaves the deletion to the caller
		// and the window must not keep a pointer to a deleted tile.
		host->RemoveComponent(tiles[i]);
		delete tiles[i];
	}
	for (size_t i = 1; i < tiles.size(); i += 2)
		EXPECT_TRUE(ThumbnailArrives(tiles[i]));
	// Stops the broker and flushes once more, so that answers left for the deleted tiles are dealt
	// with inside this test.
	ThumbnailBroker::Instance().Shutdown();
	ThumbnailBroker::Instance().FlushThumbQueue();
}

TEST_F(SaveButtonTest, TheLeftButtonOpensAndTheAuthorLineAndHistorySpotHaveTheirOwnActions)
{
	ui::SaveButton* online = Tile(new ui::SaveButton(at, size, Record(3, 1, 0)));
	online->showVotes = true;
	// The middle of the tile, at (80, 70), away from both special spots.
	Click(at.X + 60, at.Y + 40);
	Click(at.X + 60, at.Y + size.Y - 5); // the author line
	Click(at.X + 4, at.Y + size.Y - 24); // the history spot
	online->showVotes = false;
	Click(at.X + 4, at.Y + size.Y - 24); // no history without the score
	// The last two clicks hit the same point, (24, 102). It gives "history" while the votes are
	// shown and "action" once they are not.
	EXPECT_EQ(calls.names, (std::vector<std::string>{"action", "author", "history", "action"}));
}

TEST_F(SaveButtonTest, TheBottomOfALocalTileOpensItLikeTheRest)
{
	// The local browser's author action is "Delete": a local tile has no author line.
	Tile(new ui::SaveButton(at, size, LocalFile("local")));
	// The same offset that gave "author" on the online tile in the test above.
	Click(at.X + 60, at.Y + size.Y - 5);
	EXPECT_EQ(calls.names, (std::vector<std::string>{"action"}));
}

TEST_F(SaveButtonTest, TheRightButtonOpensTheMenuWithoutPressingTheTile)
{
	ui::SaveButton* button = Tile(new ui::SaveButton(at, size, Record(3, 1, 0)));
	button->AddContextMenu(ui::SaveButton::OnlineSaveMenu);
	MoveMouse(at.X + 50, at.Y + 40);
	// Only the press is sent, which shows that the menu opens before the button is released.
	manager.onMouseClick(at.X + 50, at.Y + 40, 3);
	EXPECT_EQ(manager.GetTopWindow(), button->contextMenu);
	// The menu's corner is placed at the mouse, not at the tile.
	EXPECT_EQ(button->contextMenu->Position, ui::Point(at.X + 50, at.Y + 40));
	// The menu must be closed first, or the release below would go to it as the top window instead
	// of to the tile.
	manager.CloseWindow();
	// The left button's release alone, without its press on the tile, opens nothing.
	manager.onMouseUnclick(at.X + 50, at.Y + 40, 1);
	EXPECT_TRUE(calls.names.empty());
	// Nor does a right click on a tile without a menu.
	ui::SaveButton* plain = Tile(new ui::SaveButton({200, 30}, size, Record(4, 1, 0)));
	Click(250, 70, 3);
	// The host window is still on top, so no menu was opened.
	EXPECT_EQ(manager.GetTopWindow(), host.get());
	EXPECT_EQ(plain->contextMenu, nullptr);
}

TEST_F(SaveButtonTest, TheCheckboxAndTheMiddleButtonSelectASelectableTile)
{
	ui::SaveButton* button = Tile(new ui::SaveButton(at, size, Record(3, 1, 0)));
	button->AddContextMenu(ui::SaveButton::OnlineSaveMenu);
	// With the tile at (20, 30) and 121 wide this is the point (128, 43), near the upper right
	// corner.
	const ui::Point checkbox{at.X + size.X - 13, at.Y + 13};
	Click(checkbox.X, checkbox.Y);
	Click(at.X + 50, at.Y + 40, 2);
	EXPECT_FALSE(button->selected);
	// Two clicks give one action: the left click on the checkbox opens the tile like any other
	// spot, and the middle click does nothing.
	EXPECT_EQ(calls.names, (std::vector<std::string>{"action"})) << "a tile that cannot be selected opens";
	calls.names.clear();

	button->selectable = true;
	Click(checkbox.X, checkbox.Y);
	EXPECT_TRUE(button->selected);
	// The entry's text follows the tile's state, so it names what the next choice will do.
	EXPECT_EQ(button->contextMenu->GetItems()[1].Text, "Deselect");
	Click(at.X + 50, at.Y + 40, 2);
	EXPECT_FALSE(button->selected);
	EXPECT_EQ(button->contextMenu->GetItems()[1].Text, "Select");
	EXPECT_EQ(calls.names, (std::vector<std::string>{"selected", "deselected"}));
}

TEST_F(SaveButtonTest, MenuEntriesAndWhatTheyDo)
{
	struct Case
	{
		int type;
		std::vector<std::pair<int, std::string>> items;
	};
	// Types 0 and 1 have entries; 2 and -1 are unknown and must leave the tile without a menu. The
	// local menu skips ID 1, so an entry's ID is not its position in the list.
	for (const Case& test : {Case{0, {{0, "Open"}, {1, "Select"}, {2, "View History"}, {3, "More by this user"}}},
	                         Case{1, {{0, "Open"}, {2, "Rename"}, {3, "Delete"}}}, Case{2, {}}, Case{-1, {}}})
	{
		SCOPED_TRACE(test.type);
		ui::SaveButton button(at, size, Record(1, 0, 0));
		button.AddContextMenu(test.type);
		if (test.items.empty())
		{
			EXPECT_EQ(button.contextMenu, nullptr);
			continue;
		}
		// Stops the test on null, as the loop below reads through the pointer.
		ASSERT_NE(button.contextMenu, nullptr);
		std::vector<std::pair<int, std::string>> items;
		for (const ui::MenuItem& item : button.contextMenu->GetItems())
		{
			items.emplace_back(item.ID, item.Text);
			EXPECT_TRUE(item.Enabled);
		}
		EXPECT_EQ(items, test.items);
	}

	ui::SaveButton* button = Tile(new ui::SaveButton(at, size, LocalFile("local")));
	button->AddContextMenu(ui::SaveButton::LocalSaveMenu);
	button->selectable = true;
	// Six items give five calls: 0 opens, 1 selects, 2 and 3 go to history and author, the second
	// 1 deselects, and the unknown 9 is ignored.
	for (int item : {0, 1, 2, 3, 1, 9})
		button->OnContextMenuAction(item);
	// "Rename" and "Delete" arrive as the history and author actions.
	EXPECT_EQ(calls.names, (std::vector<std::string>{"action", "selected", "history", "author", "deselected"}));
}

TEST_F(SaveButtonTest, ANewActionReplacesAndDeletesTheOldOne)
{
	bool firstDeleted = false, secondDeleted = false;
	// Declared outside the inner block, since the actions refer to them until the tile is
	// destroyed.
	Calls first, second;
	{
		ui::SaveButton button(at, size, Record(1, 0, 0));
		button.SetActionCallback(new RecordingAction(first, &firstDeleted));
		button.SetActionCallback(new RecordingAction(second, &secondDeleted));
		// The old action is gone as soon as the new one is set, not only when the tile is
		// destroyed.
		EXPECT_TRUE(firstDeleted);
		button.DoAction();
		EXPECT_TRUE(first.names.empty());
		EXPECT_EQ(second.names.size(), 1u);
	}
	// The block's end has destroyed the tile, and the action it still held went with it.
	EXPECT_TRUE(secondDeleted);
}

TEST_F(SaveButtonTest, UntilItsPictureComesTheFrameHasTheWorldsShape)
{
	// (96 - 25) * 0.0026041667 gives a frame of 113 by 71, centred above the name.
	Tile(new ui::SaveButton(at, size, LocalFile("waiting")));
	manager.Draw();
	// Gives left = 20 + 8 / 2 = 24 and top = 30 + 4 / 2 = 32, so the frame covers x from 24 to 136
	// and y from 32 to 102.
	const int left = at.X + (size.X - 113) / 2, top = at.Y + (size.Y - 71 - 21) / 2;
	EXPECT_EQ(At(left, top), 0xB4B4B4u);
	EXPECT_EQ(At(left + 112, top + 70), 0xB4B4B4u);
	// The pixels just outside the left, right and bottom edges must still be black, which pins the
	// frame's size as well as its place.
	EXPECT_EQ(At(left - 1, top), 0u);
	EXPECT_EQ(At(left + 113, top + 70), 0u);
	EXPECT_EQ(At(left + 112, top + 71), 0u);
	// The mouse inside lightens it.
	MoveMouse(at.X + 50, at.Y + 40);
	manager.Draw();
	EXPECT_EQ(At(left, top), 0xD2E6FFu);
}

TEST_F(SaveButtonTest, NoVoteCountsDrawOutsideTheTile)
{
	// One ordinary pair, then the largest and smallest counts, where a bar or score of unchecked
	// size would leave the tile.
	for (auto votes : {std::pair{5, 2}, {INT_MAX, 0}, {0, INT_MAX}, {INT_MAX, INT_MIN}, {-1, -1000000}, {-1000000, -1}})
	{
		SCOPED_TRACE(std::to_string(votes.first) + " " + std::to_string(votes.second));
		auto* button = Tile(new ui::SaveButton(at, size, Record(8, votes.first, votes.second)));
		button->showVotes = true;
		// The picture is handed over directly, so no broker is needed. The vector of pixels is a
		// temporary that ends with this statement, so nothing may read its memory later.
		button->OnThumbnailReady(new Thumbnail(0, 0, std::vector<pixel>(113 * 71, 0x808080).data(), 113, 71));
		// Puts the mouse on the history spot, so whatever the tile draws for hovering there is
		// checked too.
		MoveMouse(at.X + 4, at.Y + size.Y - 24);
		manager.Draw();
		for (int y = 0; y < Graphics::HEIGHT; y++)
			for (int x = 0; x < Graphics::WIDTH; x++)
			{
				// The right and bottom edges are exclusive: x runs from 20 to 140 and y from 30 to
				// 125.
				bool inside = x >= at.X && x < at.X + size.X && y >= at.Y && y < at.Y + size.Y;
				if (!inside && At(x, y) != 0)
					FAIL() << "drawn at " << x << ", " << y;
			}
		// Each pass removes its tile, so the next pair of votes is drawn with no earlier tile in
		// the window.
		host->RemoveComponent(button);
		delete button;
	}
}
