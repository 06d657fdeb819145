// Saving to the server at the loopback stand-in: the form that reaches the service, the
// question before another author's save is published, the refusals, and the form without
// fields, which hands over the record its task uploaded.

#include "screens/savedialogs/ServerSaveActivity.h"
#include "screens/LocalSaveFiles.h"
#include "screens/ScreenFixture.h"

#include "client/http/Http.h"
#include "interface/Checkbox.h"
#include "interface/ConfirmPrompt.h"
#include "interface/ErrorMessage.h"
#include "interface/KeyCodes.h"
#include "interface/Pictures.h"
#include "interface/Textbox.h"
#include "support/StandinServer.h"

#include <gtest/gtest.h>
#include <optional>

using standin::Reply;

namespace
{

// Sends saves over HTTP to a loopback server and checks both the request that arrived and the
// record handed back. An upload needs its answer routed before it starts; afterwards the tests
// read server.Requests() and the UploadRecord. The dialogue deletes its callback, so the results
// live in the fixture's record, and callbackDeleted doubles as the sign that the dialogue is gone.
// A test that opens a second dialogue resets the record first.
struct UploadRecord
{
	std::vector<SaveRecord> uploaded;
	bool callbackDeleted = false;
};

class RecordingUpload : public SaveUploadedCallback
{
public:
	explicit RecordingUpload(UploadRecord& record) : record(record) {}
	~RecordingUpload() override { record.callbackDeleted = true; }
	void SaveUploaded(SaveRecord save) override { record.uploaded.push_back(save); }

private:
	UploadRecord& record;
};

class ServerSaveTest : public ScreenTest
{
protected:
	// Members are built before this body runs, so the server can already give its address. Both
	// service addresses point to it, which keeps the uploads on this machine.
	ServerSaveTest()
	{
		HttpInit(nullptr);
		TheClient().SetServiceAddresses({server.Url(""), server.Url("")});
		User alice(42, "alice");
		alice.SessionID = "alice-session";
		alice.SessionKey = "alice-key";
		TheClient().SetAuthUser(alice);
	}
	// The order matters: an open dialogue goes first, while its record and the client's set-up
	// still exist, then the pictures, then HTTP. The server is a member and so is destroyed after
	// this body, when HttpDone has run.
	~ServerSaveTest() override
	{
		if (!record.callbackDeleted)
		{
			dialogue->Hide();
			delete dialogue;
		}
		ThumbnailBroker::Instance().Shutdown();
		FlushThumbnails();
		TheClient().SetAuthUser(User());
		HttpDone();
	}

	// A record of the author with a save of DUST in it, paused as asked.
	static SaveRecord Record(int id, const std::string& author, bool published, bool paused = false,
	                         std::unique_ptr<GameSave> gameSave = SmallSave(PT_DUST, 10))
	{
		SaveRecord save(id, 0, 0, 0, 0, author, "Pond", "Water & ice", published, {});
		gameSave->paused = paused;
		// After release the unique_ptr no longer frees the save. Each call that names no save gets
		// a fresh one, because default arguments are evaluated per call.
		save.SetGameSave(gameSave.release());
		return save;
	}
	ServerSaveActivity* Open(SaveRecord save)
	{
		dialogue = new ServerSaveActivity(save, new RecordingUpload(record));
		return dialogue;
	}
	ServerSaveActivity* Upload(SaveRecord save)
	{
		// The true selects the form without fields, which uploads without any key press; Field and
		// the box helpers are for the other form.
		dialogue = new ServerSaveActivity(save, true, new RecordingUpload(record));
		return dialogue;
	}
	// The index follows the order in which Parts lists them: 0 is the name, 1 the description.
	ui::Textbox* Field(int index) { return Parts<ui::Textbox>(dialogue).at(index); }
	ui::Checkbox* PublishBox() { return Parts<ui::Checkbox>(dialogue).at(0); }
	ui::Checkbox* PausedBox() { return Parts<ui::Checkbox>(dialogue).at(1); }
	ui::Window* Top() { return manager.GetTopWindow(); }
	void PressSave()
	{
		Key(ui::KEY_RETURN);
		Tick();
	}
	// Returns a copy, so the part stays valid after the request is gone. Callers use value(),
	// which throws for a missing part and so fails the test instead of comparing an empty text.
	std::optional<standin::FormPart> Part(const standin::Request& request, const std::string& name)
	{
		for (const standin::FormPart& part : request.parts)
			if (part.name == name)
				return part;
		return std::nullopt;
	}

	standin::Server server;
	ServerSaveActivity* dialogue = nullptr;
	UploadRecord record;
};

} // namespace

TEST_F(ServerSaveTest, TheUploadCarriesNameDescriptionDataAndPublishAndHandsOverTheNewID)
{
	server.Route("POST", "/Save.api", Reply().Body("OK 777"));
	Open(Record(0, "alice", true, true));
	EXPECT_EQ(Field(0)->GetText(), "Pond");
	EXPECT_EQ(Field(1)->GetText(), "Water & ice");
	EXPECT_TRUE(PublishBox()->IsChecked());
	EXPECT_TRUE(PausedBox()->IsChecked());
	Field(0)->SetText("Lake");
	Click(dialogue->Position.X + 160 + 5, dialogue->Position.Y + 45 + 8); // untick "Paused"
	EXPECT_FALSE(PausedBox()->IsChecked());
	PressSave();

	std::vector<standin::Request> requests = server.Requests();
	ASSERT_EQ(requests.size(), 1u);
	EXPECT_EQ(requests[0].path, "/Save.api");
	EXPECT_EQ(Part(requests[0], "Name").value().body, "Lake");
	EXPECT_EQ(Part(requests[0], "Description").value().body, "Water & ice");
	EXPECT_EQ(Part(requests[0], "Publish").value().body, "Public");
	// Kept in a variable because the save is read straight from these bytes, while the part
	// returned by Part is a temporary.
	std::string data = Part(requests[0], "Data").value().body;
	GameSave sent(reinterpret_cast<const unsigned char*>(data.data()), data.size());
	EXPECT_EQ(sent.particlesCount, 1);
	EXPECT_FALSE(sent.paused) << "the box decides";

	ASSERT_EQ(record.uploaded.size(), 1u);
	EXPECT_EQ(record.uploaded[0].GetID(), 777);
	EXPECT_EQ(record.uploaded[0].GetName(), "Lake");
	EXPECT_EQ(record.uploaded[0].GetUserName(), "alice");
	EXPECT_TRUE(record.callbackDeleted) << "the dialogue closed";
}

TEST_F(ServerSaveTest, AnotherAuthorsSaveOpensUnpublishedAndPublishingItAsksFirst)
{
	server.Route("POST", "/Save.api", Reply().Body("OK 900"));
	Open(Record(55, "bob", true));
	EXPECT_FALSE(PublishBox()->IsChecked()) << "published by bob, not by alice";

	// Unticked: no question.
	PressSave();
	EXPECT_EQ(server.Requests().size(), 1u);
	ASSERT_EQ(record.uploaded.size(), 1u);
	EXPECT_FALSE(record.uploaded[0].GetPublished());
	EXPECT_EQ(record.uploaded[0].GetUserName(), "alice");

	// Ticked: the question, and nothing sent until it is answered yes.
	server.Clear();
	// Routed again after Clear, with another id, so that 901 can come from the second upload
	// alone.
	server.Route("POST", "/Save.api", Reply().Body("OK 901"));
	// Restarts callbackDeleted for the second dialogue; left at true, it would tell the destructor
	// that nothing is open.
	record = UploadRecord();
	Open(Record(55, "bob", true));
	PublishBox()->SetChecked(true);
	PressSave();
	ASSERT_NE(dynamic_cast<ConfirmPrompt*>(Top()), nullptr);
	EXPECT_NE(WindowText(Top()).find("Publish|This save was created by bob, you're about to publish this under your "
	                                 "own name; If you haven't been given permission by the author to do so, please "
	                                 "untick the publish box, otherwise continue|"),
	          std::string::npos)
	    << WindowText(Top());
	Key(ui::KEY_ESCAPE);
	Tick();
	EXPECT_EQ(Top(), dialogue) << "cancelled: the dialogue stays";
	EXPECT_TRUE(server.Requests().empty());

	// The cancelled answer is not remembered: the same press asks again, and Return now means yes.
	// One request in all shows that the first try sent nothing.
	PressSave();
	Key(ui::KEY_RETURN);
	Tick();
	std::vector<standin::Request> requests = server.Requests();
	ASSERT_EQ(requests.size(), 1u);
	EXPECT_EQ(Part(requests[0], "Publish").value().body, "Public");
	ASSERT_EQ(record.uploaded.size(), 1u);
	EXPECT_EQ(record.uploaded[0].GetID(), 901);
	EXPECT_TRUE(record.callbackDeleted);
}

TEST_F(ServerSaveTest, AnEmptyNameOrARefusalSendsNoCallback)
{
	Open(Record(0, "alice", false));
	Field(0)->SetText("");
	PressSave();
	ASSERT_NE(dynamic_cast<ErrorMessage*>(Top()), nullptr);
	EXPECT_NE(WindowText(Top()).find("You must specify a save name."), std::string::npos);
	Key(ui::KEY_RETURN);
	EXPECT_EQ(Top(), dialogue);
	EXPECT_TRUE(server.Requests().empty());

	server.Route("POST", "/Save.api", Reply().Body("Save too large"));
	// The name is checked before anything is sent, so the field must be filled to reach the
	// server's refusal.
	Field(0)->SetText("Pond");
	PressSave();
	EXPECT_TRUE(record.callbackDeleted) << "the dialogue closed before the upload";
	ASSERT_NE(dynamic_cast<ErrorMessage*>(Top()), nullptr);
	EXPECT_NE(WindowText(Top()).find("Upload failed with error:\nSave too large|"), std::string::npos)
	    << WindowText(Top());
	EXPECT_TRUE(record.uploaded.empty());
	Key(ui::KEY_RETURN);
}

TEST_F(ServerSaveTest, TheFormWithoutFieldsHandsOverTheRecordItsTaskUploaded)
{
	server.Route("POST", "/Save.api", Reply().Body("OK 777"));
	Upload(Record(123, "alice", true));
	EXPECT_NE(WindowText(dialogue).find("Saving to server...|"), std::string::npos);
	// The upload runs in a task whose outcome is taken up during ticks, so the test keeps ticking
	// until the callback is deleted.
	ASSERT_TRUE(RunUntil([&] { return record.callbackDeleted; }, [&] { Tick(); }));
	ASSERT_EQ(record.uploaded.size(), 1u);
	EXPECT_EQ(record.uploaded[0].GetID(), 777) << "the id the service gave, not the old 123";
	EXPECT_EQ(record.uploaded[0].GetName(), "Pond");
	EXPECT_EQ(Part(server.Requests().at(0), "Name").value().body, "Pond");
}

TEST_F(ServerSaveTest, TheFormWithoutFieldsShowsTheErrorOfItsOwnThread)
{
	server.Route("POST", "/Save.api", Reply().Body("You are banned"));
	// Another failure on this thread meanwhile must not be what the task reports.
	TheClient().SetAuthUser(User(42, "alice"));
	Upload(Record(123, "alice", true));
	// Called after the task has started and before the first tick of the wait below, so it comes
	// ahead of the task's report.
	TheClient().Vote(1, 1);
	ASSERT_TRUE(RunUntil([&] { return record.callbackDeleted; }, [&] { Tick(); }));
	EXPECT_TRUE(record.uploaded.empty());
	ASSERT_NE(dynamic_cast<ErrorMessage*>(Top()), nullptr);
	EXPECT_NE(WindowText(Top()).find("Error|You are banned|"), std::string::npos) << WindowText(Top());
	Key(ui::KEY_RETURN);

	// Nobody signed in: the Client says so, and nothing is sent.
	server.Clear();
	TheClient().SetAuthUser(User());
	// Without this reset the wait below would end at once on the old callbackDeleted.
	record = UploadRecord();
	Upload(Record(123, "alice", true));
	ASSERT_TRUE(RunUntil([&] { return record.callbackDeleted; }, [&] { Tick(); }));
	EXPECT_NE(WindowText(Top()).find("Error|Not authenticated|"), std::string::npos) << WindowText(Top());
	EXPECT_TRUE(server.Requests().empty());
	Key(ui::KEY_RETURN);
}

TEST_F(ServerSaveTest, ThePictureStandsRightOfTheDivider)
{
	Open(Record(0, "alice", true, false, WholeWorldSave()));
	ASSERT_TRUE(RunUntil([&] { return dialogue->GetThumbnail() != nullptr; }, [&] { FlushThumbnails(); }));
	// The right half is 220 wide and keeps 8 pixels free on each side: 220 - 16 = 204, from x +
	// 228 up to x + 432.
	EXPECT_EQ(dialogue->GetThumbnail()->width, 440 / 2 - 16);
	Tick();
	manager.Draw();
	const int x = dialogue->Position.X, y = dialogue->Position.Y;
	EXPECT_EQ(At(x + 440 / 2 - 1, y + 100), 0xFFFFFFu) << "the divider";
	EXPECT_EQ(At(x + 220 + 8, y + 25), 0xB4B4B4u) << "the picture's frame";
	SavePicture(graphics, "server_save_dialogue", x - 4, y - 4, 448, 208, 2);
}
