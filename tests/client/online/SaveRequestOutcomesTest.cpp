// What each save request makes of the service's answer: its status test, the last error it
// leaves, the requests that need a signed-in user, and a last error kept per thread.

#include "ServiceFixture.h"

#include "client/GameSave.h"
#include "client/SaveRecord.h"

#include <functional>
#include <future>
#include <map>
#include <thread>

using standin::Reply;

namespace
{

// The requests report success in different ways, as a status, an optional or a pointer; run
// reduces each to a bool so that one loop can test them alike.
struct Operation
{
	const char* method;
	// The path has no query string; a route set for it also answers requests that carry one.
	const char* path;
	// Runs the request; true when it succeeded.
	std::function<bool(Client&)> run;
};

// Builds a new record per call, because an upload writes the id it got into the record. The
// temporary lives until the end of the full expression, so *UploadRecord() stays valid while
// UploadSave runs.
std::unique_ptr<SaveRecord> UploadRecord()
{
	auto record = std::make_unique<SaveRecord>(0, 0, 0, 0, "alice", "Pond");
	record->SetGameSave(new GameSave(4, 4));
	return record;
}

// The table is built at the first call and shared by the tests below, which look up a request by
// name or walk through them in name order.
const std::map<std::string, Operation>& Operations()
{
	// DeleteSave and UnpublishSave share a path, as do AddTag and RemoveTag, so a test must route
	// and run one operation at a time.
	static const std::map<std::string, Operation> operations = {
	    {"AddComment",
	     {"POST", "/Browse/Comments.json", [](Client& c) { return c.AddComment(7, "nice") == RequestOkay; }}},
	    {"Vote", {"POST", "/Vote.api", [](Client& c) { return c.Vote(7, 1) == RequestOkay; }}},
	    {"FavouriteSave",
	     {"GET", "/Browse/Favourite.json", [](Client& c) { return c.FavouriteSave(7, true) == RequestOkay; }}},
	    {"ReportSave",
	     {"POST", "/Browse/Report.json", [](Client& c) { return c.ReportSave(7, "spam") == RequestOkay; }}},
	    {"DeleteSave", {"GET", "/Browse/Delete.json", [](Client& c) { return c.DeleteSave(7) == RequestOkay; }}},
	    {"UnpublishSave", {"GET", "/Browse/Delete.json", [](Client& c) { return c.UnpublishSave(7) == RequestOkay; }}},
	    {"AddTag", {"GET", "/Browse/EditTag.json", [](Client& c) { return c.AddTag(7, "fire").has_value(); }}},
	    {"RemoveTag", {"GET", "/Browse/EditTag.json", [](Client& c) { return c.RemoveTag(7, "fire").has_value(); }}},
	    {"UploadSave", {"POST", "/Save.api", [](Client& c) { return c.UploadSave(*UploadRecord()) == RequestOkay; }}},
	    {"GetSaveInfo", {"GET", "/Browse/View.json", [](Client& c) { return c.GetSaveInfo(7, 0) != nullptr; }}},
	};
	return operations;
}

// An answer given to the named operation, with the result and the last error expected from it. The
// name must be a key of Operations(), since at() throws for an unknown one.
struct Outcome
{
	const char* operation;
	Reply reply;
	bool succeeds;
	const char* lastError;
};

const char* HTML_PAGE = "<html><body>Service down for maintenance</body></html>";

} // namespace

// Three kinds of test appear here: some requests want a status of exactly 1 after dropping the
// fraction, the tag requests accept a status other than zero, and Vote and UploadSave look for a
// leading "OK" in plain text. An HTTP status other than 200 fails whatever the body says, with the
// status text as the error.
TEST_F(ServiceTest, EachRequestTestsTheAnswerAsItsOwn)
{
	// A status of 1.9 reads as 1 and passes. 4294967297 is 2^32 + 1, which would wrap to 1 in 32
	// bits, so its failure shows that it is not cut down. For AddTag, 0.5 succeeds because it is
	// compared before any rounding to 0, and -1 does for RemoveTag. DeleteSave leaves no error
	// text when refused, though UnpublishSave passes the service's text on. An empty upload answer
	// fails with the text of the status line, here "OK".
	const Outcome outcomes[] = {
	    {"FavouriteSave", Reply().Body(R"({"Status": 1})"), true, ""},
	    {"FavouriteSave", Reply().Body(R"({"Status": 0})"), false, ""},
	    {"FavouriteSave", Reply().Body(R"({"Status": 0, "Error": "Not yours"})"), false, "Not yours"},
	    {"FavouriteSave", Reply().Body(R"({"Status": "1", "Error": 5})"), false, ""},
	    {"ReportSave", Reply().Body(R"({"Status": 1.9})"), true, ""},
	    {"AddComment", Reply().Body(R"({"Status": 2, "Error": "Slow down"})"), false, "Slow down"},
	    {"AddComment", Reply().Body(R"({"Status": 4294967297, "Error": "Too big"})"), false, "Too big"},
	    {"AddComment", Reply().Body(R"({"Status": 1e400, "Error": "Not finite"})"), false, "Not finite"},
	    {"AddTag", Reply().Body(R"({"Status": 2, "Tags": ["fire"]})"), true, ""},
	    {"AddTag", Reply().Body(R"({"Status": 0.5})"), true, ""},
	    {"AddTag", Reply().Body(R"({"Status": 0, "Error": "Tag refused"})"), false, "Tag refused"},
	    {"RemoveTag", Reply().Body(R"({"Status": -1})"), true, ""},
	    {"RemoveTag", Reply().Body(R"({"Error": "No status"})"), false, "No status"},
	    {"DeleteSave", Reply().Body(R"({"Status": 1})"), true, ""},
	    {"DeleteSave", Reply().Body(R"({"Status": 0, "Error": "Refused"})"), false, ""},
	    {"UnpublishSave", Reply().Body(R"({"Status": 0, "Error": "Refused"})"), false, "Refused"},
	    {"Vote", Reply().Body("OK"), true, ""},
	    {"Vote", Reply().Body("OK, counted"), true, ""},
	    {"Vote", Reply().Body("You have already voted\nsorry"), false, "You have already voted\nsorry"},
	    {"Vote", Reply().Status(404).Body("OK"), false, "Not Found"},
	    {"UploadSave", Reply().Body("OK 12345"), true, ""},
	    {"UploadSave", Reply().Body("Save too large"), false, "Save too large"},
	    {"UploadSave", Reply().Status(500).Body("OK 12345"), false, "Internal Server Error"},
	    {"UploadSave", Reply().Raw("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n"), false, "OK"},
	    {"GetSaveInfo", Reply().Body("{}"), true, ""},
	    {"GetSaveInfo", Reply().Body("[]"), false, "Could not read response"},
	    {"GetSaveInfo", Reply().Status(403).Body("{}"), false, "Forbidden"},
	};
	// GetSaveInfo aside, these requests fail with "Not authenticated" before sending unless a user
	// is signed in.
	SignIn();
	for (const Outcome& outcome : outcomes)
	{
		const Operation& operation = Operations().at(outcome.operation);
		server.Clear();
		server.Route(operation.method, operation.path, outcome.reply);
		// A reply is given either as a body or as raw bytes, so joining the two shows whichever is
		// set.
		SCOPED_TRACE(std::string(outcome.operation) + " answered " + outcome.reply.body + outcome.reply.raw);
		EXPECT_EQ(operation.run(*client), outcome.succeeds);
		EXPECT_EQ(client->GetLastError(), outcome.lastError);
	}
}

TEST_F(ServiceTest, AnHtmlPageOrABrokenReplyIsNoAnswer)
{
	SignIn();
	for (const auto& [name, operation] : Operations())
	{
		if (std::string(name) == "Vote" || std::string(name) == "UploadSave")
			continue; // their answers are plain text
		// The second reply is JSON cut off before its closing brace. The third is balanced, but it
		// is a hundred nested arrays where an object is expected.
		for (const Reply& reply : {Reply().Body(HTML_PAGE), Reply().Body(R"({"Status": 1)"),
		                           Reply().Body(std::string(100, '[') + std::string(100, ']'))})
		{
			server.Clear();
			server.Route(operation.method, operation.path, reply);
			SCOPED_TRACE(name + " answered " + reply.body);
			EXPECT_FALSE(operation.run(*client));
			EXPECT_EQ(client->GetLastError(), "Could not read response");
		}
	}
}

TEST_F(ServiceTest, RequestsOfASignedInUserSendNothingWhenNobodyIs)
{
	// This answer would satisfy the requests that check a JSON status, so their failure below
	// cannot be blamed on the reply.
	server.RoutePrefix("*", "/", Reply().Body(R"({"Status": 1})"));
	for (const auto& [name, operation] : Operations())
	{
		// It also works signed out, so it would send a request here.
		if (std::string(name) == "GetSaveInfo")
			continue;
		SCOPED_TRACE(name);
		EXPECT_FALSE(operation.run(*client));
		EXPECT_EQ(client->GetLastError(), "Not authenticated");
	}
	// One check covers the whole loop, because nothing clears the recorded requests between the
	// operations.
	EXPECT_TRUE(server.Requests().empty());
}

// The id stays at 99 because the call fails before sending; a failure answered by the service sets
// it to 0 instead.
TEST_F(ServiceTest, UploadWithoutASaveSendsNothingAndKeepsTheId)
{
	SignIn();
	SaveRecord record(99, 0, 0, 0, "alice", "Pond");
	EXPECT_EQ(client->UploadSave(record), RequestFailure);
	EXPECT_EQ(client->GetLastError(), "Empty game save");
	EXPECT_EQ(record.GetID(), 99);
	EXPECT_TRUE(server.Requests().empty());
}

// The first thread fails, then the main thread succeeds while the vote is still pending, then the
// first thread reads its error again, and last the vote fails. With a shared last error, the main
// thread's success would wipe the first text and the vote's failure would show up in the main
// thread.
TEST_F(ServiceTest, EachThreadReadsTheTextOfItsOwnFailure)
{
	SignIn();
	server.Route("GET", "/Browse/Favourite.json", Reply().Body(R"({"Status": 0, "Error": "First thread's failure"})"));
	server.Route("POST", "/Browse/Report.json", Reply().Body(R"({"Status": 1})"));
	// The reply is held back until Release("vote"), which keeps the second thread inside Vote
	// while the main thread makes its own request.
	server.Route("POST", "/Vote.api", Reply().Body("Second thread's failure").Hold("vote"));

	// Only this thread talks to the stand-in's driver; the others wait on promises.
	std::promise<void> firstFailed, mainThreadDone;
	// Each is written by one thread and read after that thread is joined, so no lock is needed.
	std::string firstError, firstErrorLater, secondError;
	std::thread first(
	    [&]
	    {
		    client->FavouriteSave(7, true);
		    firstError = client->GetLastError();
		    firstFailed.set_value();
		    // Waits until the main thread's success has cleared its own last error, so that the
		    // second reading can tell whether it touched this one.
		    mainThreadDone.get_future().wait();
		    firstErrorLater = client->GetLastError();
	    });
	std::thread second(
	    [&]
	    {
		    client->Vote(7, 1);
		    secondError = client->GetLastError();
	    });
	firstFailed.get_future().wait();
	// The two are the favourite request, already answered, and the held vote.
	server.WaitForRequests(2); // the vote is on its way
	// The checks before the joins must not be fatal: leaving the test with a joinable std::thread
	// would end the whole program.
	EXPECT_EQ(client->ReportSave(7, "spam"), RequestOkay);
	EXPECT_EQ(client->GetLastError(), "");
	mainThreadDone.set_value();
	first.join();
	// Must come before second.join(), which would otherwise wait for a reply that is still held.
	server.Release("vote");
	second.join();
	EXPECT_EQ(firstError, "First thread's failure");
	EXPECT_EQ(firstErrorLater, "First thread's failure");
	EXPECT_EQ(secondError, "Second thread's failure");
	// Read after the vote has failed in its thread, so it shows that this failure did not reach
	// the main thread either.
	EXPECT_EQ(client->GetLastError(), "");
}
