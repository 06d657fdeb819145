// The signed-in user: how the preferences file holds it (never with its session, which the
// credential store keeps), the older form of the file that still holds the session, the
// stored user read back from members of any kind, and the listeners told of a change.

#include "ClientFixture.h"

#include <climits>
#include <filesystem>
#include <gtest/gtest.h>

using nlohmann::json;

namespace
{

using SignedInUserTest = ClientFolder;

// Both session texts begin with "alice-session", so one search of the folder finds either of them.
User Alice()
{
	User user(42, "alice");
	user.SessionID = "alice-session-id";
	user.SessionKey = "alice-session-key";
	user.UserElevation = User::ElevationModerator;
	return user;
}

// Whether any file in the folder holds the text.
bool AnyFileHolds(const std::string& text)
{
	// Starts at the current folder and goes into subfolders, so a session written to some file
	// other than the preferences is found too.
	for (const auto& entry : std::filesystem::recursive_directory_iterator("."))
	{
		if (entry.is_regular_file() && FileText(entry.path()).find(text) != std::string::npos)
			return true;
	}
	return false;
}

// Compares member by member, so a failure names the one that differs.
void ExpectSameUser(const User& actual, const User& expected)
{
	EXPECT_EQ(actual.ID, expected.ID);
	EXPECT_EQ(actual.Username, expected.Username);
	EXPECT_EQ(actual.SessionID, expected.SessionID);
	EXPECT_EQ(actual.SessionKey, expected.SessionKey);
	EXPECT_EQ(actual.UserElevation, expected.UserElevation);
}

TEST_F(SignedInUserTest, TheUserIsWrittenWithoutItsSession)
{
	auto client = StartClient();
	client->SetAuthUser(Alice());
	client->WritePrefs();

	// The whole object is compared, so any additional member fails the test, not just one that
	// holds the session.
	EXPECT_EQ(PrefsFile()["User"], json::parse(R"({"ID": 42, "Username": "alice", "Elevation": "Mod"})"));
	EXPECT_FALSE(AnyFileHolds("alice-session"));
	// Fatal, because at() below would throw if the store had no entry for this ID.
	ASSERT_EQ(store.Sessions().count(42), 1u);
	EXPECT_EQ(store.Sessions().at(42), (SessionCredentials{"alice-session-id", "alice-session-key"}));

	// A newly started client has to put the user together again from two places: the name and
	// elevation from the file, the session from the store.
	ExpectSameUser(StartClient()->GetAuthUser(), Alice());
}

TEST_F(SignedInUserTest, TheOlderFileGivesItsSessionToTheStoreAtTheNextWrite)
{
	// Badge is a member the client gives no meaning to; it is there to show that rewriting the
	// user does not drop it.
	WritePrefsFile(R"({"User": {"ID": 7, "Username": "bob", "SessionID": "bob-id", "SessionKey": "bob-key",
		"Elevation": "Admin", "Badge": "gold"}, "Scale": "2"})");
	auto client = StartClient();
	// The session is usable right from the start, before anything has been moved to the store.
	User bob = client->GetAuthUser();
	EXPECT_EQ(bob.ID, 7);
	EXPECT_EQ(bob.SessionID, "bob-id");
	EXPECT_EQ(bob.SessionKey, "bob-key");
	EXPECT_EQ(bob.UserElevation, User::ElevationAdmin);

	// No user is set in between: writing the preferences is enough to move the session into the
	// store and out of the file.
	client->WritePrefs();
	EXPECT_EQ(PrefsFile()["User"],
	          json::parse(R"({"ID": 7, "Username": "bob", "Elevation": "Admin", "Badge": "gold"})"));
	EXPECT_EQ(PrefsFile()["Scale"], "2");
	EXPECT_FALSE(AnyFileHolds("bob-key"));
	EXPECT_EQ(store.Sessions().at(7), (SessionCredentials{"bob-id", "bob-key"}));
	// The file no longer holds the session, so this client can only have it from the store.
	ExpectSameUser(StartClient()->GetAuthUser(), bob);
}

TEST_F(SignedInUserTest, SigningOutWritesNullAndForgetsTheStoredSession)
{
	{
		// The scope ends the first client, so the one below knows the user only from what was
		// written.
		auto client = StartClient();
		client->SetAuthUser(Alice());
		client->WritePrefs();
	}
	auto client = StartClient();
	client->SetAuthUser(User());
	client->WritePrefs();
	// Signing out has to clear both places: the user in the file and the session in the store.
	EXPECT_TRUE(PrefsFile()["User"].is_null());
	EXPECT_TRUE(store.Sessions().empty());
	EXPECT_EQ(StartClient()->GetAuthUser().ID, 0);
}

TEST_F(SignedInUserTest, AnotherUserReplacesTheStoredSession)
{
	{
		auto client = StartClient();
		client->SetAuthUser(Alice());
		client->WritePrefs();
	}
	User carol(9, "carol");
	carol.SessionID = "carol-id";
	carol.SessionKey = "carol-key";
	auto client = StartClient();
	// There is no sign-out between the two users. Carol has another ID, 9 instead of 42, so her
	// entry would not overwrite Alice's by itself; the old one has to be removed.
	client->SetAuthUser(carol);
	client->WritePrefs();
	EXPECT_EQ(store.Sessions().size(), 1u);
	EXPECT_EQ(store.Sessions().at(9), (SessionCredentials{"carol-id", "carol-key"}));
}

TEST_F(SignedInUserTest, AUserWhoseSessionTheStoreLacksStartsWithoutOne)
{
	WritePrefsFile(R"({"User": {"ID": 42, "Username": "alice", "Elevation": "Mod"}})");
	User alice = StartClient()->GetAuthUser();
	// A missing session does not sign the user out here: the ID stays and the two session texts
	// are empty.
	EXPECT_EQ(alice.ID, 42);
	EXPECT_EQ(alice.SessionID, "");
	EXPECT_EQ(alice.SessionKey, "");
}

TEST_F(SignedInUserTest, TheStoredUserReadsMembersOfAnyKind)
{
	struct Case
	{
		const char* user;
		int id;
		const char* name;
		User::Elevation elevation;
	};
	// Each member is read on its own, so a bad ID does not cost the name. 3.7 is cut to 3, while
	// numbers outside the range of int give 0: 4294967297 must not wrap round to 1. Both limits of
	// int are still accepted as they are.
	const Case cases[] = {
	    {"null", 0, "", User::ElevationNone},
	    {R"("alice")", 0, "", User::ElevationNone},
	    {R"({"ID": 12, "Username": "dave", "Elevation": "Admin"})", 12, "dave", User::ElevationAdmin},
	    {R"({"ID": 12, "Elevation": "Mod"})", 12, "", User::ElevationModerator},
	    {R"({"ID": 12, "Elevation": "admin"})", 12, "", User::ElevationNone},
	    {R"({"ID": 12, "Elevation": 0})", 12, "", User::ElevationNone},
	    {R"({"ID": 3.7, "Username": 5})", 3, "", User::ElevationNone},
	    {R"({"ID": "12", "Username": "dave"})", 0, "dave", User::ElevationNone},
	    {R"({"ID": 1e10})", 0, "", User::ElevationNone},
	    {R"({"ID": -1e10})", 0, "", User::ElevationNone},
	    {R"({"ID": 4294967297})", 0, "", User::ElevationNone},
	    {R"({"ID": 2147483647})", INT_MAX, "", User::ElevationNone},
	    {R"({"ID": -2147483648})", INT_MIN, "", User::ElevationNone},
	};
	for (const Case& c : cases)
	{
		// The text is placed into the file unquoted, so a case can be any kind of JSON value, not
		// just an object.
		WritePrefsFile(std::string(R"({"User": )") + c.user + "}");
		// Odd members have to be accepted silently. Each capture is ended within the round because
		// the test library allows just one per stream at a time.
		testing::internal::CaptureStdout();
		testing::internal::CaptureStderr();
		User user = StartClient()->GetAuthUser();
		EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << c.user;
		EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.user;
		EXPECT_EQ(user.ID, c.id) << c.user;
		EXPECT_EQ(user.Username, c.name) << c.user;
		EXPECT_EQ(user.UserElevation, c.elevation) << c.user;
	}
}

// Notes every call, and may act on the client while it is told.
class RecordingListener : public ClientListener
{
public:
	RecordingListener(std::string name, std::vector<std::string>& told) : name(std::move(name)), told(told) {}
	void NotifyAuthUserChanged(Client* sender) override
	{
		told.push_back(name + ":" + sender->GetAuthUser().Username);
		// Runs after the entry is noted, so a listener that removes itself is still on record. The
		// check is needed because calling an empty std::function throws.
		if (onTold)
			onTold();
	}
	std::function<void()> onTold;

private:
	std::string name;
	std::vector<std::string>& told;
};

TEST_F(SignedInUserTest, ListenersAreToldInTheOrderTheyWereAdded)
{
	auto client = StartClient();
	std::vector<std::string> told;
	RecordingListener a("a", told), b("b", told), c("c", told);
	client->AddListener(&a);
	client->AddListener(&b);
	client->AddListener(&c);
	// Adding a listener twice is allowed and gives it two places in the list, so it is told twice
	// of each change.
	client->AddListener(&a);
	client->SetAuthUser(Alice());
	EXPECT_EQ(told, (std::vector<std::string>{"a:alice", "b:alice", "c:alice", "a:alice"}));

	told.clear();
	// Takes out only the first of the two places: a, b, c, a becomes b, c, a and, without b, c, a.
	// The second removal of b finds nothing and changes nothing.
	client->RemoveListener(&a);
	client->RemoveListener(&b);
	client->RemoveListener(&b);
	client->SetAuthUser(User(5, "erin"));
	EXPECT_EQ(told, (std::vector<std::string>{"c:erin", "a:erin"}));
}

TEST_F(SignedInUserTest, AListenerRemovedWhileTheListenersAreToldIsNotTold)
{
	auto client = StartClient();
	std::vector<std::string> told;
	RecordingListener a("a", told), b("b", told), c("c", told);
	// Removes a listener whose turn has not come yet, whereas c removes itself during its own
	// call. At the second change b is already gone, and removing it again does no harm.
	a.onTold = [&] { client->RemoveListener(&b); };
	c.onTold = [&] { client->RemoveListener(&c); };
	client->AddListener(&a);
	client->AddListener(&b);
	client->AddListener(&c);
	client->SetAuthUser(Alice());
	client->SetAuthUser(User(5, "erin"));
	// At "alice" b is dropped before its turn and c leaves after its own, so only a is left to
	// hear of "erin".
	EXPECT_EQ(told, (std::vector<std::string>{"a:alice", "c:alice", "a:erin"}));
}

} // namespace
