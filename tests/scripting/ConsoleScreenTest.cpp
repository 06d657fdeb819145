// The console screen over the command language on a headless game model: the history's round
// trip through "Console.History", the keys of the command line and the rows it shows.

#include "../game/GameModelFixture.h"

#include "interface/KeyCodes.h"
#include "interface/Label.h"
#include "interface/Textbox.h"
#include "interface/WindowManager.h"
#include "scripting/ConsoleController.h"
#include "scripting/ConsoleModel.h"
#include "scripting/ConsoleView.h"
#include "scripting/QZLScriptInterface.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// The tests work the console as a user does, by key events sent through the shared window manager,
// then read the view, the field and the stored preference. Manager and preference are not owned by
// the fixture, so both are put back after each test.
class ConsoleScreenTest : public GameModelTest
{
protected:
	void SetUp() override
	{
		GameModelTest::SetUp();
		// Has to be empty before Open(), or commands stored earlier would appear in the history
		// under test.
		TheClient().SetPref("Console.History", nlohmann::json());
		manager.graphics = &graphics;
		manager.Begin(Graphics::WIDTH, Graphics::HEIGHT);
		Build();
		interpreter = std::make_unique<QZLScriptInterface>(nullptr, model.get());
	}

	void TearDown() override
	{
		// The controller goes first and the preference is cleared last, so that no history from
		// this test is left for the next one.
		console.reset();
		while (manager.GetTopWindow())
			manager.CloseWindow();
		// The manager is a singleton and outlives the test, so it must not keep a pointer to this
		// test's graphics.
		manager.graphics = nullptr;
		TheClient().SetPref("Console.History", nlohmann::json());
	}

	// Separate from SetUp so that a test can fill the stored history before the controller is
	// made.
	void Open()
	{
		console = std::make_unique<ConsoleController>(nullptr, interpreter.get());
		manager.ShowWindow(console->GetWindow());
	}
	// A character of 0 stands for a key that types nothing, such as an arrow.
	void Key(int key, std::uint16_t character = 0, bool shift = false)
	{
		manager.onKeyPress(key, character, shift, false, false);
		manager.onKeyRelease(key, character, shift, false, false);
	}
	void Type(const std::string& text)
	{
		for (char c : text)
			Key(c, std::uint16_t(c));
	}
	void Enter(const std::string& text)
	{
		Type(text);
		Key(ui::KEY_RETURN, '\r');
	}
	std::string Field() { return console->GetView()->GetCommandField()->GetText(); }
	bool Shown() { return manager.GetTopWindow() == console->GetView(); }
	std::vector<std::string> Stored() { return TheClient().GetPrefStringArray("Console.History"); }

	ui::WindowManager& manager = Singleton<ui::WindowManager>::Instance();
	std::unique_ptr<QZLScriptInterface> interpreter;
	std::unique_ptr<ConsoleController> console;
};

TEST_F(ConsoleScreenTest, KeepsTheLast25StoredCommandsAndUpRecallsTheNewest)
{
	std::vector<std::string> stored;
	for (int i = 0; i < 30; ++i)
		stored.push_back("!" + std::to_string(i));
	// Of "!0" to "!29" the oldest five are dropped, which leaves "!5" to "!29".
	TheClient().SetPref("Console.History", stored);
	Open();
	// A second model, independent of the open console, reads the same preference.
	ConsoleModel model;
	std::deque<ConsoleCommand> history = model.GetPreviousCommands();
	ASSERT_EQ(history.size(), 25u);
	EXPECT_EQ(history.front().Command, "!5");
	EXPECT_EQ(history.back().Command, "!29");
	Key(ui::KEY_UP);
	EXPECT_EQ(Field(), "!29");
	Key(ui::KEY_UP);
	EXPECT_EQ(Field(), "!28");
	// The first press goes from "!28" back to "!29", the second to the empty line after the newest
	// command. Another press stays there.
	Key(ui::KEY_DOWN);
	Key(ui::KEY_DOWN);
	EXPECT_EQ(Field(), "");
	Key(ui::KEY_DOWN);
	EXPECT_EQ(Field(), "");
}

TEST_F(ConsoleScreenTest, AHistoryOfAnotherKindIsEmpty)
{
	// An object and then a plain number: neither is an array, and reading them must give no
	// commands instead of failing.
	TheClient().SetPref("Console.History", nlohmann::json{{"a", 1}});
	EXPECT_TRUE(ConsoleModel().GetPreviousCommands().empty());
	TheClient().SetPref("Console.History", nlohmann::json(7));
	EXPECT_TRUE(ConsoleModel().GetPreviousCommands().empty());
}

TEST_F(ConsoleScreenTest, TwentySixCommandsLeave25InThePreferences)
{
	Open();
	for (int i = 0; i < 26; ++i)
		Enter("!" + std::to_string(i));
	// The preference is read once the controller is gone. Of the 26 commands "!0" is the one
	// dropped.
	console.reset();
	std::vector<std::string> stored = Stored();
	ASSERT_EQ(stored.size(), 25u);
	EXPECT_EQ(stored.front(), "!1");
	EXPECT_EQ(stored.back(), "!25");
}

TEST_F(ConsoleScreenTest, ResultsShowBesideTheirCommandsNewestLowest)
{
	Open();
	Enter("create dust 100,100");
	Enter("1.9");
	const std::vector<ui::Label*>& rows = console->GetView()->GetCommandList();
	// Two labels for each command, the result at the even index and the command after it, with the
	// newest pair first.
	ASSERT_EQ(rows.size(), 4u);
	EXPECT_EQ(rows[0]->GetText(), "1");
	EXPECT_EQ(rows[1]->GetText(), "1.9");
	EXPECT_EQ(rows[0]->Position, ui::Point(314, 118));
	EXPECT_EQ(rows[1]->Position, ui::Point(0, 118));
	EXPECT_EQ(rows[3]->GetText(), "create dust 100,100");
	// Older commands stand 16 pixels higher: 118 for the newest, 102 for the one before.
	EXPECT_EQ(rows[3]->Position, ui::Point(0, 102));
	console.reset();
	// Stored oldest first, the reverse of the order of the rows.
	EXPECT_EQ(Stored(), std::vector<std::string>({"create dust 100,100", "1.9"}));
}

TEST_F(ConsoleScreenTest, ReturnOnAnEmptyLineClosesAndRecordsNothing)
{
	Open();
	Key(ui::KEY_RETURN, '\r');
	EXPECT_FALSE(Shown());
	console.reset();
	EXPECT_TRUE(Stored().empty());
}

TEST_F(ConsoleScreenTest, EscapeClosesAndKeepsTheTextButTildeTypes)
{
	Open();
	Type("!12");
	// The same key closes the console when it gives '`' without shift, as at the end of this test,
	// so the key code alone cannot decide.
	Key('`', '~', true);
	EXPECT_TRUE(Shown());
	EXPECT_EQ(Field(), "!12~");
	Key(ui::KEY_ESCAPE, 27);
	EXPECT_FALSE(Shown());
	EXPECT_EQ(Field(), "!12~");
	// Closing the window did not destroy the controller, so the same window can be shown again.
	manager.ShowWindow(console->GetWindow());
	Key('`', '`');
	EXPECT_FALSE(Shown());
}

TEST_F(ConsoleScreenTest, LoadClosesTheConsoleFirst)
{
	Open();
	// "dust" is no save number, so nothing can be loaded, yet the console must close all the same.
	Enter("!load dust");
	EXPECT_FALSE(Shown());
}

TEST_F(ConsoleScreenTest, TheLineIsShownColouredAndKeptPlain)
{
	Open();
	Type("!create dust 1,1");
	// The colour codes belong to the display: the field's text must stay without them, or they
	// would become part of the command.
	EXPECT_EQ(Field(), "!create dust 1,1");
	EXPECT_EQ(console->FormatCommand("create dust 1,1"), "\btcreate \bgdust \bo1,1 ");
}

TEST_F(ConsoleScreenTest, OnlyTheNewestEightRowsAreShown)
{
	Open();
	for (int i = 0; i < 10; ++i)
		Enter(std::to_string(i));
	const std::vector<ui::Label*>& rows = console->GetView()->GetCommandList();
	ASSERT_EQ(rows.size(), 16u);
	EXPECT_EQ(rows[1]->GetText(), "9");
	EXPECT_EQ(rows[15]->GetText(), "2");
	// Eight pairs make 16 labels, for commands "9" down to "2". The oldest is seven steps of 16
	// above the lowest row: 118 - 112 = 6.
	EXPECT_EQ(rows[15]->Position.Y, 6);
}
} // namespace
