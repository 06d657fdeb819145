// The game controller's saves, undo and votes: every load can be undone, a save that cannot be
// read shows the reader's text and leaves the world and the open file as they were, reload and
// clear, the one step of undo, and the guards and errors of voting.

#include "GameOperationsFixture.h"

#include "client/ParseException.h"
#include "client/SaveFile.h"
#include "client/SaveRecord.h"
#include "simulation/Snapshot.h"

#include <fstream>

namespace
{

// A save of 2 x 2 cells with one diamond at (1, 1).
std::unique_ptr<GameSave> DiamondSave()
{
	auto save = std::make_unique<GameSave>(2, 2);
	Particle part{};
	part.type = PT_DMND;
	part.x = 1;
	part.y = 1;
	part.temp = 300;
	*save << part;
	save->palette.push_back({"DEFAULT_PT_DMND", PT_DMND});
	return save;
}

} // namespace

TEST_F(GameOperationsTest, UndoReturnsToTheOneSnapshotAsOftenAsAsked)
{
	controller->HistoryRestore(); // nothing to return to
	Particle(10, 10, PT_DMND, 1);
	controller->HistorySnapshot();
	Particle(20, 20, PT_DMND, 2);
	controller->HistoryRestore();
	EXPECT_EQ(ParticlesAt(10, 10).size(), 1u);
	EXPECT_TRUE(ParticlesAt(20, 20).empty());
	Particle(30, 30, PT_DMND, 3);
	Key('z', false, true);
	EXPECT_TRUE(ParticlesAt(30, 30).empty()) << "Ctrl+Z undoes";
	EXPECT_EQ(ParticlesAt(10, 10).size(), 1u);
	EXPECT_EQ(Model().GetHistory().size(), 1u);

	// A new snapshot replaces the old one.
	controller->HistorySnapshot();
	EXPECT_EQ(Model().GetHistory().size(), 1u);
}

TEST_F(GameOperationsTest, AnOpenedSaveCanBeUndoneAndReloadedAndClearingCanBeUndone)
{
	Particle(300, 300, PT_BRCK, 1);
	SaveFile file("diamond.qzc");
	file.SetGameSave(DiamondSave().release());
	controller->LoadSaveFile(&file);
	ASSERT_NE(Model().GetSaveFile(), nullptr);
	EXPECT_EQ(ParticlesAt(1, 1).size(), 1u);
	EXPECT_TRUE(ParticlesAt(300, 300).empty());

	controller->HistoryRestore();
	EXPECT_EQ(ParticlesAt(300, 300).size(), 1u) << "undo brings back the world before the load";
	EXPECT_TRUE(ParticlesAt(1, 1).empty());

	controller->ReloadSim();
	EXPECT_EQ(ParticlesAt(1, 1).size(), 1u);
	EXPECT_TRUE(ParticlesAt(300, 300).empty());

	controller->ClearSim();
	EXPECT_EQ(LiveParticles(), 0);
	EXPECT_EQ(Model().GetSaveFile(), nullptr);
	controller->HistoryRestore();
	EXPECT_EQ(ParticlesAt(1, 1).size(), 1u);

	// Nothing open: reload does nothing.
	Particle(50, 50, PT_BRCK, 2);
	controller->ReloadSim();
	EXPECT_EQ(ParticlesAt(50, 50).size(), 1u);
}

TEST_F(GameOperationsTest, AStampThatFailsToReadShowsTheReadersTextAndChangesNothing)
{
	const std::string bytes = "QZS1 and then nothing that parses";
	std::string readerText;
	try
	{
		GameSave parsed(std::vector<unsigned char>(bytes.begin(), bytes.end()));
	}
	catch (const ParseException& error)
	{
		readerText = error.what();
	}
	ASSERT_FALSE(readerText.empty());

	std::string id = TheClient().AddStamp(DiamondSave().get());
	ASSERT_FALSE(id.empty());
	std::ofstream("stamps/" + id + ".stm", std::ios::binary | std::ios::trunc) << bytes;
	testing::internal::CaptureStderr();
	std::unique_ptr<SaveFile> stamp = TheClient().GetStamp(id);
	testing::internal::GetCapturedStderr();
	ASSERT_NE(stamp, nullptr);
	ASSERT_EQ(stamp->GetGameSave(), nullptr);

	SaveFile open("open.qzc");
	open.SetGameSave(DiamondSave().release());
	controller->LoadSaveFile(&open);
	Particle(200, 200, PT_BRCK, 1);
	controller->HistorySnapshot();
	Particle(210, 210, PT_BRCK, 2);

	controller->LoadSaveFile(stamp.get());
	EXPECT_EQ(TopTexts(), (std::vector<std::string>{"Cannot open save", readerText}));
	EXPECT_EQ(LiveParticles(), 3);
	ASSERT_NE(Model().GetSaveFile(), nullptr);
	EXPECT_EQ(Model().GetSaveFile()->GetFileName(), "open.qzc");

	// Undo after the failed load returns to the world from before it.
	Key(ui::KEY_RETURN);
	Particle(220, 220, PT_BRCK, 3);
	controller->HistoryRestore();
	EXPECT_TRUE(ParticlesAt(220, 220).empty());
	EXPECT_EQ(ParticlesAt(210, 210).size(), 1u);
	EXPECT_EQ(LiveParticles(), 3);
}

TEST_F(GameOperationsTest, VotesGoOnlyOnAnOpenSignedInUnvotedSaveAndAFailureIsShown)
{
	SaveRecord record(7, 0, 0, 0, "author", "name");
	controller->Vote(1); // nothing open
	controller->LoadSave(&record);
	controller->Vote(1); // nobody signed in
	EXPECT_FALSE(ErrorShown());

	SaveRecord local(0, 0, 0, 0, "author", "name");
	Model().SetUser(User(42, "voter"));
	controller->LoadSave(&local);
	controller->Vote(1); // a save that is not on the service
	EXPECT_FALSE(ErrorShown());

	SaveRecord voted(7, 0, 0, 0, 1, "author", "name", "", false, {});
	controller->LoadSave(&voted);
	controller->Vote(-1); // voted already
	EXPECT_FALSE(ErrorShown());

	// The Client holds no session, so the service is never asked and the vote fails.
	controller->LoadSave(&record);
	controller->Vote(1);
	EXPECT_EQ(TopTexts(), (std::vector<std::string>{"Error while voting", "Could not vote: Not authenticated"}));
	EXPECT_EQ(Model().GetSave()->GetVote(), 0);
}
