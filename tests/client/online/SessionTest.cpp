// The Client's life with the service: start-up and its request, the tick that reads the
// start-up reply (session, notifications, message of the day, an update offered), signing in
// with its hash, the listeners told in order, and shutdown.

#include "ServiceFixture.h"

#include "client/http/Http.h"
#include "client/online/ExecutableSwap.h"
#include "common/Desktop.h"

#include <chrono>
#include <filesystem>
#include <thread>

using standin::Reply;

namespace
{

// Notes every call of every listener that shares its log, with the listener's name.
class LoggingListener : public ClientListener
{
public:
	// The name is copied in, but the log is only referred to: it belongs to the fixture and must
	// outlive the listener.
	LoggingListener(std::string name, std::vector<std::string>& log) : name(std::move(name)), log(log) {}

	void NotifyAuthUserChanged(Client* sender) override
	{
		// The ID is read from the client at the moment of the call, so an entry such as "first
		// user 0" also proves that the new user was in place before anyone was told.
		log.push_back(name + " user " + std::to_string(sender->GetAuthUser().ID));
	}
	void NotifyMessageOfTheDay(Client* sender) override
	{
		log.push_back(name + " motd " + sender->GetMessageOfTheDay());
	}
	void NotifyNewNotification(Client*, std::pair<std::string, std::string> notification) override
	{
		// An empty pair still leaves a visible entry, "first notice  -> " with two blanks, so a
		// malformed notification can be told from one that was dropped.
		log.push_back(name + " notice " + notification.first + " -> " + notification.second);
	}
	void NotifyUpdateAvailable(Client* sender) override
	{
		// One entry holds every field of the update, for example "first update //elsewhere 0.0.0 0
		// 2" for a version, time and type that were mostly absent.
		UpdateInfo update = sender->GetUpdateInfo();
		log.push_back(name + " update " + update.File + " " + std::to_string(update.Major) + "." +
		              std::to_string(update.Minor) + "." + std::to_string(update.Build) + " " +
		              std::to_string(update.Time) + " " + std::to_string(update.Type));
	}

private:
	std::string name;
	std::vector<std::string>& log;
};

// Two listeners write into one log, so comparing the log checks what was told, in which order, and
// that each event reaches both before the next one starts.
class SessionTest : public ServiceTest
{
protected:
	void SetUp() override
	{
		// The client pointer is empty until the base class has set it up, so this has to come
		// before the listeners are added.
		ServiceTest::SetUp();
		client->AddListener(&first);
		client->AddListener(&second);
	}

	// Initialise, then the main loop's ticks until the start-up request has been read.
	void StartAndTickUntilRead()
	{
		client->Initialise("");
		// The bound keeps a reply that never comes from hanging the test: 2000 ticks with 5 ms of
		// sleep are at least ten seconds, after which the check below fails.
		for (int tick = 0; tick < 2000 && client->IsStartupRequestRunning(); tick++)
		{
			client->Tick();
			std::this_thread::sleep_for(std::chrono::milliseconds(5));
		}
		EXPECT_FALSE(client->IsStartupRequestRunning());
	}

	// The start-up request goes out only as the ticks poll it.
	void TickUntilTheStartupRequestArrived()
	{
		for (int tick = 0; tick < 2000 && server.Requests().empty(); tick++)
		{
			client->Tick();
			std::this_thread::sleep_for(std::chrono::milliseconds(5));
		}
		// A fatal assertion leaves only this helper, so the calling test goes on after a failure
		// here.
		ASSERT_EQ(server.Requests().size(), 1u);
	}

	// Declared ahead of the listeners that refer to it, so it is constructed before them and
	// destroyed after them.
	std::vector<std::string> log;
	LoggingListener first{"first", log}, second{"second", log};
};

const char* const LOGIN_PATH = "/Login.json";

} // namespace

TEST_F(SessionTest, AStartupReplyWithoutAValidSessionSignsTheUserOut)
{
	// Only the boolean true counts as a valid session. A missing member, false, the text "true"
	// and the number 1 all end with the user signed out.
	for (const char* body : {R"({})", R"({"Session": false})", R"({"Session": "true"})", R"({"Session": 1})"})
	{
		SCOPED_TRACE(body);
		server.Clear();
		server.Route("GET", "/Startup.json", Reply().Body(body));
		// The round before left nobody signed in, so each round needs its own sign-in for the
		// sign-out to be seen.
		SignIn();
		// Signing in tells the listeners as well; clearing the log here leaves only what the
		// start-up reply causes.
		log.clear();
		StartAndTickUntilRead();
		EXPECT_EQ(client->GetAuthUser().ID, 0);
		// The change of user is told before the message of the day, and the message is told even
		// when the reply has none, as an empty text.
		EXPECT_EQ(log, (std::vector<std::string>{"first user 0", "second user 0", "first motd ", "second motd "}));
	}
}

TEST_F(SessionTest, AValidSessionKeepsTheUserAndBringsNoticesAndTheMessageOfTheDay)
{
	// Of the three notifications one is complete, one has a number as its text and no link, and
	// one is not an object at all.
	server.Route("GET", "/Startup.json", Reply().Body(R"({"Session": true, "MessageOfTheDay": "Welcome back",
		"Notifications": [{"Text": "New version", "Link": "http://127.0.0.1/v"}, {"Text": 5}, "odd"]})"));
	SignIn();
	log.clear();
	StartAndTickUntilRead();
	EXPECT_EQ(client->GetAuthUser().ID, 42);
	EXPECT_EQ(client->GetMessageOfTheDay(), "Welcome back");
	// There is no "user" entry because a confirmed session changes nobody. The two malformed
	// notifications are told as empty pairs, and all notices come before the message of the day.
	EXPECT_EQ(log,
	          (std::vector<std::string>{"first notice New version -> http://127.0.0.1/v",
	                                    "second notice New version -> http://127.0.0.1/v", "first notice  -> ",
	                                    "second notice  -> ", "first notice  -> ", "second notice  -> ",
	                                    "first motd Welcome back", "second motd Welcome back"}));
	// The malformed ones are kept as well, so the count matches the array of the reply.
	EXPECT_EQ(client->GetServerNotifications().size(), 3u);

	// The request carried the user, and it is not made again.
	standin::Request request = OnlyRequest();
	EXPECT_EQ(request.method, "GET");
	EXPECT_EQ(request.target, "/Startup.json");
	EXPECT_EQ(request.Header("X-Auth-User-Id"), "42");
	// The header carries the session id. The fixture's session key holds a blank and an ampersand,
	// which this value does not.
	EXPECT_EQ(request.Header("X-Auth-Session-Key"), "alice-session-id");
	// A tick after the reply has been read must not start a second request.
	client->Tick();
	EXPECT_EQ(server.Requests().size(), 1u);
}

TEST_F(SessionTest, AStartupRequestOfNobodyIsUnsigned)
{
	server.Route("GET", "/Startup.json", Reply().Body(R"({"Session": false})"));
	StartAndTickUntilRead();
	standin::Request request = OnlyRequest();
	// With nobody signed in the headers are left out entirely, rather than sent with an ID of 0 or
	// an empty key.
	EXPECT_FALSE(request.HasHeader("X-Auth-User-Id"));
	EXPECT_FALSE(request.HasHeader("X-Auth-Session-Key"));
	EXPECT_FALSE(request.HasHeader("X-Auth-User"));
}

TEST_F(SessionTest, AFailedStartupRequestChangesNothing)
{
	// Five ways to fail: an error status, a body that is not JSON, JSON that is no object, an
	// empty body and a connection closed early. The first has a readable body on purpose: if the
	// status were ignored, the user would be signed out and "x" would become the message.
	const Reply replies[] = {
	    Reply().Status(500).Body(R"({"Session": false, "MessageOfTheDay": "x"})"),
	    Reply().Body("<html>Session: false</html>"),
	    Reply().Body(R"(["Session", false])"),
	    Reply().Raw("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n"),
	    Reply().Body(R"({"Session": false})").CloseAfter(40),
	};
	for (const Reply& reply : replies)
	{
		SCOPED_TRACE(reply.body + reply.raw);
		server.Clear();
		server.Route("GET", "/Startup.json", reply);
		SignIn();
		log.clear();
		StartAndTickUntilRead();
		EXPECT_EQ(client->GetAuthUser().ID, 42);
		// Not even an empty message of the day is told, unlike after a readable reply such as {}.
		// That is how a failed request differs from one that brought nothing.
		EXPECT_TRUE(log.empty());
		EXPECT_EQ(client->GetMessageOfTheDay(), "");
	}
}

TEST_F(SessionTest, NothingHappensBeforeTheStartupReplyArrives)
{
	server.Route("GET", "/Startup.json", Reply().Body(R"({"Session": false})").Hold("startup"));
	SignIn();
	log.clear();
	// Called directly because the fixture's helper would tick until the reply has been read, and
	// here it is still held.
	client->Initialise("");
	TickUntilTheStartupRequestArrived();
	// These ticks have to return although no reply is there; a tick that waited for one would
	// never get to the release below.
	for (int tick = 0; tick < 5; tick++)
		client->Tick();
	EXPECT_TRUE(client->IsStartupRequestRunning());
	EXPECT_TRUE(log.empty());
	server.Release("startup");
	for (int tick = 0; tick < 2000 && client->IsStartupRequestRunning(); tick++)
	{
		client->Tick();
		std::this_thread::sleep_for(std::chrono::milliseconds(5));
	}
	// The same reply takes effect once it is released, so the quiet before it was due to the
	// waiting and not to the reply.
	EXPECT_EQ(client->GetAuthUser().ID, 0);
}

TEST_F(SessionTest, AUserWhoSignsInWhileTheStartupRequestIsOnItsWayStaysSignedIn)
{
	server.Route("GET", "/Startup.json",
	             Reply().Body(R"({"Session": false, "MessageOfTheDay": "Hello"})").Hold("startup"));
	// The request leaves while nobody is signed in, so its answer says nothing about the user who
	// signs in afterwards.
	client->Initialise("");
	TickUntilTheStartupRequestArrived();
	// This has to fall between the arrival of the request and the release of the reply. Earlier,
	// the request would carry the user and "Session": false would rightly sign them out.
	SignIn();
	server.Release("startup");
	// Clearing after the release is still early enough, since no tick runs in between and the
	// listeners hear of the reply during a tick.
	log.clear();
	for (int tick = 0; tick < 2000 && client->IsStartupRequestRunning(); tick++)
	{
		client->Tick();
		std::this_thread::sleep_for(std::chrono::milliseconds(5));
	}
	EXPECT_EQ(client->GetAuthUser().ID, 42);
	// Only the session part of the reply is disregarded; its message of the day is still taken
	// over and told.
	EXPECT_EQ(log, (std::vector<std::string>{"first motd Hello", "second motd Hello"}));
}

TEST_F(SessionTest, InitialiseClearsTheUpdateMarkerRemovesTheOldProgramAndReadsTheStamps)
{
	server.Route("GET", "/Startup.json", Reply().Body("{}"));
	// Stands for the marker left by an update, so that there is something for the start-up to
	// clear.
	client->SetPref("version.update", true);
	// The file an update left of the program before this one, beside this program.
	std::string old = OldExecutablePath(*ExecutablePath());
	WriteText(old, "the program before");
	std::filesystem::create_directory("stamps");
	// Two ids of ten characters without a separator. The closing zero is appended as a character
	// because a string made from a literal would stop at it.
	WriteText("stamps/stamps.def", std::string("6553f1000a6553f10000") + '\0');
	StartAndTickUntilRead();
	// True is passed as the fallback, so the check holds only if the preference was really written
	// as false.
	EXPECT_FALSE(client->GetPrefBool("version.update", true));
	EXPECT_FALSE(std::filesystem::exists(old));
	EXPECT_EQ(client->GetStamps(0, 10), (std::vector<std::string>{"6553f1000a", "6553f10000"}));
}

TEST_F(SessionTest, AnUpdateOfferBecomesTheUpdateInformationAndReachesTheListeners)
{
	struct Case
	{
		const char* reply;
		std::vector<std::string> heard;
	};
	// An update counts only if it is an object whose File is a text that is not empty; a version
	// alone is no offer. In the second case Type 2.5 is cut to 2, the text "86" gives 0, and the
	// absent Minor, Build and Time give 0 too.
	const Case cases[] = {
	    {R"({"Session": true, "Update": {"File": "/Download/Quarzel.upd", "Major": 86, "Minor": 2, "Build": 270,
	       "Time": 1700000000, "Type": 1}})",
	     {"first motd ", "second motd ", "first update /Download/Quarzel.upd 86.2.270 1700000000 1",
	      "second update /Download/Quarzel.upd 86.2.270 1700000000 1"}},
	    // Members of another kind read as 0; a path of any form is kept for the update screen
	    // to check.
	    {R"({"Session": true, "Update": {"File": "//elsewhere", "Major": "86", "Type": 2.5}})",
	     {"first motd ", "second motd ", "first update //elsewhere 0.0.0 0 2", "second update //elsewhere 0.0.0 0 2"}},
	    {R"({"Session": true, "Update": {"Major": 87}})", {"first motd ", "second motd "}},
	    {R"({"Session": true, "Update": {"File": ""}})", {"first motd ", "second motd "}},
	    {R"({"Session": true, "Update": "/Download/Quarzel.upd"})", {"first motd ", "second motd "}},
	    {R"({"Session": true})", {"first motd ", "second motd "}},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.reply);
		// A new client for each case, so nothing of an earlier offer can linger. The addresses and
		// listeners that the set-up gave to the first client have to be given again.
		client = StartClient();
		client->SetServiceAddresses({server.Url(""), server.Url("")});
		client->AddListener(&first);
		client->AddListener(&second);
		server.Route("GET", "/Startup.json", Reply().Body(c.reply));
		log.clear();
		StartAndTickUntilRead();
		EXPECT_EQ(log, c.heard);
		// Two entries are just the two messages of the day, which means the case expects no offer;
		// then no file may be recorded either.
		if (c.heard.size() == 2)
		{
			EXPECT_EQ(client->GetUpdateInfo().File, "");
		}
	}
}

TEST_F(SessionTest, ShutdownAbandonsTheStartupRequestAndWritesThePreferences)
{
	// The reply stays held for the whole shutdown, so a Shutdown that waited for it could not
	// finish in time.
	server.Route("GET", "/Startup.json", Reply().Body("{}").Hold("never"));
	SignIn();
	client->Initialise("");
	// Set after the start and never written explicitly, so finding it in the file proves that
	// Shutdown writes the preferences.
	client->SetPref("Scale", 2);
	auto started = std::chrono::steady_clock::now();
	client->Shutdown();
	EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
	EXPECT_FALSE(client->IsStartupRequestRunning());
	// The number 2 handed to SetPref is stored as the text "2", while the user's ID below stays a
	// number.
	EXPECT_EQ(PrefsFile()["Scale"], "2");
	EXPECT_EQ(PrefsFile()["User"]["ID"], 42);
	EXPECT_EQ(PrefsFileText().find("key 42"), std::string::npos);
	server.Release("never");
}

// [SECTION] Signing in

TEST_F(SessionTest, SignInSendsTheNameAndTheHashOnly)
{
	server.Route("POST", LOGIN_PATH, Reply().Body(R"({"Status": 1, "UserID": 1001, "SessionID": "sid",
		"SessionKey": "skey", "Elevation": "Mod"})"));
	// Someone is signed in beforehand so that the checks for missing headers and for the unchanged
	// user can fail at all.
	SignIn();
	User user;
	ASSERT_EQ(client->Login("user1", "secret", user), RequestOkay);
	standin::Request request = OnlyRequest();
	EXPECT_EQ(request.method, "POST");
	EXPECT_EQ(request.target, LOGIN_PATH);
	// Fatal, because the lines below index both parts.
	ASSERT_EQ(request.parts.size(), 2u);
	EXPECT_EQ(request.parts[0].name, "Username");
	EXPECT_EQ(request.parts[0].body, "user1");
	EXPECT_EQ(request.parts[1].name, "Hash");
	// MD5 of "user1-" and the MD5 of "secret", both in lower-case hexadecimal.
	EXPECT_EQ(request.parts[1].body, "cf201e6bc2522ba8582ae5706e550bca");
	// Signing in is never signed, even while someone is signed in.
	for (const char* header : {"X-Auth-User-Id", "X-Auth-Session-Key", "X-Auth-User", "X-Auth-Hash"})
		EXPECT_FALSE(request.HasHeader(header)) << header;
	// Searches the whole body and not just the parts, so the plain password cannot slip through
	// anywhere in it.
	EXPECT_EQ(request.body.find("secret"), std::string::npos);

	EXPECT_EQ(user.ID, 1001);
	EXPECT_EQ(user.Username, "user1");
	EXPECT_EQ(user.SessionID, "sid");
	EXPECT_EQ(user.SessionKey, "skey");
	EXPECT_EQ(user.UserElevation, User::ElevationModerator);
	// The caller hands the user on; the signed-in one stays.
	EXPECT_EQ(client->GetAuthUser().ID, 42);
}

TEST_F(SessionTest, SignInAnswersAreReadMemberByMember)
{
	struct Answer
	{
		Reply reply;
		RequestStatus result;
		const char* lastError;
		int id;
		const char* sessionID;
		User::Elevation elevation;
	};
	// Status must be the number 1; the text "1" is a failure without an error text. UserID
	// 4294967296 does not fit an int and gives 0, yet the sign-in still succeeds. Elevation is
	// matched by case, so "admin" gives none. With status 503 the body is not considered, even
	// though it claims success.
	const Answer answers[] = {
	    {Reply().Body(R"({"Status": 1, "UserID": 7, "SessionKey": "k", "Elevation": "Admin"})"), RequestOkay, "", 7, "",
	     User::ElevationAdmin},
	    {Reply().Body(R"({"Status": 1, "UserID": 7, "SessionID": "s", "Elevation": "admin"})"), RequestOkay, "", 7, "s",
	     User::ElevationNone},
	    {Reply().Body(R"({"Status": 1, "UserID": 4294967296, "SessionID": 5})"), RequestOkay, "", 0, "",
	     User::ElevationNone},
	    {Reply().Body(R"({"Status": 2, "Error": "Username or password incorrect."})"), RequestFailure,
	     "Username or password incorrect.", 0, "", User::ElevationNone},
	    {Reply().Body(R"({"Status": "1", "UserID": 7})"), RequestFailure, "", 0, "", User::ElevationNone},
	    {Reply().Body("<html>Login</html>"), RequestFailure, "Server responded with crap", 0, "", User::ElevationNone},
	    {Reply().Body("[1]"), RequestFailure, "Server responded with crap", 0, "", User::ElevationNone},
	    {Reply().Status(503).Body(R"({"Status": 1})"), RequestFailure, "Service Unavailable", 0, "",
	     User::ElevationNone},
	};
	for (const Answer& answer : answers)
	{
		SCOPED_TRACE(answer.reply.body);
		server.Clear();
		server.Route("POST", LOGIN_PATH, answer.reply);
		// Filled with old values so that anything Login fails to overwrite or reset shows up in
		// the checks below.
		User user(99, "earlier");
		user.SessionKey = "earlier key";
		EXPECT_EQ(client->Login("user1", "secret", user), answer.result);
		// The text belongs to the latest call: the answer with the Status "1" follows one with an
		// error message and still has to give an empty text.
		EXPECT_EQ(client->GetLastError(), answer.lastError);
		EXPECT_EQ(user.ID, answer.id);
		EXPECT_EQ(user.SessionID, answer.sessionID);
		EXPECT_EQ(user.UserElevation, answer.elevation);
		// The replies hold no name; on success it is the one passed to Login, on failure the whole
		// user is emptied.
		EXPECT_EQ(user.Username, answer.result == RequestOkay ? "user1" : "");
		// The table has no column for the key because the successful answers differ in it; after a
		// failure it must always be empty.
		if (answer.result == RequestFailure)
		{
			EXPECT_EQ(user.SessionKey, "");
		}
	}
}

TEST_F(SessionTest, NoticesOfASignInReplyReachTheListeners)
{
	server.Route("POST", LOGIN_PATH, Reply().Body(R"({"Status": 1, "UserID": 7,
		"Notifications": [{"Text": "Verify your mail", "Link": "http://127.0.0.1/m"}]})"));
	User user;
	ASSERT_EQ(client->Login("user1", "", user), RequestOkay);
	// Nobody was signed in and Login does not change the client's user, so the notice is all that
	// the log holds.
	EXPECT_EQ(log, (std::vector<std::string>{"first notice Verify your mail -> http://127.0.0.1/m",
	                                         "second notice Verify your mail -> http://127.0.0.1/m"}));
	// An empty password is hashed like any other.
	EXPECT_EQ(Part(OnlyRequest(), "Hash").body.size(), 32u);
}

TEST_F(SessionTest, AListenerThatLeavesWhileBeingToldIsNotToldAgain)
{
	struct Leaving : ClientListener
	{
		Client* client = nullptr;
		int told = 0;
		void NotifyAuthUserChanged(Client*) override
		{
			told++;
			// Changes the list of listeners in the middle of a round of calls, which the client
			// has to survive without skipping or repeating anyone.
			client->RemoveListener(this);
		}
	} leaving;
	leaving.client = client.get();
	// Second is taken out and added again so that the leaving listener stands between the two,
	// with one still to be told after it.
	client->RemoveListener(&second);
	client->AddListener(&leaving);
	client->AddListener(&second);
	SignIn();
	client->SetAuthUser(User());
	EXPECT_EQ(leaving.told, 1);
	// "second user 42" directly after the removal shows that the listener behind the gap was not
	// passed over.
	EXPECT_EQ(log, (std::vector<std::string>{"first user 42", "second user 42", "first user 0", "second user 0"}));
}
