// The sign-in dialogue: what it sends, what its status line says, how it grows and when it
// closes, and who is signed in afterwards.

#include "screens/OnlineScreenFixture.h"
#include "screens/login/LoginController.h"
#include "screens/login/LoginModel.h"
#include "screens/login/LoginView.h"

#include "client/http/HttpLimits.h"
#include "interface/Button.h"
#include "interface/KeyCodes.h"
#include "interface/Label.h"
#include "interface/Pictures.h"
#include "interface/Textbox.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

// MD5 of "user1-" followed by the MD5 of "secret", both in lower-case hexadecimal.
constexpr const char* USER1_SECRET_HASH = "cf5bc60a77c4d9aff44362459468b5ee";

class LoginTest : public OnlineScreenTest
{
protected:
	// Without a callback the controller itself changes who is signed in; with one it only reports
	// its end.
	void Open(ControllerCallback* callback = nullptr)
	{
		controller = std::make_unique<LoginController>(callback);
		manager.ShowWindow(View());
	}
	LoginView* View() { return controller->GetView(); }
	bool Shown() { return manager.GetTopWindow() == View(); }
	void RefuseSignIn(const std::string& error)
	{
		// The reason goes into the JSON as it is, so it must hold no quotes or backslashes. A
		// later call changes the answer to the following sign-ins.
		server.Route("POST", "/Login.json", standin::Reply().Body(R"({"Status": 0, "Error": ")" + error + R"("})"));
	}
	void SignInAs(const std::string& username, const std::string& password)
	{
		// Relies on the name field having the focus when the dialogue opens; Tab then leads to the
		// password.
		Type(username);
		Key(ui::KEY_TAB);
		Type(password);
		Key(ui::KEY_RETURN);
	}

	std::unique_ptr<LoginController> controller;
};

// Records every status the model shows, in order.
class StatusRecorder : public LoginView
{
public:
	// Copies the text at the moment of each change, as the model keeps only its latest status.
	void NotifyStatusChanged(LoginModel* sender) override { statuses.push_back(sender->GetStatusText()); }
	std::vector<std::string> statuses;
};

TEST_F(LoginTest, SigningInSendsTheNameAndTheHashOnlyAndClosesSignedIn)
{
	// Capturing starts before the dialogue opens, so whatever is printed from then until the
	// sign-in ends is searched for the password.
	testing::internal::CaptureStdout();
	testing::internal::CaptureStderr();
	Open();
	SignInAs("user1", "secret");
	std::string printed = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();

	std::vector<standin::Request> requests = RequestsTo("POST", "/Login.json");
	ASSERT_EQ(requests.size(), 1u);
	const standin::Request& request = requests[0];
	EXPECT_EQ(FormField(request, "Username"), "user1");
	EXPECT_EQ(FormField(request, "Hash"), USER1_SECRET_HASH);
	// Nobody is signed in yet, so the request must carry no user and no session.
	EXPECT_FALSE(request.HasHeader("X-Auth-User-Id"));
	EXPECT_FALSE(request.HasHeader("X-Auth-Session-Key"));
	// Searches the headers and the body together, so the password cannot hide in either.
	EXPECT_EQ((request.head + request.body).find("secret"), std::string::npos) << "the password never leaves";
	EXPECT_EQ(printed.find("secret"), std::string::npos) << "nor is it printed";

	EXPECT_FALSE(Shown()) << "the dialogue closed by itself";
	EXPECT_TRUE(controller->HasExited);
	User user = TheClient().GetAuthUser();
	EXPECT_EQ(user.ID, 1001);
	EXPECT_EQ(user.Username, "user1");
	EXPECT_EQ(user.SessionID, "standin-session-id");
}

TEST_F(LoginTest, TheStatusSaysLoggingInBeforeTheAnswerAndLoggedInAfterIt)
{
	LoginModel model;
	StatusRecorder recorder;
	model.AddObserver(&recorder);
	// Returns only when the answer is in, so both statuses are recorded by the next line.
	model.Login("user1", "secret");
	EXPECT_EQ(recorder.statuses, (std::vector<std::string>{"Logging in...", "Logged in"}));
	EXPECT_TRUE(model.GetStatus());
	EXPECT_EQ(model.GetUser().ID, 1001);
	EXPECT_EQ(TheClient().GetAuthUser().ID, 0) << "the model signs nobody in by itself";

	RefuseSignIn("Incorrect username or password");
	recorder.statuses.clear();
	model.Login("user1", "wrong");
	EXPECT_EQ(recorder.statuses, (std::vector<std::string>{"Logging in...", "Error: Incorrect username or password"}));
	EXPECT_FALSE(model.GetStatus());
	// The model still held user 1001 from the first login, so a refusal has to clear it.
	EXPECT_EQ(model.GetUser().ID, 0) << "a refusal leaves nobody";
}

TEST_F(LoginTest, ARefusalShowsTheReasonAndGrowsTheWindowOnceASecondChangesOnlyTheText)
{
	RefuseSignIn("Incorrect username or password");
	Open();
	ASSERT_EQ(View()->Size, ui::Point(200, 87));
	EXPECT_FALSE(View()->infoLabel->Visible);
	SignInAs("user1", "wrong");

	EXPECT_TRUE(Shown()) << "the dialogue stays for another try";
	EXPECT_TRUE(View()->infoLabel->Visible);
	EXPECT_EQ(View()->infoLabel->GetText(), "Error: Incorrect username or password");
	EXPECT_EQ(View()->usernameField->GetText(), "user1") << "both fields stay as they were";
	EXPECT_EQ(View()->passwordField->GetText(), "wrong");
	// The target is reached at once, 18 pixels taller to make room for the status line; the size
	// itself follows tick by tick.
	EXPECT_EQ(View()->GetTargetSize(), ui::Point(200, 105));

	// The window slides down a fifth of the way each tick, at least a pixel, with the buttons on
	// its lower edge; its corner stays.
	ui::Point corner = View()->Position;
	std::vector<int> heights;
	// The limit of forty ticks ends the loop if the window never reaches its height.
	while (View()->Size.Y != 105 && heights.size() < 40)
	{
		Tick();
		heights.push_back(View()->Size.Y);
		EXPECT_EQ(View()->loginButton->Position.Y, View()->Size.Y - 17);
		EXPECT_EQ(View()->cancelButton->Position.Y, View()->Size.Y - 17);
	}
	// Each step is the remaining way divided by five, rounded down, but at least one. From 87, 18
	// / 5 = 3 gives 90, 15 / 5 = 3 gives 93, 12 / 5 = 2 gives 95 and 10 / 5 = 2 gives 97; from
	// there it goes pixel by pixel to 105.
	EXPECT_EQ(heights, (std::vector<int>{90, 93, 95, 97, 98, 99, 100, 101, 102, 103, 104, 105}));
	EXPECT_EQ(View()->Position, corner);
	EXPECT_EQ(View()->Size.X, 200);

	RefuseSignIn("Too many attempts");
	Key(ui::KEY_RETURN);
	EXPECT_EQ(View()->infoLabel->GetText(), "Error: Too many attempts");
	EXPECT_EQ(View()->GetTargetSize(), ui::Point(200, 105)) << "the line is already there";
	// A few more ticks show that a second refusal does not make the window grow again.
	for (int i = 0; i < 5; i++)
		Tick();
	EXPECT_EQ(View()->Size.Y, 105);
	EXPECT_EQ(TheClient().GetAuthUser().ID, 0);

	Tick();
	manager.Draw();
	// Four pixels of margin on each side: 200 + 8 by 105 + 8.
	SavePicture(graphics, "login-refused", View()->Position.X - 4, View()->Position.Y - 4, 208, 113);
}

TEST_F(LoginTest, AServiceThatCannotBeReachedShowsTheClientsReason)
{
	server.Route("POST", "/Login.json", standin::Reply().Status(500));
	Open();
	SignInAs("user1", "secret");
	// rfind with position 0 tests only the beginning of the text. The next check asks for some
	// reason after the prefix without fixing its wording.
	EXPECT_EQ(View()->infoLabel->GetText().rfind("Error: ", 0), 0u);
	EXPECT_GT(View()->infoLabel->GetText().size(), std::string("Error: ").size());
	EXPECT_TRUE(Shown());
}

TEST_F(LoginTest, OpeningWhileSignedInFillsTheNameAndLeavesThePasswordEmpty)
{
	SignIn(Member(7, "alice"));
	Open();
	EXPECT_EQ(View()->usernameField->GetText(), "alice");
	EXPECT_EQ(View()->passwordField->GetText(), "");
	EXPECT_TRUE(View()->IsFocused(View()->usernameField));

	manager.Draw();
	SavePicture(graphics, "login", View()->Position.X - 4, View()->Position.Y - 4, 208, 95);
}

TEST_F(LoginTest, TabAlternatesTheFieldsAndThePasswordShowsOnlyDots)
{
	Open();
	Type("bob");
	Key(ui::KEY_TAB);
	EXPECT_TRUE(View()->IsFocused(View()->passwordField));
	Type("hunter22");
	Key(ui::KEY_TAB);
	EXPECT_TRUE(View()->IsFocused(View()->usernameField));
	Key(ui::KEY_TAB);
	EXPECT_TRUE(View()->IsFocused(View()->passwordField));
	EXPECT_EQ(View()->usernameField->GetText(), "bob");
	// The field's own GetText gives the real text. The Label version is then called by its
	// qualified name to reach what is displayed, one masking character for each of the eight
	// typed.
	EXPECT_EQ(View()->passwordField->GetText(), "hunter22");
	// What the field shows and draws.
	EXPECT_EQ(View()->passwordField->Label::GetText(), std::string(8, '\x8D'));
}

TEST_F(LoginTest, CancelAndEscapeSignTheUserOutWithoutACallback)
{
	// 0 is no key and stands for a click on the Cancel button.
	for (int key : {0, ui::KEY_ESCAPE})
	{
		// Needed in each round, as the one before signed the user out.
		SignIn(Member(7, "alice"));
		Open();
		if (key)
			Key(key);
		else
			ClickOn(View()->cancelButton);
		EXPECT_TRUE(controller->HasExited);
		EXPECT_FALSE(Shown());
		EXPECT_EQ(TheClient().GetAuthUser().ID, 0);
		EXPECT_TRUE(server.Requests().empty()) << "nothing was sent";
	}
}

TEST_F(LoginTest, WithACallbackTheDialogueOnlyReportsItsEnd)
{
	SignIn(Member(7, "alice"));
	Open(NewExitCounter());
	SignInAs("user1", "secret");
	EXPECT_EQ(controllerExits, 1);
	EXPECT_TRUE(controller->HasExited);
	// The server accepted user1, yet the client keeps alice: with a callback, taking over the new
	// user is left to the opener.
	EXPECT_EQ(TheClient().GetAuthUser().Username, "alice") << "the opener decides";
}

TEST_F(LoginTest, DeletingTheControllerTakesItsViewOffTheScreen)
{
	Open();
	ASSERT_TRUE(Shown());
	// Destroying the controller is enough; the test does not hide the view itself, and a view left
	// on the screen would be a dangling window.
	controller.reset();
	EXPECT_EQ(manager.GetTopWindow(), host.get());
}

// Uses no fixture, so it sets up the folder, the server and the HTTP layer itself and has to put
// back what it changes.
TEST(LoginOverHttps, SigningInUsesHttpsWhenTheAddressSaysSo)
{
	TemporaryWorkingFolder folder;
	standin::Server server({.tls = true});
	server.LoadRoutes(standin::CannedServiceRoutes());
	HttpInit(nullptr);
	HttpSetTrustedCertificates(server.CertificateFile().c_str());
	Client& client = Singleton<Client>::Instance();
	// The client is shared by the whole program, so its addresses are kept and restored at the
	// end, before the server goes out of scope.
	ServiceAddresses previous = client.GetServiceAddresses();
	client.SetServiceAddresses({server.Url(""), server.Url("")});
	// Makes sure that the address really is HTTPS; over plain HTTP the rest would pass and prove
	// nothing.
	ASSERT_EQ(server.Url("").rfind("https://", 0), 0u);

	LoginModel model;
	model.Login("user1", "secret");
	EXPECT_TRUE(model.GetStatus()) << model.GetStatusText();
	std::vector<standin::Request> requests = server.Requests();
	ASSERT_EQ(requests.size(), 1u);
	EXPECT_EQ(requests[0].path, "/Login.json");

	client.SetServiceAddresses(previous);
	HttpSetTrustedCertificates(nullptr);
	HttpDone();
}

} // namespace
