// What each save request sends: its method and address, with every user text and the session
// key encoded, the sign-in headers of its kind, and the fields of its form.

#include "ServiceFixture.h"

#include "client/GameSave.h"
#include "client/SaveRecord.h"

#include <functional>

using standin::Reply;

namespace
{

// The test runs the Unsigned and WhenSigned rows both with and without a user, but the Signed rows
// with one only, since those calls send nothing when signed out.
enum Signing
{
	Unsigned,   // never carries the user
	WhenSigned, // carries the user when one is signed in
	Signed      // needs the user
};

struct Sent
{
	std::function<void(Client&)> run;
	const char* method;
	const char* target;
	Signing signing;
};

// The key of ServiceTest::Alice, encoded.
#define KEY "key%2042%26x"

// The record needs a game save, because UploadSave refuses a record without one before sending
// anything.
void Upload(Client& client)
{
	SaveRecord record(0, 0, 0, 0, "alice", "Pond");
	record.SetGameSave(new GameSave(4, 4));
	client.UploadSave(record);
}

// A date of 0 is left out of the address, while another value, even -1, is sent as it is. Save
// data puts the date in the file name instead, so 1234 with 1700000000 becomes
// /1234_1700000000.qzc.
const Sent SENT[] = {
    {[](Client& c)
     {
	     int n;
	     // The text and the sort share one parameter: "fire" and "sort:date" are joined by a space
	     // and then encoded, giving fire%20sort%3Adate.
	     c.SearchSaves(0, 20, "fire", "date", "", n);
     },
     "GET", "/Browse.json?Start=0&Count=20&Search_Query=fire%20sort%3Adate", WhenSigned},
    {[](Client& c)
     {
	     int n;
	     // Without a text there is no joining space in front of the sort term.
	     c.SearchSaves(20, 20, "", "date", "", n);
     },
     "GET", "/Browse.json?Start=20&Count=20&Search_Query=sort%3Adate", WhenSigned},
    {[](Client& c)
     {
	     int n;
	     // Sorting by votes adds no term, yet the empty Search_Query= still goes out.
	     c.SearchSaves(0, 20, "", "votes", "", n);
     },
     "GET", "/Browse.json?Start=0&Count=20&Search_Query=", WhenSigned},
    {[](Client& c)
     {
	     int n;
	     c.SearchSaves(0, 20, "lava", "votes", "", n);
     },
     "GET", "/Browse.json?Start=0&Count=20&Search_Query=lava", WhenSigned},
    {[](Client& c)
     {
	     int n;
	     // With text and sort both empty and a category given, Search_Query is absent. The
	     // negative start passes through without being clamped to 0.
	     c.SearchSaves(-20, 5, "", "", "by:alice", n);
     },
     "GET", "/Browse.json?Start=-20&Count=5&Category=by%3Aalice", WhenSigned},
    {[](Client& c)
     {
	     int n;
	     // The & and = of the text are encoded, so its "Count=1" stays part of the query and
	     // cannot act as a second Count parameter.
	     c.SearchSaves(0, 20, "a&Count=1 b", "date", "Favourites", n);
     },
     "GET", "/Browse.json?Start=0&Count=20&Search_Query=a%26Count%3D1%20b%20sort%3Adate&Category=Favourites",
     WhenSigned},
    {[](Client& c) { c.GetSaveInfo(1234, 0); }, "GET", "/Browse/View.json?ID=1234", WhenSigned},
    {[](Client& c) { c.GetSaveInfo(1234, 1234); }, "GET", "/Browse/View.json?ID=1234&Date=1234", WhenSigned},
    {[](Client& c) { c.GetSaveInfo(1234, -1); }, "GET", "/Browse/View.json?ID=1234&Date=-1", WhenSigned},
    {[](Client& c) { c.GetSaveData(1234, 0); }, "GET", "/1234.qzc", Unsigned},
    {[](Client& c) { c.GetSaveData(1234, 1700000000); }, "GET", "/1234_1700000000.qzc", Unsigned},
    {[](Client& c) { c.GetComments(7, 40, 20); }, "GET", "/Browse/Comments.json?ID=7&Start=40&Count=20", Unsigned},
    {[](Client& c)
     {
	     int n;
	     // An empty search text drops the parameter here, unlike the search by votes above.
	     c.GetTags(0, 24, "", n);
     },
     "GET", "/Browse/Tags.json?Start=0&Count=24", Unsigned},
    {[](Client& c)
     {
	     int n;
	     c.GetTags(0, 24, "fi re", n);
     },
     "GET", "/Browse/Tags.json?Start=0&Count=24&Search_Query=fi%20re", Unsigned},
    {[](Client& c) { c.AddComment(7, "nice"); }, "POST", "/Browse/Comments.json?ID=7&Key=" KEY, Signed},
    {[](Client& c) { c.Vote(7, 1); }, "POST", "/Vote.api", Signed},
    {[](Client& c) { c.FavouriteSave(7, true); }, "GET", "/Browse/Favourite.json?ID=7&Key=" KEY, Signed},
    {[](Client& c) { c.FavouriteSave(7, false); }, "GET", "/Browse/Favourite.json?ID=7&Key=" KEY "&Mode=Remove",
     Signed},
    {[](Client& c) { c.ReportSave(7, "spam"); }, "POST", "/Browse/Report.json?ID=7&Key=" KEY, Signed},
    {[](Client& c) { c.DeleteSave(7); }, "GET", "/Browse/Delete.json?ID=7&Mode=Delete&Key=" KEY, Signed},
    {[](Client& c) { c.UnpublishSave(7); }, "GET", "/Browse/Delete.json?ID=7&Mode=Unpublish&Key=" KEY, Signed},
    {[](Client& c) { c.AddTag(7, "a b&c"); }, "GET", "/Browse/EditTag.json?Op=add&ID=7&Tag=a%20b%26c&Key=" KEY, Signed},
    {[](Client& c) { c.RemoveTag(7, "x\r\nHost: elsewhere"); }, "GET",
     "/Browse/EditTag.json?Op=delete&ID=7&Tag=x%0D%0AHost%3A%20elsewhere&Key=" KEY, Signed},
    {Upload, "POST", "/Save.api", Signed},
};

} // namespace

TEST_F(ServiceTest, EachRequestGoesToItsAddressSignedAsItsKindSays)
{
	server.RoutePrefix("*", "/", Reply().Body("{}"));
	for (bool signedIn : {true, false})
	{
		client->SetAuthUser(signedIn ? Alice() : User());
		for (const Sent& sent : SENT)
		{
			// Such a call would send nothing, and OnlyRequest would then fail for want of a
			// request.
			if (!signedIn && sent.signing == Signed)
				continue;
			SCOPED_TRACE(std::string(sent.target) + (signedIn ? " signed in" : " signed out"));
			// OnlyRequest expects exactly one request, so those of earlier rows must be forgotten
			// first.
			server.Clear();
			server.RoutePrefix("*", "/", Reply().Body("{}"));
			sent.run(*client);
			standin::Request request = OnlyRequest();
			EXPECT_EQ(request.method, sent.method);
			EXPECT_EQ(request.target, sent.target);
			bool signs = signedIn && sent.signing != Unsigned;
			// The header named X-Auth-Session-Key carries the user's SessionID. The SessionKey
			// travels in the address, as the Key parameter.
			EXPECT_EQ(request.Header("X-Auth-User-Id"), signs ? "42" : "");
			EXPECT_EQ(request.Header("X-Auth-Session-Key"), signs ? "alice-session-id" : "");
			// A missing header reads as empty text, so this check is what rules out a header sent
			// with an empty value.
			EXPECT_EQ(request.HasHeader("X-Auth-User-Id"), signs);
			// No request carries a password, so none carries its hash.
			EXPECT_FALSE(request.HasHeader("X-Auth-Hash"));
			EXPECT_FALSE(request.HasHeader("X-Auth-User"));
		}
	}
}

TEST_F(ServiceTest, SaveDataComesFromTheStaticContentHost)
{
	standin::Server staticHost;
	// The service address comes first and the static content address second; the two servers
	// differ here so that a request to the wrong one shows.
	client->SetServiceAddresses({server.Url(""), staticHost.Url("")});
	staticHost.Route("GET", "/1234.qzc", Reply().Body("data"));
	EXPECT_EQ(client->GetSaveData(1234, 0).size(), 4u);
	EXPECT_EQ(staticHost.Requests().size(), 1u);
	EXPECT_TRUE(server.Requests().empty());
}

TEST_F(ServiceTest, FormsCarryTheirFieldsInOrder)
{
	SignIn();
	server.RoutePrefix("*", "/", Reply().Body("{}"));
	struct Form
	{
		std::function<void(Client&)> run;
		// A list of pairs rather than a map, because the order of the fields is compared too.
		std::vector<std::pair<std::string, std::string>> fields;
	};
	// A vote of 1 is sent as Up, while both 0 and 2 are sent as Down. Form values are compared
	// raw, with no percent encoding. The reason with a zero byte is built with its length, 3 + 1 +
	// 5 = 9, since a plain literal would end at that byte.
	const Form forms[] = {
	    {[](Client& c) { c.Vote(7, 1); }, {{"ID", "7"}, {"Action", "Up"}}},
	    {[](Client& c) { c.Vote(-3, 0); }, {{"ID", "-3"}, {"Action", "Down"}}},
	    {[](Client& c) { c.Vote(7, 2); }, {{"ID", "7"}, {"Action", "Down"}}},
	    {[](Client& c) { c.AddComment(7, "a & b\r\nc"); }, {{"Comment", "a & b\r\nc"}}},
	    {[](Client& c) { c.ReportSave(7, std::string("bad\0bytes", 9)); }, {{"Reason", std::string("bad\0bytes", 9)}}},
	};
	for (const Form& form : forms)
	{
		server.Clear();
		server.RoutePrefix("*", "/", Reply().Body("{}"));
		form.run(*client);
		standin::Request request = OnlyRequest();
		// Fatal on a mismatch, because the loop below indexes the parts by the expected count.
		ASSERT_EQ(request.parts.size(), form.fields.size());
		for (size_t i = 0; i < form.fields.size(); i++)
		{
			EXPECT_EQ(request.parts[i].name, form.fields[i].first);
			EXPECT_EQ(request.parts[i].body, form.fields[i].second);
			EXPECT_FALSE(request.parts[i].hasFilename);
		}
	}
}
