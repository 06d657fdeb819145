// The game controller's notices: links on signs, the service's notifications, the update offer
// with its prompt and start, and the install offer with its outcome.

#include "GameOperationsFixture.h"

#include "client/http/Http.h"
#include "client/online/UpdateInfo.h"
#include "common/ScopedEnvironment.h"
#include "common/TemporaryFolder.h"
#include "game/LinkNotification.h"
#include "game/SignLinks.h"
#include "game/SignWindow.h"
#include "game/UpdateNotification.h"
#include "interface/ScreenController.h"
#include "interface/Window.h"
#include "simulation/Sign.h"
#include "support/StandinServer.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

TEST(SignLinks, TheFirstSignUnderThePointDecides)
{
	// The SignLinkAt tests need only a world with signs, so no controller or window is made. The
	// order of the signs matters: the two at (300, 100) share one box, and the one added first
	// answers for both.
	auto world = std::make_unique<Simulation>();
	Simulation& sim = *world;
	sim.signs.emplace_back("{c:123|Look}", 100, 100, Sign::Left);
	sim.signs.emplace_back("{t:45|Talk}", 100, 200, Sign::Left);
	sim.signs.emplace_back("{c:0|x}", 300, 100, Sign::Left);
	sim.signs.emplace_back("{c:77|under}", 300, 100, Sign::Left);
	sim.signs.emplace_back("{x:5|y}", 400, 100, Sign::Left);
	sim.signs.emplace_back("{|:5|y}", 500, 100, Sign::Left);
	sim.signs.emplace_back("{c:12a|y}", 400, 200, Sign::Left);
	// The box of a sign below row 19 stands 18 rows above its anchor, 15 high, its text's
	// width plus 5 wide; both edges count.
	int lookRight = 100 + Graphics::TextWidth("Look") + 5;
	struct Case
	{
		// A row without a kind expects no link, and its number then goes unused. For the sign
		// anchored at y 100 the box runs from 82 to 97, so 82 and 97 hit while 81 and 98 miss. The
		// sign at y 200 covers 182 to 197, which is why (102, 185) finds thread 45.
		ui::Point point;
		std::optional<SignLink::Kind> kind;
		int number;
	} cases[] = {
	    {{100, 82}, SignLink::Save, 123},       {{lookRight, 97}, SignLink::Save, 123},
	    {{lookRight + 1, 90}, std::nullopt, 0}, {{100, 81}, std::nullopt, 0},
	    {{100, 98}, std::nullopt, 0},           {{102, 185}, SignLink::Thread, 45},
	    {{302, 85}, std::nullopt, 0}, // a link to 0 hides the one beneath
	    {{402, 85}, std::nullopt, 0},           {{502, 85}, std::nullopt, 0},
	    {{402, 185}, std::nullopt, 0}, // not a link: the text does not match
	};
	for (const Case& k : cases)
	{
		std::optional<SignLink> link = SignLinkAt(sim, k.point);
		// This must stop the test on a mismatch, because the block below dereferences the expected
		// kind whenever a link was found.
		ASSERT_EQ(link.has_value(), k.kind.has_value()) << k.point.X << "," << k.point.Y;
		if (link)
		{
			EXPECT_EQ(link->kind, *k.kind);
			EXPECT_EQ(link->number, k.number);
		}
	}
}

namespace
{

// A save preview with an empty window of its own.
class StandInPreview : public ScreenController
{
public:
	// The caller gets a plain pointer. The window stays with this controller and is destroyed
	// together with it.
	ui::Window* GetWindow() const override { return window.get(); }

private:
	std::unique_ptr<ui::Window> window = std::make_unique<ui::Window>(ui::Point(0, 0), ui::Point(10, 10));
};

} // namespace

TEST_F(GameOperationsTest, AClickOnASaveLinkSignAsksForThatSavesPreview)
{
	DismissIntroduction();
	Sim().signs.emplace_back("{c:123|Look}", 100, 100, Sign::Left);
	Sim().signs.emplace_back("{c:0|x}", 300, 100, Sign::Left);
	// The newest log line is kept so that the next two clicks can be shown to add nothing. The
	// first, at (300, 90), lies inside the box of the link to 0, and the second lies on no sign.
	std::string before = NewestLog();
	Click(300, 90, 3);
	Click(150, 150, 3);
	EXPECT_EQ(NewestLog(), before) << "a link to 0 and a click beside the signs lead nowhere";
	Click(102, 90, 3);
	EXPECT_EQ(NewestLog(), "Not available yet: the save preview") << "no preview in this program";

	// With the save preview, the click asks it for save 123.
	controller.reset();
	// The callback below writes here by reference, so it may run only while this test body is
	// active.
	std::vector<int> asked;
	GameScreens screens;
	screens.makeSavePreview = [&](int saveID, int, std::function<void(SaveRecord*)>) -> ScreenController*
	{
		// Recording the number before returning a real controller lets the test see what was
		// requested and also gives the game a window to show.
		asked.push_back(saveID);
		return new StandInPreview();
	};
	controller = std::make_unique<GameController>(std::move(screens));
	// The earlier view went with its controller, so the new view has to be shown before the clicks
	// can reach it.
	manager.ShowWindow(controller->GetView());
	Sim().signs.emplace_back("{c:123|Look}", 100, 100, Sign::Left);
	Click(300, 90, 3);
	Click(102, 90, 3);
	// The whole list is compared, so a request from the click at (300, 90) or a second request for
	// 123 would fail here too.
	EXPECT_EQ(asked, std::vector<int>{123});
	manager.CloseWindow(); // the preview's window, which its controller owns

	// With the sign tool on the left button a left click edits the sign instead.
	Model().Log("marker");
	// Slot 0 belongs to the left button, which is button 1 in the click below. The clicks on links
	// above use button 3.
	controller->SetActiveTool(0, ToolNamed("DEFAULT_UI_SIGN"));
	Click(102, 90, 1);
	// Any line logged by the click would have replaced the marker as the newest entry.
	EXPECT_EQ(NewestLog(), "marker");
	EXPECT_NE(dynamic_cast<SignWindow*>(manager.GetTopWindow()), nullptr);
}

TEST_F(GameOperationsTest, TheServicesNoticesBecomeButtonsThatCanBeClosed)
{
	controller->NotifyNewNotification(&TheClient(), {"Read the news", "http://127.0.0.1/news"});
	// This is a copy of the list of pointers, so it does not shrink when a notice is removed. The
	// check after the removal therefore asks the model again.
	std::vector<Notification*> notices = Model().GetNotifications();
	ASSERT_EQ(notices.size(), 1u);
	// The list holds the base type. The cast proves that the service's text and address became a
	// notice that carries a link, and gives access to that address.
	auto* link = dynamic_cast<LinkNotification*>(notices[0]);
	ASSERT_NE(link, nullptr);
	EXPECT_EQ(link->GetMessage(), "Read the news");
	EXPECT_EQ(link->link, "http://127.0.0.1/news");
	controller->RemoveNotification(link);
	EXPECT_TRUE(Model().GetNotifications().empty());
	controller->RemoveNotification(nullptr); // not in the list: nothing
}

TEST_F(GameOperationsTest, SigningInOrOutElsewhereReachesTheModel)
{
	// Only the client is told of the change. The model's user has to follow without a call to the
	// controller, and a default User, with ID 0, stands for signed out.
	TheClient().SetAuthUser(User(5, "someone"));
	EXPECT_EQ(Model().GetUser().ID, 5);
	EXPECT_EQ(Model().GetUser().Username, "someone");
	TheClient().SetAuthUser(User());
	EXPECT_EQ(Model().GetUser().ID, 0);
}

TEST(UpdateTexts, EachTypeHasItsOfferAndVersion)
{
	struct Case
	{
		// The last value is the type, which selects both texts. Types 0 and 1 use the three
		// version numbers, while type 2 uses only the fifth value, so 1700000000 becomes "Snapshot
		// 1700000000". Type 3 has no text of either sort.
		UpdateInfo info;
		const char* offer;
		const char* version;
	} cases[] = {
	    {{"/u", 87, 0, 300, 0, 0}, "A new version is available - click here to update", "87 0 Stable, Build 300"},
	    {{"/u", 86, 2, 270, 0, 1}, "A new beta is available - click here to update", "86 2 Beta, Build 270"},
	    {{"/u", 0, 0, 0, 1700000000, 2}, "A new snapshot is available - click here to update", "Snapshot 1700000000"},
	    {{"/u", 86, 2, 270, 0, 3}, "", ""},
	};
	for (const Case& k : cases)
	{
		EXPECT_EQ(UpdateOfferText(k.info.Type), k.offer);
		EXPECT_EQ(UpdateVersionText(k.info), k.version);
	}
	// The running version is written with a dot, "86.1", whereas the offered versions above have a
	// space, as in "87 0".
	EXPECT_EQ(CurrentVersionText(), "86.1 Stable, Build 262");
}

// Adds a local service to the game fixture, so that an offer travels the real path: start-up
// reply, client, controller, then a notice in the model. Tests call Offer first and
// ClickFirstNotice after it, since without a notice there is no button to click.
class UpdateOfferTest : public GameOperationsTest
{
protected:
	// The start-up reply of the stand-in offers the update; the Client reads it as at start-up.
	void Offer(const std::string& update)
	{
		// The client is reached through a global accessor, so its addresses are kept here and put
		// back at the end of Offer, once the request is over.
		ServiceAddresses before = TheClient().GetServiceAddresses();
		TheClient().SetServiceAddresses({server.Url(""), server.Url("")});
		// The route has to exist before Initialise sends the request. The update text is pasted in
		// unquoted and must itself be valid JSON: an object such as {"Type": 7} becomes the value
		// of "Update", and the last brace closes the reply.
		server.Route("GET", "/Startup.json", standin::Reply().Body(R"({"Session": false, "Update": )" + update + "}"));
		TheClient().Initialise("");
		// The request advances through Tick, so it is driven by hand here. With 2000 rounds of 5
		// ms the wait ends after about ten seconds even if no reply comes.
		for (int tick = 0; tick < 2000 && TheClient().IsStartupRequestRunning(); tick++)
		{
			TheClient().Tick();
			std::this_thread::sleep_for(std::chrono::milliseconds(5));
		}
		HttpDone();
		TheClient().SetServiceAddresses(before);
	}

	// Runs frames until the notification buttons are laid out, then clicks the first.
	void ClickFirstNotice()
	{
		Frame();
		const std::vector<ui::Button*>& buttons = View().GetNotificationButtons();
		// A failed assertion leaves only this helper, not the test that called it. It guards the
		// access to the first button.
		ASSERT_FALSE(buttons.empty());
		ui::Button* button = buttons[0];
		// Half the size is added to the corner to hit the middle: a button at x 500 that is 100
		// wide is clicked at 550.
		Click(button->Position.X + button->Size.X / 2, button->Position.Y + button->Size.Y / 2);
	}

	// Each test has its own server, so routes set in one test are gone in the next.
	standin::Server server;
};

TEST_F(UpdateOfferTest, TheOfferAsksFirstAndOkEndsTheScreenForTheUpdater)
{
	DismissIntroduction();
	int started = 0;
	controller.reset();
	GameScreens screens;
	screens.startUpdate = [&] { started++; };
	// The controller with the update callback must be in place before Offer runs, because the
	// notice is looked for in this controller's model.
	controller = std::make_unique<GameController>(std::move(screens));
	manager.ShowWindow(controller->GetView());

	Offer(R"({"File": "/Download/Quarzel.upd", "Major": 86, "Minor": 2, "Build": 270, "Type": 1})");
	ASSERT_EQ(Model().GetNotifications().size(), 1u);
	EXPECT_EQ(Model().GetNotifications()[0]->GetMessage(), "A new beta is available - click here to update");

	ClickFirstNotice();
	EXPECT_EQ(TopTexts(), (std::vector<std::string>{"Run Updater",
	                                                "Are you sure you want to run the updater, please save any changes "
	                                                "before updating.\n\nCurrent version:\n 86.1 Stable, Build "
	                                                "262\nNew version:\n 86 2 Beta, Build 270"}));
	// Escape declines. The callback has not run and the screen stays, and the notice is still
	// there, as the second click on it shows.
	Key(ui::KEY_ESCAPE);
	EXPECT_EQ(started, 0);
	EXPECT_FALSE(controller->HasExited());

	ClickFirstNotice();
	Key(ui::KEY_RETURN);
	// Exactly one start is expected over both prompts, and only the accepted one ends the screen.
	EXPECT_EQ(started, 1);
	EXPECT_TRUE(controller->HasExited());
}

TEST_F(UpdateOfferTest, AnUnknownTypeOffersNothingAndWithoutAnUpdaterTheScreenStays)
{
	Offer(R"({"File": "/Download/Quarzel.upd", "Type": 7})");
	EXPECT_TRUE(Model().GetNotifications().empty());
	// Minor and Build are left out here, and the reply still produces an offer. The count of one
	// also shows that the reply of type 7 before it left nothing behind.
	Offer(R"({"File": "/Download/Quarzel.upd", "Major": 87, "Type": 0})");
	ASSERT_EQ(Model().GetNotifications().size(), 1u);
	// The fixture's own controller is used, with no update callback given by this test. The call
	// skips the prompt, and the result is a log line instead of an exit.
	controller->StartUpdate();
	EXPECT_FALSE(controller->HasExited());
	EXPECT_EQ(NewestLog(), "This program cannot update itself");
}

TEST_F(GameOperationsTest, TheInstallOfferRegistersTheProgramAndSaysHowItWent)
{
	const std::vector<std::string> prompt{"Install The Quarzel",
	                                      "Do you wish to install The Quarzel on this computer?\nThis allows you to "
	                                      "open save files and saves directly from the website."};
	TemporaryFolder xdg;
	std::filesystem::create_directories(xdg / "data");
	std::filesystem::create_directories(xdg / "config");
	// A regular file stands where the data folder should be. No directory can be created beneath
	// it, which makes the first installation fail.
	std::ofstream(xdg / "not-a-folder") << "x";
	{
		// The variables hold for the enclosing block only, so the failing and the working setup
		// stay apart. An empty optional unsets the variable.
		Environment environment({{"XDG_DATA_HOME", xdg / "not-a-folder"},
		                         {"XDG_CONFIG_HOME", xdg / "config"},
		                         {"XDG_CURRENT_DESKTOP", std::nullopt}});
		Key('i', false, true);
		EXPECT_EQ(TopTexts(), prompt);
		// Error output during the failing attempt is caught and thrown away to keep the test log
		// readable. Each capture needs its matching call to get the text.
		testing::internal::CaptureStderr();
		Key(ui::KEY_RETURN);
		testing::internal::GetCapturedStderr();
		EXPECT_EQ(TopTexts(),
		          (std::vector<std::string>{"Could not install", "The installation did not complete due to an error"}));
		// Closes the error message, so that the next block starts with no window left over from
		// this one.
		Key(ui::KEY_RETURN);
	}
	{
		Environment environment({{"XDG_DATA_HOME", xdg / "data"},
		                         {"XDG_CONFIG_HOME", xdg / "config"},
		                         {"XDG_CURRENT_DESKTOP", std::nullopt}});
		// Called directly, the controller shows the same prompt as the key did above.
		controller->Install();
		EXPECT_EQ(TopTexts(), prompt);
		Key(ui::KEY_ESCAPE);
		EXPECT_TRUE(TopTexts().empty()) << "cancelled: nothing";
		// Checked before the accepted attempt, so the folder found at the end can only come from
		// that one.
		EXPECT_FALSE(std::filesystem::exists(xdg / "data/applications"));

		controller->Install();
		Key(ui::KEY_RETURN);
		EXPECT_EQ(TopTexts(), (std::vector<std::string>{"Install Success", "The installation completed!"}));
		EXPECT_TRUE(std::filesystem::exists(xdg / "data/applications"));
	}
}
