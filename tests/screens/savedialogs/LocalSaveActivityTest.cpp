// Saving to the computer: the file written and read back, the question before a file is
// replaced (also one that appears after the check), names refused before any path is made,
// writes that fail without harm, the picture, and closing before it arrives.

#include "screens/savedialogs/LocalSaveActivity.h"
#include "screens/LocalSaveFiles.h"
#include "screens/ScreenFixture.h"

#include "client/SaveFile.h"
#include "graphics/Thumbnail.h"
#include "interface/ConfirmPrompt.h"
#include "interface/ErrorMessage.h"
#include "interface/FileSavedCallback.h"
#include "interface/KeyCodes.h"
#include "interface/Pictures.h"
#include "interface/Textbox.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// What the dialogue handed over, kept by the test because the dialogue deletes its callback.
struct SavedRecord
{
	int calls = 0;
	std::string fileName;
	std::string displayName;
	bool callbackDeleted = false;
};

class RecordingSaved : public FileSavedCallback
{
public:
	explicit RecordingSaved(SavedRecord& record) : record(record) {}
	~RecordingSaved() override { record.callbackDeleted = true; }
	void FileSaved(SaveFile* file) override
	{
		++record.calls;
		record.fileName = file->GetFileName();
		record.displayName = file->GetDisplayName();
	}

private:
	SavedRecord& record;
};

class LocalSaveTest : public ScreenTest
{
protected:
	~LocalSaveTest() override
	{
		// A dialogue the test left open goes as the program's exit would take it.
		if (!record.callbackDeleted)
		{
			dialogue->Hide();
			delete dialogue;
		}
		ThumbnailBroker::Instance().Shutdown();
		FlushThumbnails();
	}

	// The dialogue over a save of DUST at x, named as the open file is (empty for none).
	LocalSaveActivity* Open(std::string shownName = "", std::unique_ptr<GameSave> save = SmallSave(PT_DUST, 10))
	{
		SaveFile file(shownName);
		file.SetDisplayName(shownName);
		file.SetGameSave(save.release());
		dialogue = new LocalSaveActivity(file, new RecordingSaved(record));
		return dialogue;
	}
	ui::Textbox* NameField() { return Parts<ui::Textbox>(dialogue).at(0); }
	// Replaces the typed name and presses Return, as a person saving does.
	void SaveAs(const std::string& name)
	{
		NameField()->SetText(name);
		Key(ui::KEY_RETURN);
		Tick();
	}
	bool DialogueOnTop() { return manager.GetTopWindow() == dialogue; }
	ui::Window* Top() { return manager.GetTopWindow(); }

	LocalSaveActivity* dialogue = nullptr;
	SavedRecord record;
};

} // namespace

TEST_F(LocalSaveTest, TheNameTestWritesSavesTestWhichReadsBackAsTheSave)
{
	ASSERT_FALSE(std::filesystem::exists("Saves"));
	Open();
	EXPECT_TRUE(DialogueOnTop());
	EXPECT_TRUE(NameField()->IsFocused()) << "typing goes straight into the name";
	Type("test");
	Key(ui::KEY_RETURN);
	Tick();

	EXPECT_EQ(SavedParticle("Saves/test.qzc"), std::make_pair(int(PT_DUST), 10));
	EXPECT_EQ(FolderEntries("Saves"), 1) << "no temporary file is left";
	EXPECT_EQ(record.calls, 1);
	EXPECT_EQ(record.fileName, "Saves/test.qzc");
	EXPECT_EQ(record.displayName, "test");
	EXPECT_TRUE(record.callbackDeleted) << "the dialogue ended";
	EXPECT_NE(Top(), dialogue);
}

TEST_F(LocalSaveTest, TheDialogueOffersTheOpenFilesNameAndEscapeCancels)
{
	Open("pond");
	EXPECT_EQ(NameField()->GetText(), "pond");
	EXPECT_NE(WindowText(dialogue).find("Save to computer:|"), std::string::npos);
	Key(ui::KEY_ESCAPE);
	EXPECT_TRUE(record.callbackDeleted);
	EXPECT_EQ(record.calls, 0);
	EXPECT_FALSE(std::filesystem::exists("Saves"));
}

TEST_F(LocalSaveTest, TheSameNameAgainAsksBeforeTheFileIsReplaced)
{
	std::filesystem::create_directory("Saves");
	WriteBytes("Saves/test.qzc", SaveBytes(PT_WATR, 3));

	Open("", SmallSave(PT_DUST, 10));
	SaveAs("test");
	ASSERT_NE(dynamic_cast<ConfirmPrompt*>(Top()), nullptr);
	EXPECT_NE(WindowText(Top()).find("Overwrite file|Are you sure you wish to overwrite\nSaves/test.qzc|"),
	          std::string::npos)
	    << WindowText(Top());

	// Cancel: the dialogue stays with its name, the file as it was.
	Key(ui::KEY_ESCAPE);
	Tick();
	EXPECT_TRUE(DialogueOnTop());
	EXPECT_EQ(NameField()->GetText(), "test");
	EXPECT_EQ(SavedParticle("Saves/test.qzc"), std::make_pair(int(PT_WATR), 3));
	EXPECT_EQ(record.calls, 0);

	// Confirm: replaced, reported, closed.
	SaveAs("test");
	Key(ui::KEY_RETURN);
	Tick();
	EXPECT_EQ(SavedParticle("Saves/test.qzc"), std::make_pair(int(PT_DUST), 10));
	EXPECT_EQ(FolderEntries("Saves"), 1);
	EXPECT_EQ(record.calls, 1);
	EXPECT_TRUE(record.callbackDeleted);
}

TEST_F(LocalSaveTest, AFileThatAppearsAfterTheCheckIsNeverReplacedUnasked)
{
	// A link to nowhere cannot be opened, so the check finds no file; the write still finds
	// the name taken.
	std::filesystem::create_directory("Saves");
	std::filesystem::create_symlink("nowhere", "Saves/test.qzc");
	Open();
	SaveAs("test");
	ASSERT_NE(dynamic_cast<ConfirmPrompt*>(Top()), nullptr) << WindowText(Top());
	Key(ui::KEY_ESCAPE);
	Tick();
	EXPECT_TRUE(std::filesystem::is_symlink("Saves/test.qzc"));
	EXPECT_EQ(FolderEntries("Saves"), 1);
	EXPECT_EQ(record.calls, 0);
	EXPECT_TRUE(DialogueOnTop());
}

TEST_F(LocalSaveTest, NamesThatAreNoPlainFileNameAreRefusedBeforeAnyPathIsMade)
{
	struct Case
	{
		std::string name;
		const char* message;
	};
	const Case cases[] = {
	    {"", "You must specify a filename."},
	    {"../x", "\"/\""},
	    {"a/b", "\"/\""},
	    {"a\\b", "\"\\\""},
	    {"..", "\"..\""},
	    {std::string("a\0b", 3), "control characters"},
	    {std::string(300, 'n'), "at most 200 characters"},
	};
	Open();
	for (const Case& c : cases)
	{
		SaveAs(c.name);
		ASSERT_NE(dynamic_cast<ErrorMessage*>(Top()), nullptr) << c.name;
		EXPECT_NE(WindowText(Top()).find("Error|"), std::string::npos);
		EXPECT_NE(WindowText(Top()).find(c.message), std::string::npos) << WindowText(Top());
		Key(ui::KEY_RETURN);
		EXPECT_TRUE(DialogueOnTop());
	}
	EXPECT_EQ(record.calls, 0);
	EXPECT_FALSE(std::filesystem::exists("Saves"));
	EXPECT_FALSE(std::filesystem::exists("x.qzc"));
	EXPECT_FALSE(std::filesystem::exists("../x.qzc"));
}

TEST_F(LocalSaveTest, APlainFileWhereTheFolderBelongsGivesAnErrorAndNoCallback)
{
	WriteText("Saves", "not a folder");
	Open();
	SaveAs("test");
	ASSERT_NE(dynamic_cast<ErrorMessage*>(Top()), nullptr);
	EXPECT_NE(WindowText(Top()).find("Could not write the save file:\n"), std::string::npos) << WindowText(Top());
	EXPECT_NE(WindowText(Top()).find("Not a directory"), std::string::npos) << WindowText(Top());
	Key(ui::KEY_RETURN);
	EXPECT_TRUE(DialogueOnTop());
	EXPECT_EQ(record.calls, 0);
	EXPECT_EQ(FileText("Saves"), "not a folder");
}

TEST_F(LocalSaveTest, ASaveThatCannotBeMadeLeavesTheOldFileWhole)
{
	std::filesystem::create_directory("Saves");
	WriteBytes("Saves/test.qzc", SaveBytes(PT_WATR, 3));
	// A collapsed save whose kept bytes no longer read.
	auto broken = SmallSave();
	broken->hasOriginalData = true;
	broken->originalData = {'Q', 'Z', 'S', '1', 0, 0};
	broken->Collapse();
	Open("", std::move(broken));
	SaveAs("test");
	Key(ui::KEY_RETURN); // yes, replace it
	Tick();
	ASSERT_NE(dynamic_cast<ErrorMessage*>(Top()), nullptr) << WindowText(Top());
	EXPECT_NE(WindowText(Top()).find("Could not make the save data"), std::string::npos) << WindowText(Top());
	Key(ui::KEY_RETURN);
	EXPECT_TRUE(DialogueOnTop());
	EXPECT_EQ(record.calls, 0);
	EXPECT_EQ(SavedParticle("Saves/test.qzc"), std::make_pair(int(PT_WATR), 3));
	EXPECT_EQ(FolderEntries("Saves"), 1);
}

TEST_F(LocalSaveTest, ThePictureOfTheSaveIsDrawnBelowTheName)
{
	Open("pond", WholeWorldSave());
	ASSERT_TRUE(RunUntil([&] { return dialogue->GetThumbnail() != nullptr; }, [&] { FlushThumbnails(); }));
	const Thumbnail* picture = dialogue->GetThumbnail();
	EXPECT_EQ(picture->width, 220 - 16);
	Tick();
	manager.Draw();
	int x = dialogue->Position.X + (220 - picture->width) / 2;
	int y = dialogue->Position.Y + 45;
	EXPECT_EQ(At(x, y), 0xB4B4B4u) << "the picture's grey frame";
	EXPECT_EQ(At(dialogue->Position.X, dialogue->Position.Y), 0xFFFFFFu) << "the white outline";
	SavePicture(graphics, "local_save_dialogue", dialogue->Position.X - 4, dialogue->Position.Y - 4, 228, 208);
}

TEST_F(LocalSaveTest, ClosingBeforeThePictureArrivesIsSafe)
{
	for (int i = 0; i < 3; i++)
	{
		Open();
		Key(ui::KEY_ESCAPE);
		EXPECT_TRUE(record.callbackDeleted);
		record = SavedRecord();
	}
	record.callbackDeleted = true; // nothing left open
	// The pictures asked for are made, and nobody is left to take them.
	std::this_thread::sleep_for(std::chrono::milliseconds(50));
	FlushThumbnails();
	ThumbnailBroker::Instance().Shutdown();
	FlushThumbnails();
}
