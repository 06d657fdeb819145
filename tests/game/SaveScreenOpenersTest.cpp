// The game screen's openers of the save dialogues, the save-file browser and the stamp browser,
// and the callbacks through which those screens hand back their results. The screens
// themselves live above the game library; here the table holds fakes that keep what they are
// given, so that the test sees what the game screen hands them and answers in their place.

#include "GameScreenFixture.h"
#include "screens/LocalSaveFiles.h"

#include "client/GameSave.h"
#include "client/LocalSaveNames.h"
#include "client/SaveFile.h"
#include "client/SaveRecord.h"
#include "common/FileReplacement.h"
#include "common/WriteLimit.h"
#include "interface/ControllerCallback.h"
#include "interface/ErrorMessage.h"
#include "interface/FileSavedCallback.h"
#include "interface/FileSelectedCallback.h"
#include "interface/SaveUploadedCallback.h"
#include "interface/StampBrowserScreen.h"
#include "simulation/AirField.h"
#include "simulation/ElementNumbers.h"
#include "simulation/GravityField.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

namespace
{

// Gives the file exactly as it is on disk: binary mode keeps line ends untranslated. A file that
// cannot be opened yields an empty vector, so a comparison with expected bytes fails instead of
// throwing.
std::vector<unsigned char> FileBytes(const std::string& path)
{
	std::ifstream in(path, std::ios::binary);
	return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A stamp browser that is never drawn: the test chooses the stamp and ends it.
class FakeStampBrowser : public StampBrowserScreen
{
public:
	explicit FakeStampBrowser(ControllerCallback* callback) : callback(callback) {}
	// The browser owns its callback and deletes it here. The counter's address must be set before
	// this runs, which is why makeStampBrowser fills in deletions right after the constructor.
	~FakeStampBrowser() override
	{
		++*deletions;
		delete callback;
	}
	ui::Window* GetWindow() const override { return window.get(); }
	SaveFile* GetSave() const override { return chosen.get(); }
	bool GetMoveToFront() const override { return moveToFront; }
	// Plays the end of a real browser. CloseWindow() takes the top window off the stack, so the
	// browser must be on top when this is called. HasExited is set before the callback runs, so
	// the game screen already sees a finished browser when it reads the chosen stamp.
	void Exit()
	{
		Singleton<ui::WindowManager>::Instance().CloseWindow();
		HasExited = true;
		callback->ControllerExit();
	}

	std::unique_ptr<ui::Window> window = std::make_unique<ui::Window>(ui::Point(0, 0), ui::Point(629, 424));
	// Stays null unless the test puts a stamp here; null means that the user left without
	// choosing.
	std::unique_ptr<SaveFile> chosen;
	bool moveToFront = true;
	ControllerCallback* callback;
	int* deletions = nullptr;
};

} // namespace

// Each opener in the table stores its arguments in a member below. A test calls the controller,
// looks at the stored arguments, then calls the stored callback as the dialogue would.
class SaveScreenOpenersTest : public GameScreenTest
{
protected:
	void SetUp() override
	{
		GameScreenTest::SetUp();
		// The table of screens is passed to the controller's constructor, so the controller made
		// by the base fixture is dropped and another is built with the fakes.
		controller.reset();
		GameScreens screens;
		screens.openLocalSave = [this](const SaveFile& file, FileSavedCallback* callback)
		{
			// Keeps a copy, because the reference need not outlive the call. A later call replaces
			// the copy, so tests that open a dialogue twice reset it in between to tell the calls
			// apart.
			localSave.emplace(file);
			// The fake takes ownership of the callback; storing another one deletes the one
			// before.
			fileSaved.reset(callback);
		};
		screens.openServerSave = [this](const SaveRecord& save, bool uploadNow, SaveUploadedCallback* callback)
		{
			serverSave.emplace(save);
			serverUploadNow = uploadNow;
			saveUploaded.reset(callback);
		};
		screens.openLocalBrowser = [this](const std::string& folder, FileSelectedCallback* callback)
		{
			browserFolder = folder;
			fileSelected.reset(callback);
		};
		screens.makeStampBrowser = [this](ControllerCallback* callback) -> StampBrowserScreen*
		{
			// A plain pointer for the test to steer the browser with. It dangles once the
			// controller has deleted the browser, so it must not be followed after that.
			stampBrowser = new FakeStampBrowser(callback);
			stampBrowser->deletions = &stampBrowserDeletions;
			return stampBrowser;
		};
		controller = std::make_unique<GameController>(std::move(screens));
		manager.ShowWindow(controller->GetView());
	}

	void TearDown() override
	{
		// The callbacks reach into the controller; they go first.
		fileSaved.reset();
		saveUploaded.reset();
		fileSelected.reset();
		GameScreenTest::TearDown();
	}

	// Some sand, paused, with modes other than the defaults.
	void PaintAndSetModes()
	{
		// x runs from 100 to 119, which makes the 20 particles the tests count in the saves. A
		// failed ASSERT here leaves only this helper, not the test that called it.
		for (int x = 100; x < 120; ++x)
			ASSERT_GE(Sim().CreateParticle(-1, x, 200, PT_SAND), 0);
		controller->SetPaused(true);
		Sim().gravityMode = 2;
		Sim().air->airMode = 3;
		Sim().legacyHeat = 1;
		Sim().waterEqualisation = 1;
		Sim().gravity->Start();
	}

	void SignIn(int id, const std::string& name) { Model().SetUser(User(id, name)); }

	// The title and the message of the error dialogue on top, which goes; or empty text.
	std::string TakeError()
	{
		// If something other than an error is on top, the cast gives null, the text stays empty
		// and the delete does nothing. Otherwise the dialogue is removed, so the next call can
		// only find a newer one.
		auto* error = dynamic_cast<ErrorMessage*>(manager.GetTopWindow());
		std::string text = error ? WindowText(error) : "";
		delete error;
		return text;
	}

	std::optional<SaveFile> localSave;
	std::unique_ptr<FileSavedCallback> fileSaved;
	std::optional<SaveRecord> serverSave;
	bool serverUploadNow = false;
	std::unique_ptr<SaveUploadedCallback> saveUploaded;
	std::optional<std::string> browserFolder;
	std::unique_ptr<FileSelectedCallback> fileSelected;
	FakeStampBrowser* stampBrowser = nullptr; // owned by the controller
	int stampBrowserDeletions = 0;
};

TEST_F(SaveScreenOpenersTest, SavingToTheComputerHandsTheDialogueTheSimulationWithItsModes)
{
	PaintAndSetModes();
	controller->OpenLocalSaveWindow(false);
	ASSERT_TRUE(localSave);
	// No file is open yet, so the dialogue has no name to offer.
	EXPECT_EQ(localSave->GetDisplayName(), "");
	GameSave* save = localSave->GetGameSave();
	ASSERT_NE(save, nullptr);
	EXPECT_TRUE(save->paused);
	EXPECT_EQ(save->gravityMode, 2);
	EXPECT_EQ(save->airMode, 3);
	EXPECT_TRUE(save->legacyEnable);
	EXPECT_TRUE(save->waterEEnabled);
	EXPECT_TRUE(save->gravityEnable);
	EXPECT_EQ(save->particlesCount, 20);

	// The dialogue wrote the file: it becomes the open file, and the next dialogue offers its name.
	localSave->SetFileName("Saves/sand.qzc");
	localSave->SetDisplayName("sand");
	fileSaved->FileSaved(&*localSave);
	ASSERT_NE(Model().GetSaveFile(), nullptr);
	EXPECT_EQ(Model().GetSaveFile()->GetFileName(), "Saves/sand.qzc");
	// Emptied so that the check below proves a second call of the opener. The name it then finds
	// comes from the model's open file, not from this copy.
	localSave.reset();
	controller->OpenLocalSaveWindow(false);
	ASSERT_TRUE(localSave);
	EXPECT_EQ(localSave->GetDisplayName(), "sand");
}

TEST_F(SaveScreenOpenersTest, SavingAsCurrentWritesOverTheOpenFileWithoutADialogue)
{
	// Without an open file the dialogue asks for a name.
	controller->OpenLocalSaveWindow(true);
	EXPECT_TRUE(localSave);
	localSave.reset();

	std::filesystem::create_directory(LOCAL_SAVES_FOLDER);
	SaveFile open("Saves/open.qzc");
	open.SetDisplayName("open");
	open.SetGameSave(Sim().Save().release());
	// The load comes before the painting because it replaces the world. Painted first, the sand
	// would be gone and the file would be written with no particles, the same as what was loaded.
	controller->LoadSaveFile(&open);
	PaintAndSetModes();
	controller->OpenLocalSaveWindow(true);
	EXPECT_FALSE(localSave) << "no dialogue";
	// Reads the file back from disk rather than asking the model, so the test sees what was really
	// written. Expand() unpacks the save before its fields are compared.
	GameSave written(FileBytes("Saves/open.qzc"));
	written.Expand();
	EXPECT_EQ(written.particlesCount, 20);
	EXPECT_TRUE(written.paused);
	EXPECT_EQ(written.gravityMode, 2);
}

TEST_F(SaveScreenOpenersTest, AWriteOverTheOpenFileThatFailsSaysWhyAndLeavesTheFile)
{
	// Three known bytes that are no save at all: any write that got through, even in part, would
	// change them.
	ASSERT_TRUE(WriteFileAtomically("open.qzc", "old", 3));
	SaveFile open("open.qzc");
	open.SetGameSave(Sim().Save().release());
	controller->LoadSaveFile(&open);
	PaintAndSetModes();
	{
		// The inner block ends the limit before the checks, so it covers the save alone.
		WriteLimit limit(16); // less than any save
		controller->OpenLocalSaveWindow(true);
	}
	EXPECT_NE(TakeError().find("|Could not write the save file:"), std::string::npos);
	EXPECT_EQ(FileBytes("open.qzc"), (std::vector<unsigned char>{'o', 'l', 'd'}));
}

TEST_F(SaveScreenOpenersTest, UploadingNeedsASignedInUser)
{
	controller->OpenSaveWindow();
	EXPECT_NE(TakeError().find("|You need to login to upload saves.|"), std::string::npos);
	// The first dialogue was deleted by TakeError(), so the message found next belongs to this
	// call.
	controller->SaveAsCurrent();
	EXPECT_NE(TakeError().find("|You need to login to upload saves.|"), std::string::npos);
	EXPECT_FALSE(serverSave);
}

TEST_F(SaveScreenOpenersTest, UploadingANewSaveMakesARecordOfTheUser)
{
	SignIn(7, "bob");
	PaintAndSetModes();
	controller->SaveAsCurrent(); // nothing open: the dialogue
	ASSERT_TRUE(serverSave);
	EXPECT_FALSE(serverUploadNow);
	EXPECT_EQ(serverSave->GetID(), 0);
	EXPECT_EQ(serverSave->GetUserName(), "bob");
	EXPECT_EQ(serverSave->GetName(), "");
	ASSERT_NE(serverSave->GetGameSave(), nullptr);
	EXPECT_EQ(serverSave->GetGameSave()->particlesCount, 20);
	EXPECT_TRUE(serverSave->GetGameSave()->paused);

	// The uploaded record, with the service's id, becomes the open online save.
	SaveRecord uploaded(*serverSave);
	uploaded.SetID(777);
	saveUploaded->SaveUploaded(uploaded);
	ASSERT_NE(Model().GetSave(), nullptr);
	EXPECT_EQ(Model().GetSave()->GetID(), 777);
	EXPECT_EQ(Model().GetSaveFile(), nullptr);
}

// Ownership is decided by comparing the save's author with the signed-in user. With bob signed in,
// bob's save 123 goes up at once; alice's is still passed on with its id, author and name, but
// uploadNow is false, so the dialogue asks first.
TEST_F(SaveScreenOpenersTest, SavingAsCurrentUploadsOnlyTheUsersOwnSaveAtOnce)
{
	SignIn(7, "bob");
	struct Case
	{
		const char* author;
		bool uploadNow;
	};
	for (Case c : {Case{"bob", true}, Case{"alice", false}})
	{
		SaveRecord open(123, 1700000000, 1, 0, c.author, "Sand");
		open.SetGameSave(Sim().Save().release());
		controller->LoadSave(&open);
		// Without this the second round could pass on the record left by the first.
		serverSave.reset();
		controller->SaveAsCurrent();
		ASSERT_TRUE(serverSave) << c.author;
		EXPECT_EQ(serverUploadNow, c.uploadNow) << c.author;
		EXPECT_EQ(serverSave->GetID(), 123) << c.author;
		EXPECT_EQ(serverSave->GetUserName(), c.author);
		EXPECT_EQ(serverSave->GetName(), "Sand");
	}
}

TEST_F(SaveScreenOpenersTest, TheSaveBrowserListsSavesAndItsChoiceIsOpened)
{
	controller->OpenLocalBrowse();
	ASSERT_TRUE(browserFolder);
	EXPECT_EQ(*browserFolder, "Saves/");

	for (int x = 10; x < 15; ++x)
		ASSERT_GE(Sim().CreateParticle(-1, x, 10, PT_WATR), 0);
	auto* chosen = new SaveFile("Saves/water.qzc");
	chosen->SetDisplayName("water");
	chosen->SetGameSave(Sim().Save().release());
	// The world is emptied after the save is taken, so the five water particles counted below,
	// from x = 10 to 14, can only come from the opened file.
	Sim().Clear();
	fileSelected->FileSelected(chosen);
	ASSERT_NE(Model().GetSaveFile(), nullptr);
	EXPECT_EQ(Model().GetSaveFile()->GetFileName(), "Saves/water.qzc");
	int water = 0;
	for (const Particle& part : Sim().particles)
		water += part.type == PT_WATR;
	EXPECT_EQ(water, 5);
}

TEST_F(SaveScreenOpenersTest, AChosenStampGoesIntoPasteModeAndToTheFront)
{
	ASSERT_GE(Sim().CreateParticle(-1, 30, 30, PT_METL), 0);
	// The area starts at (20, 20) and takes in the metal at (30, 30), the one particle expected in
	// paste mode later.
	std::unique_ptr<GameSave> made = Sim().SaveArea(20, 20, 40, 40);
	const std::string older = TheClient().AddStamp(made.get());
	const std::string newer = TheClient().AddStamp(made.get());
	// The list runs from newest to oldest, which is the order both cases start from.
	ASSERT_EQ(TheClient().GetStamps(0, 2), (std::vector<std::string>{newer, older}));

	struct Case
	{
		bool moveToFront;
		std::vector<std::string> order;
	};
	// The order of the cases matters. Leaving the stamp in place keeps {newer, older}; moving it
	// gives {older, newer}. Run the other way round, the case that moves nothing would find the
	// list already changed.
	for (Case c : {Case{false, {newer, older}}, Case{true, {older, newer}}})
	{
		// Clears what the round before left, so a save found after Exit() was put there by this
		// round.
		Model().SetPlaceSave(nullptr);
		Key('k');
		ASSERT_NE(stampBrowser, nullptr);
		EXPECT_EQ(manager.GetTopWindow(), stampBrowser->GetWindow());
		stampBrowser->chosen = TheClient().GetStamp(older);
		ASSERT_NE(stampBrowser->chosen, nullptr);
		// The stamp arrives packed, and the browser hands it over like that. It is the game screen
		// that has to unpack it, as the check on GetPlaceSave() below shows.
		EXPECT_TRUE(stampBrowser->chosen->GetGameSave()->Collapsed());
		stampBrowser->moveToFront = c.moveToFront;
		stampBrowser->Exit();
		EXPECT_EQ(TheClient().GetStamps(0, 2), c.order);
		ASSERT_NE(Model().GetPlaceSave(), nullptr);
		EXPECT_FALSE(Model().GetPlaceSave()->Collapsed()) << "ready to place";
		EXPECT_EQ(Model().GetPlaceSave()->particlesCount, 1);
		EXPECT_NE(Model().GetStamp(), nullptr);
		EXPECT_EQ(manager.GetTopWindow(), &View());

		// The browser is deleted on the game screen's next tick.
		const int deletions = stampBrowserDeletions;
		Frame();
		// Compared with the count from just before the tick, because the counter runs on through
		// both rounds: 0 to 1, then 1 to 2.
		EXPECT_EQ(stampBrowserDeletions, deletions + 1);
		// The browser is gone. With null here, the next round's ASSERT fails if the key opens
		// nothing, instead of following a dead pointer.
		stampBrowser = nullptr;
	}
}

TEST_F(SaveScreenOpenersTest, LeavingTheStampBrowserWithoutAStampChangesNothing)
{
	Key('k');
	ASSERT_NE(stampBrowser, nullptr);
	// chosen is still null, so the callback finds no stamp to place.
	stampBrowser->Exit();
	EXPECT_EQ(Model().GetPlaceSave(), nullptr);
	EXPECT_EQ(Model().GetStamp(), nullptr);
	// A browser still open when the game screen ends goes with it.
	Key('k');
	controller.reset();
	// Two browsers were made: the one that exited and the one still open. Both are deleted by the
	// time the controller is gone.
	EXPECT_EQ(stampBrowserDeletions, 2);
}

TEST_F(SaveScreenOpenersTest, AnEmptyTableLeavesTheOpenersSayingSo)
{
	controller.reset();
	// Every entry of this table is an empty std::function, and calling one would throw, so each
	// opener has to test its entry first.
	controller = std::make_unique<GameController>();
	manager.ShowWindow(controller->GetView());
	// With nobody signed in, OpenSaveWindow() would show the login error, and the game screen
	// would no longer be on top.
	SignIn(7, "bob");
	controller->OpenLocalSaveWindow(false);
	controller->OpenSaveWindow();
	controller->OpenLocalBrowse();
	controller->OpenStamps();
	EXPECT_EQ(manager.GetTopWindow(), &View());
	// The newest line belongs to the last call, OpenStamps().
	EXPECT_EQ(NewestLog(), "Not available yet: the stamp browser");
}
