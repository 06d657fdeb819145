// Uploading a save: the form it sends and the id read from the service's "OK" answer.

#include "ServiceFixture.h"

#include "client/GameSave.h"
#include "client/SaveRecord.h"
#include "simulation/ElementNumbers.h"

using standin::Reply;

namespace
{

// Gives each test a signed-in client and a record ready to upload, whose save holds a single
// particle so that the sent bytes can be read back and counted.
class SaveUploadTest : public ServiceTest
{
protected:
	void SetUp() override
	{
		// Must run first, since it starts the client that SignIn needs.
		ServiceTest::SetUp();
		SignIn();
		record.SetDescription("Water & ice");
		auto save = new GameSave(8, 8);
		Particle particle{};
		particle.type = PT_DUST;
		particle.x = 3;
		particle.y = 4;
		particle.temp = 300;
		*save << particle;
		record.SetGameSave(save);
	}

	// The id 77 appears in none of the answers, so an id left untouched can be told from one read
	// or reset.
	SaveRecord record{77, 0, 0, 0, "alice", "Pond"};
};

} // namespace

// The form has exactly four parts, and the record's id is not one of them. The same record is
// uploaded twice, with its published flag as the one thing set differently.
TEST_F(SaveUploadTest, TheFormHoldsNameDescriptionTheSaveAndWhetherItIsPublished)
{
	server.Route("POST", "/Save.api", Reply().Body("OK 12345"));
	for (bool published : {true, false})
	{
		server.Clear();
		server.Route("POST", "/Save.api", Reply().Body("OK 12345"));
		record.SetPublished(published);
		ASSERT_EQ(client->UploadSave(record), RequestOkay);
		standin::Request request = OnlyRequest();
		// Fatal, because the parts are indexed up to 3 below.
		ASSERT_EQ(request.parts.size(), 4u);
		EXPECT_EQ(request.parts[0].name, "Name");
		EXPECT_EQ(request.parts[0].body, "Pond");
		EXPECT_EQ(request.parts[1].name, "Description");
		EXPECT_EQ(request.parts[1].body, "Water & ice");
		EXPECT_EQ(request.parts[2].name, "Data");
		EXPECT_TRUE(request.parts[2].hasFilename);
		EXPECT_EQ(request.parts[2].filename, "save.bin");
		// Comparing with a second serialisation relies on the same save giving the same bytes each
		// time.
		std::vector<unsigned char> written = record.GetGameSave()->Serialise();
		EXPECT_EQ(request.parts[2].body, std::string(written.begin(), written.end()));
		EXPECT_EQ(request.parts[3].name, "Publish");
		EXPECT_EQ(request.parts[3].body, published ? "Public" : "Private");
		// What the service got is a save again.
		GameSave sent(reinterpret_cast<const unsigned char*>(request.parts[2].body.data()),
		              request.parts[2].body.size());
		EXPECT_EQ(sent.particlesCount, 1);
	}
}

// Reading stops after the digits, so "OK 12345 saved" gives 12345. An id of 0 counts as no id.
TEST_F(SaveUploadTest, TheIdComesAfterOkAndOneSeparator)
{
	struct Answer
	{
		Reply reply;
		RequestStatus result;
		int id;
		const char* lastError;
	};
	// 99999999999 is far above 2147483647, the highest int, and is refused rather than wrapped.
	// With an empty body there is no "OK" text to find, so the upload fails and the error is the
	// reason from the status line.
	const Answer answers[] = {
	    {Reply().Body("OK 12345"), RequestOkay, 12345, ""},
	    {Reply().Body("OK\n12345\n"), RequestOkay, 12345, ""},
	    {Reply().Body("OK 12345 saved"), RequestOkay, 12345, ""},
	    {Reply().Body("OK"), RequestFailure, 0, "Server did not return Save ID"},
	    {Reply().Body("OK "), RequestFailure, 0, "Server did not return Save ID"},
	    {Reply().Body("OK x"), RequestFailure, 0, "Server did not return Save ID"},
	    {Reply().Body("OK 0"), RequestFailure, 0, "Server did not return Save ID"},
	    // Beyond the int range it would name another save.
	    {Reply().Body("OK 99999999999"), RequestFailure, 0, "Server did not return Save ID"},
	    {Reply().Body("Name too long"), RequestFailure, 0, "Name too long"},
	    {Reply().Status(404).Body("OK 12345"), RequestFailure, 0, "Not Found"},
	    {Reply().Status(200).Raw("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n"), RequestFailure, 0, "OK"},
	};
	for (const Answer& answer : answers)
	{
		SCOPED_TRACE(answer.reply.body + answer.reply.raw);
		server.Clear();
		server.Route("POST", "/Save.api", answer.reply);
		// A successful upload overwrites the id and a refused one sets it to 0, so each row has to
		// start from 77 again.
		record.SetID(77);
		EXPECT_EQ(client->UploadSave(record), answer.result);
		EXPECT_EQ(record.GetID(), answer.id);
		EXPECT_EQ(client->GetLastError(), answer.lastError);
	}
}
