// What the reading requests make of the service's replies: every member read leniently (a
// missing one, one of another kind or a number that does not fit reads as 0, false, empty text
// or an empty list), and the lists of a failed request empty.

#include "ServiceFixture.h"

#include "client/SaveRecord.h"

using standin::Reply;

TEST_F(ServiceTest, SearchResultsAreReadMemberByMember)
{
	// The second entry has members of the wrong kind: "12" is text, not a number, and 1e12 is
	// beyond the int range, so both read as 0, while -4.8 loses its fraction and reads as -4. The
	// third entry is no object at all.
	server.Route("GET", "/Browse.json", Reply().Body(R"({"Count": 41, "Saves": [
		{"ID": 1234, "Date": 1700000000, "ScoreUp": 5, "ScoreDown": 2, "Username": "bob", "Name": "Lava",
		 "Version": 3, "Published": true},
		{"ID": "12", "Date": 1e12, "ScoreUp": -4.8, "Name": ["x"], "Published": 1},
		7
	]})"));
	// Starts at a value the reply does not hold, so that a count left unwritten would show.
	int count = -1;
	auto saves = client->SearchSaves(0, 20, "", "", "", count);
	EXPECT_EQ(client->GetLastError(), "");
	EXPECT_EQ(count, 41);
	// The bare 7 still yields a record, so entries keep their positions. The check is fatal
	// because the lines below index the list.
	ASSERT_EQ(saves.size(), 3u);
	const SaveRecord& lava = *saves[0];
	EXPECT_EQ(lava.GetID(), 1234);
	EXPECT_EQ(lava.GetDate(), 1700000000);
	EXPECT_EQ(lava.GetVotesUp(), 5);
	EXPECT_EQ(lava.GetVotesDown(), 2);
	EXPECT_EQ(lava.GetUserName(), "bob");
	EXPECT_EQ(lava.GetName(), "Lava");
	EXPECT_EQ(lava.GetVersion(), 3);
	EXPECT_TRUE(lava.GetPublished());
	const SaveRecord& odd = *saves[1];
	EXPECT_EQ(odd.GetID(), 0);
	EXPECT_EQ(odd.GetDate(), 0);
	EXPECT_EQ(odd.GetVotesUp(), -4);
	EXPECT_EQ(odd.GetName(), "");
	// A Published of 1 does not count as true; the member has to be a JSON boolean.
	EXPECT_FALSE(odd.GetPublished());
	// An entry that is not an object becomes a record of default values instead of being skipped.
	EXPECT_EQ(saves[2]->GetID(), 0);
}

TEST_F(ServiceTest, FailedListsAreEmptyWithACountOfZero)
{
	// The body is a well-formed result with one save, so the empty list and the zero count come
	// from the status alone.
	server.Route("GET", "/Browse.json", Reply().Status(500).Body(R"({"Count": 3, "Saves": [{"ID": 1}]})"));
	server.Route("GET", "/Browse/Tags.json", Reply().Body("<html>"));
	server.Route("GET", "/Browse/Comments.json", Reply().Body(R"({"Comments": []})"));
	// Both start at 99 to prove that a failed request sets the count to 0 and does not just leave
	// it alone.
	int count = 99, total = 99;
	EXPECT_TRUE(client->SearchSaves(0, 20, "", "", "", count).empty());
	EXPECT_EQ(count, 0);
	EXPECT_EQ(client->GetLastError(), "Internal Server Error");
	EXPECT_TRUE(client->GetTags(0, 24, "", total).empty());
	EXPECT_EQ(total, 0);
	EXPECT_EQ(client->GetLastError(), "Could not read response");
	// Comments come as an array; an object is no answer.
	EXPECT_TRUE(client->GetComments(7, 0, 20).empty());
	EXPECT_EQ(client->GetLastError(), "Could not read response");
}

TEST_F(ServiceTest, SaveInfoIsReadMemberByMember)
{
	// ScoreMine is the user's own vote, read back through GetVote. The 3 among the tags is not
	// text and becomes an empty tag, which keeps "lava" in third place.
	server.Route("GET", "/Browse/View.json", Reply().Body(R"({"ID": 1234, "Date": 1700000000, "ScoreUp": 9,
		"ScoreDown": 1, "ScoreMine": -1, "Username": "bob", "Name": "Lava", "Description": "Hot\nstuff",
		"Published": true, "Favourite": true, "Comments": 45, "Views": 1000, "Version": 2,
		"Tags": ["fire", 3, "lava"]})"));
	auto save = client->GetSaveInfo(1234, 0);
	// Fatal, because the checks below go through the pointer.
	ASSERT_NE(save, nullptr);
	EXPECT_EQ(save->GetID(), 1234);
	EXPECT_EQ(save->GetDate(), 1700000000);
	EXPECT_EQ(save->GetVotesUp(), 9);
	EXPECT_EQ(save->GetVotesDown(), 1);
	EXPECT_EQ(save->GetVote(), -1);
	EXPECT_EQ(save->GetUserName(), "bob");
	EXPECT_EQ(save->GetName(), "Lava");
	EXPECT_EQ(save->GetDescription(), "Hot\nstuff");
	EXPECT_TRUE(save->GetPublished());
	EXPECT_TRUE(save->GetFavourite());
	EXPECT_EQ(save->GetComments(), 45);
	EXPECT_EQ(save->GetViews(), 1000);
	EXPECT_EQ(save->GetVersion(), 2);
	EXPECT_EQ(save->GetTags(), (std::vector<std::string>{"fire", "", "lava"}));

	server.Clear();
	// These values sit at the edges of int. 4294967296 is 2^32 and -2147483649 is one below the
	// lowest int, so both read as 0, while 2147483647 is the highest and is kept. -0.5 loses its
	// fraction and becomes 0. "yes" is no boolean, and "fire" is text rather than a list, so the
	// tags are empty.
	server.Route("GET", "/Browse/View.json", Reply().Body(R"({"ID": 4294967296, "ScoreUp": -2147483649,
		"ScoreDown": 2147483647, "Views": 1e300, "Comments": -0.5, "Published": "yes", "Tags": "fire",
		"Description": null})"));
	save = client->GetSaveInfo(1234, 0);
	ASSERT_NE(save, nullptr);
	EXPECT_EQ(save->GetID(), 0);
	EXPECT_EQ(save->GetVotesUp(), 0);
	EXPECT_EQ(save->GetVotesDown(), 2147483647);
	EXPECT_EQ(save->GetViews(), 0);
	EXPECT_EQ(save->GetComments(), 0);
	EXPECT_FALSE(save->GetPublished());
	EXPECT_TRUE(save->GetTags().empty());
	EXPECT_EQ(save->GetDescription(), "");
}

TEST_F(ServiceTest, CommentsAndTagsAreReadInTheirOrder)
{
	// In the raw string \b is left for the JSON reader, which turns it into a backspace; the
	// ordinary literal compared below holds that same byte, followed by "obob".
	server.Route("GET", "/Browse/Comments.json", Reply().Body(R"([
		{"UserID": 5, "FormattedUsername": "\bobob", "Text": "First!"},
		{"UserID": "6", "Text": 7},
		null
	])"));
	std::vector<SaveComment> comments = client->GetComments(7, 0, 20);
	ASSERT_EQ(comments.size(), 3u);
	EXPECT_EQ(comments[0].authorID, 5);
	EXPECT_EQ(comments[0].authorNameFormatted, "\bobob");
	EXPECT_EQ(comments[0].comment, "First!");
	EXPECT_EQ(comments[1].authorID, 0);
	EXPECT_EQ(comments[1].comment, "");
	// The null entry still takes a place in the list, with its members at their defaults.
	EXPECT_EQ(comments[2].authorNameFormatted, "");

	server.Route("GET", "/Browse/Tags.json",
	             Reply().Body(R"({"TagTotal": 3, "Tags": [{"Tag": "fire", "Count": 10}, {"Tag": "ice"}]})"));
	int total = 0;
	auto tags = client->GetTags(0, 24, "", total);
	EXPECT_EQ(total, 3);
	// "ice" has no Count, so it is listed with 0 instead of being dropped.
	EXPECT_EQ(tags, (std::vector<std::pair<std::string, int>>{{"fire", 10}, {"ice", 0}}));

	// The tag edits below need a user, unlike the two reads above.
	SignIn();
	server.Route("GET", "/Browse/EditTag.json", Reply().Body(R"({"Status": 1, "Tags": ["fire", "ice", {}]})"));
	EXPECT_EQ(client->AddTag(7, "ice"), (std::vector<std::string>{"fire", "ice", ""}));
	// Routing the same path again replaces the earlier reply; otherwise the three tags would come
	// back here.
	server.Route("GET", "/Browse/EditTag.json", Reply().Body(R"({"Status": 1})"));
	// A success without Tags is an optional holding an empty list. An optional without a value,
	// which means failure, would not compare equal to it.
	EXPECT_EQ(client->RemoveTag(7, "ice"), std::vector<std::string>{});
}

TEST_F(ServiceTest, SaveDataIsTheWholeBodyOfA200)
{
	// The length is given because the data has a zero byte in it: 4 letters and digits, 4 control
	// bytes, 10 characters of text and the final \xff make 19.
	const std::string data("QZS1\0\x04\x01\x02 and more \xff", 19);
	server.Route("GET", "/1234.qzc", Reply().Body(data));
	int length = -1;
	// This overload returns a bare array and reports its size through length; the one without that
	// argument returns a vector.
	std::unique_ptr<unsigned char[]> raw = client->GetSaveData(1234, 0, length);
	ASSERT_NE(raw, nullptr);
	EXPECT_EQ(std::string(reinterpret_cast<char*>(raw.get()), length), data);
	std::vector<unsigned char> bytes = client->GetSaveData(1234, 0);
	EXPECT_EQ(std::string(bytes.begin(), bytes.end()), data);

	// Any other status gives nothing, whatever its body, and no text.
	server.Route("GET", "/1234.qzc", Reply().Status(404).Body("Save not found"));
	// Set again so that the 0 expected below must have been written by the failed call.
	length = -1;
	EXPECT_EQ(client->GetSaveData(1234, 0, length), nullptr);
	EXPECT_EQ(length, 0);
	EXPECT_TRUE(client->GetSaveData(1234, 0).empty());
	// Requests that read JSON would leave "Not Found" here; save data leaves no error text.
	EXPECT_EQ(client->GetLastError(), "");
}
