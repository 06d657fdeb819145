// The game screen's openers of the sign-in dialogue, the save preview and the tag editor, with
// its table of screens filled as the program fills it: what each opens, what reaches the game
// when the screen closes, and that the game screen deletes the closed screens.

#include "screens/OnlineScreenFixture.h"
#include "screens/OnlineScreenOpeners.h"
#include "screens/login/LoginController.h"
#include "screens/login/LoginView.h"
#include "screens/preview/PreviewController.h"
#include "screens/preview/PreviewView.h"
#include "screens/tags/TagsController.h"
#include "screens/tags/TagsView.h"

#include "client/GameSave.h"
#include "client/SaveRecord.h"
#include "game/GameController.h"
#include "game/GameModel.h"
#include "game/GameScreens.h"
#include "game/GameView.h"
#include "game/SplitButton.h"
#include "interface/Button.h"
#include "interface/KeyCodes.h"
#include "interface/Textbox.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

// Counts its own deletion, so that a test sees the game screen reap it.
class CountedLogin : public LoginController
{
public:
	explicit CountedLogin(int& deletions) : deletions(deletions) {}
	~CountedLogin() override { ++deletions; }

private:
	int& deletions;
};

class CountedPreview : public PreviewController
{
public:
	CountedPreview(int saveID, int& deletions) : PreviewController(saveID, nullptr), deletions(deletions) {}
	~CountedPreview() override { ++deletions; }

private:
	int& deletions;
};

class GameOpenersTest : public OnlineScreenTest
{
protected:
	GameOpenersTest()
	{
		TheClient().SetPref("InstallCheck", true);
		GameScreens screens;
		screens.makeLogin = MakeLoginScreen;
		screens.makeSavePreview = MakeSavePreview;
		screens.makeTags = MakeTagsScreen;
		Build(std::move(screens));
	}
	~GameOpenersTest() override { game.reset(); }

	void Build(GameScreens screens)
	{
		game.reset();
		game = std::make_unique<GameController>(std::move(screens));
		manager.ShowWindow(game->GetView());
	}
	GameView* GameScreen() { return game->GetView(); }
	template <typename View> View* TopAs() { return dynamic_cast<View*>(manager.GetTopWindow()); }
	// Runs the main loop's ticks until the game screen is on top again and has had its own.
	bool TickBackToTheGame()
	{
		bool back = TickUntil([this] { return manager.GetTopWindow() == GameScreen(); });
		Tick();
		return back;
	}
	// Save 1234 of the stand-in, opened in the game as from a link.
	void OpenOnlineSave(int id = 1234)
	{
		SaveRecord record(id, 1700000000, 12, 3, 0, "standin", "Sand and water", "", true, {"sand", "water"});
		record.SetGameSave(new GameSave(153, 96));
		game->LoadSave(&record);
	}

	std::unique_ptr<GameController> game;
};

TEST_F(GameOpenersTest, TheSignInButtonOpensTheDialogueWhoseUserTheClientTakes)
{
	ClickOn(GameScreen()->GetLoginButton());
	ASSERT_NE(TopAs<LoginView>(), nullptr);
	Type("user1");
	Key(ui::KEY_TAB);
	Type("secret");
	Key(ui::KEY_RETURN);

	std::vector<standin::Request> requests = RequestsTo("POST", "/Login.json");
	ASSERT_EQ(requests.size(), 1u);
	EXPECT_EQ(FormField(requests[0], "Username"), "user1");
	EXPECT_EQ(TheClient().GetAuthUser().Username, "user1");
	EXPECT_EQ(manager.GetTopWindow(), GameScreen()) << "the dialogue closed by itself";
	Tick();
	EXPECT_EQ(GameScreen()->GetLoginButton()->GetText(), "user1");
}

TEST_F(GameOpenersTest, ClosedScreensAreDeletedAtTheGameScreensNextTick)
{
	int loginDeletions = 0, previewDeletions = 0;
	GameScreens screens;
	screens.makeLogin = [&] { return new CountedLogin(loginDeletions); };
	screens.makeSavePreview = [&](int id, int, std::function<void(SaveRecord*)>)
	{ return new CountedPreview(id, previewDeletions); };
	Build(std::move(screens));

	game->OpenLogin();
	Tick();
	EXPECT_EQ(loginDeletions, 0) << "an open dialogue stays";
	Key(ui::KEY_ESCAPE);
	EXPECT_EQ(loginDeletions, 0) << "the dialogue is not deleted inside its own handler";
	ASSERT_TRUE(TickBackToTheGame());
	EXPECT_EQ(loginDeletions, 1);

	game->OpenSavePreview(1234, 0);
	ASSERT_NE(TopAs<PreviewView>(), nullptr);
	Tick();
	Key(ui::KEY_ESCAPE);
	ASSERT_TRUE(TickBackToTheGame());
	EXPECT_EQ(previewDeletions, 1);

	// A preview still open when the game screen goes is deleted with it.
	game->OpenSavePreview(1234, 0);
	game.reset();
	EXPECT_EQ(previewDeletions, 2);
	EXPECT_EQ(manager.GetTopWindow(), host.get()) << "its window left the stack";
}

TEST_F(GameOpenersTest, OpeningThePreviewedSaveLoadsItIntoTheGame)
{
	game->OpenSavePreview(1234, 0);
	auto* preview = TopAs<PreviewView>();
	ASSERT_NE(preview, nullptr);
	EXPECT_EQ(preview->GetController()->GetSaveID(), 1234);
	// Enter before anything has arrived: the preview waits for the save, then closes.
	Key(ui::KEY_RETURN);
	ASSERT_TRUE(TickBackToTheGame());

	SaveRecord* save = game->GetModel()->GetSave();
	ASSERT_NE(save, nullptr);
	EXPECT_EQ(save->GetID(), 1234);
	EXPECT_NE(save->GetGameSave(), nullptr);
	EXPECT_EQ(GameScreen()->GetSaveButton()->GetText(), "Sand and water");
}

TEST_F(GameOpenersTest, APreviewClosedWithoutOpeningLeavesTheGameAsItWas)
{
	game->OpenSavePreview(1234, 0);
	ASSERT_TRUE(TickUntil([this] { return TopAs<PreviewView>()->GetController()->GetSave(); }));
	Key(ui::KEY_ESCAPE);
	ASSERT_TRUE(TickBackToTheGame());
	EXPECT_EQ(game->GetModel()->GetSave(), nullptr);
}

TEST_F(GameOpenersTest, TheReloadButtonsRightClickPreviewsTheOpenSaveOnly)
{
	ClickOn(GameScreen()->GetReloadButton());
	EXPECT_EQ(manager.GetTopWindow(), GameScreen()) << "without an online save nothing opens";
	// A local file is no online save either.
	game->OpenSavePreview();
	EXPECT_EQ(manager.GetTopWindow(), GameScreen());

	OpenOnlineSave(1234);
	Tick();
	ui::Point reload = GameScreen()->GetReloadButton()->GetScreenPos() + ui::Point(8, 7);
	MoveMouse(reload.X, reload.Y);
	manager.onMouseClick(reload.X, reload.Y, 3);
	manager.onMouseUnclick(reload.X, reload.Y, 3);
	auto* preview = TopAs<PreviewView>();
	ASSERT_NE(preview, nullptr);
	EXPECT_EQ(preview->GetController()->GetSaveID(), 1234);
	EXPECT_TRUE(TickUntil([preview] { return preview->GetController()->GetSave(); }));
	EXPECT_TRUE(RequestsTo("GET", "/Browse/View.json").size() >= 1);
}

TEST_F(GameOpenersTest, TheTagEditorNeedsASignedInUserAndAnOnlineSave)
{
	struct Case
	{
		bool signedIn;
		int saveID; // -1: no save
		const char* message;
	};
	for (const Case& c : {Case{false, 1234, "You need to login to edit tags."}, Case{true, -1, "No save open"},
	                      Case{true, 0, "No save open"}})
	{
		SCOPED_TRACE(c.message);
		SignIn(c.signedIn ? Member(42, "alice") : User());
		if (c.saveID >= 0)
			OpenOnlineSave(c.saveID);
		else
			game->GetModel()->SetSave(nullptr);
		game->OpenTags();
		EXPECT_EQ(TopTexts(), (std::vector<std::string>{"Error", c.message}));
		Key(ui::KEY_ESCAPE);
		EXPECT_EQ(manager.GetTopWindow(), GameScreen());
	}
}

TEST_F(GameOpenersTest, TagsAddedInTheEditorShowInTheGameScreenOnceItCloses)
{
	server.Route("GET", "/Browse/EditTag.json",
	             standin::Reply().Body(R"({"Status": 1, "Tags": ["fire", "sand", "water"]})"));
	SignIn(Member(42, "alice"));
	OpenOnlineSave(1234);
	Tick();
	EXPECT_EQ(GameScreen()->GetTagsButton()->GetText(), "sand water");
	ClickOn(GameScreen()->GetTagsButton());
	auto* tags = TopAs<TagsView>();
	ASSERT_NE(tags, nullptr);
	ClickOn(tags->tagInput);
	Type("fire");
	Key(ui::KEY_RETURN);
	std::vector<standin::Request> requests = RequestsTo("GET", "/Browse/EditTag.json");
	ASSERT_EQ(requests.size(), 1u);
	EXPECT_NE(requests[0].query.find("Tag=fire"), std::string::npos) << requests[0].query;
	EXPECT_EQ(game->GetModel()->GetSave()->GetTags(), (std::vector<std::string>{"fire", "sand", "water"}));

	// As the main loop does, a tick between the list's rebuilding and the next click.
	Tick();
	ClickOn(tags->closeButton);
	EXPECT_EQ(manager.GetTopWindow(), GameScreen());
	EXPECT_EQ(GameScreen()->GetTagsButton()->GetText(), "fire sand water");

	// The next opening replaces the closed editor.
	ClickOn(GameScreen()->GetTagsButton());
	EXPECT_NE(TopAs<TagsView>(), nullptr);
	EXPECT_NE(TopAs<TagsView>(), tags);
}

} // namespace
