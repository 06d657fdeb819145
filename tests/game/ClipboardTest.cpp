// The game controller's clipboard and stamps: a copy pasted elsewhere keeps every field of its
// particles, a paste turned and mirrored lands where the turn puts it, a cut clears exactly
// the box it copied and nothing when the copy failed, and a stamp that cannot be written is
// neither kept nor listed.

#include "GameOperationsFixture.h"
#include "PointPrinting.h"

#include "common/Vector2d.h"
#include "simulation/Walls.h"

#include <filesystem>

namespace
{

// Every named field but the position, which a paste moves (the two working values without
// names start afresh in the world).
void ExpectSameRecord(const Particle& a, const Particle& b)
{
	EXPECT_EQ(a.type, b.type);
	EXPECT_EQ(a.life, b.life);
	EXPECT_EQ(a.ctype, b.ctype);
	EXPECT_EQ(a.vx, b.vx);
	EXPECT_EQ(a.vy, b.vy);
	EXPECT_EQ(a.temp, b.temp);
	EXPECT_EQ(a.flags, b.flags);
	EXPECT_EQ(a.tmp, b.tmp);
	EXPECT_EQ(a.tmp2, b.tmp2);
	EXPECT_EQ(a.dcolour, b.dcolour);
}

std::size_t StampFiles()
{
	std::size_t count = 0;
	if (std::filesystem::is_directory("stamps"))
		for (const auto& entry : std::filesystem::directory_iterator("stamps"))
			count += entry.path().extension() == ".stm";
	return count;
}

} // namespace

TEST_F(GameOperationsTest, APastedCopyKeepsEveryFieldOfItsParticles)
{
	// The box starts on a cell's corner, so the paste moves it by whole pixels.
	Particle(101, 49, PT_DMND, 1);
	Particle(103, 51, PT_BRCK, 2);
	Particle(200, 200, PT_DMND, 3); // outside the box
	Sim().wallMap[12][25] = WL_WALL;
	Key(ui::KEY_SPACE); // paused: the copy carries that

	controller->CopyRegion({103, 51}, {100, 48}); // corners in any order
	GameSave* clipboard = Model().GetClipboard();
	ASSERT_NE(clipboard, nullptr);
	EXPECT_EQ(clipboard->particlesCount, 2);
	EXPECT_TRUE(clipboard->paused);

	controller->LoadClipboard();
	ASSERT_NE(Model().GetPlaceSave(), nullptr);
	EXPECT_TRUE(View().IsSelecting()) << "the paste preview follows the mouse";
	controller->PlaceSave({300, 100});

	for (auto [from, to] :
	     {std::pair{ui::Point(101, 49), ui::Point(301, 101)}, {ui::Point(103, 51), ui::Point(303, 103)}})
	{
		std::vector<int> source = ParticlesAt(from.X, from.Y), pasted = ParticlesAt(to.X, to.Y);
		ASSERT_EQ(source.size(), 1u) << from;
		ASSERT_EQ(pasted.size(), 1u) << to;
		ExpectSameRecord(Sim().particles[source[0]], Sim().particles[pasted[0]]);
	}
	EXPECT_EQ(Sim().wallMap[25][75], WL_WALL);
	EXPECT_EQ(LiveParticles(), 5);
	EXPECT_TRUE(Model().GetPaused());
}

TEST_F(GameOperationsTest, APasteTurnedOrMirroredLandsWhereTheTurnPutsIt)
{
	// A box of 8 by 4 pixels: (0, 0) and (5, 2) inside it.
	Particle(100, 48, PT_DMND, 1);
	Particle(105, 50, PT_BRCK, 2);
	controller->CopyRegion({100, 48}, {107, 51});
	struct Case
	{
		const char* name;
		matrix2d transform;
		ui::Point first, second; // where (0, 0) and (5, 2) land, from the paste's corner
	} cases[] = {
	    // x' = y, y' = -x, moved back to the corner: (y, 7 - x).
	    {"quarter turn", Mat2New(0, 1, -1, 0), {0, 7}, {2, 2}},
	    // x' = -x: (7 - x, y).
	    {"mirror", Mat2New(-1, 0, 0, 1), {7, 0}, {2, 2}},
	};
	int row = 100;
	for (const Case& k : cases)
	{
		SCOPED_TRACE(k.name);
		controller->LoadClipboard();
		controller->TransformSave(k.transform);
		controller->PlaceSave({300, row});
		std::vector<int> first = ParticlesAt(300 + k.first.X, row + k.first.Y);
		std::vector<int> second = ParticlesAt(300 + k.second.X, row + k.second.Y);
		ASSERT_EQ(first.size(), 1u);
		ASSERT_EQ(second.size(), 1u);
		EXPECT_EQ(Sim().particles[first[0]].type, PT_DMND);
		EXPECT_EQ(Sim().particles[second[0]].type, PT_BRCK);
		row += 40;
	}
	// A move of the preview shifts the whole paste.
	controller->LoadClipboard();
	controller->TranslateSave({0, 1});
	controller->TranslateSave({1, 0});
	controller->PlaceSave({300, 200});
	EXPECT_EQ(ParticlesAt(301, 201).size(), 1u);
	EXPECT_EQ(ParticlesAt(306, 203).size(), 1u);
}

TEST_F(GameOperationsTest, ACutClearsExactlyTheBoxItCopied)
{
	Particle(100, 48, PT_DMND, 1);
	int stacked = Particle(102, 50, PT_DMND, 2);
	// A second particle on the same pixel, which a clearing of one particle per pixel leaves.
	int below = Particle(102, 60, PT_BRCK, 3);
	Sim().particles[below].y = 50.0f;
	ASSERT_GE(stacked, 0);
	Particle(99, 50, PT_DMND, 4);  // one pixel left of the box
	Particle(104, 50, PT_DMND, 5); // one pixel right of it
	Particle(102, 52, PT_DMND, 6); // one below
	Sim().wallMap[12][25] = WL_WALL;

	controller->CutRegion({103, 51}, {100, 48});
	ASSERT_NE(Model().GetClipboard(), nullptr);
	EXPECT_EQ(Model().GetClipboard()->particlesCount, 3);
	EXPECT_TRUE(ParticlesAt(100, 48).empty());
	EXPECT_TRUE(ParticlesAt(102, 50).empty());
	EXPECT_EQ(Sim().wallMap[12][25], 0);
	for (ui::Point kept : {ui::Point(99, 50), ui::Point(104, 50), ui::Point(102, 52)})
		EXPECT_EQ(ParticlesAt(kept.X, kept.Y).size(), 1u) << kept;

	// The cut can be undone.
	controller->HistoryRestore();
	EXPECT_EQ(ParticlesAt(102, 50).size(), 2u);
	EXPECT_EQ(Sim().wallMap[12][25], WL_WALL);
}

TEST_F(GameOperationsTest, ACutWhoseCopyFailsLeavesTheAreaAndTheClipboard)
{
	UseChosenSaves([] { return nullptr; });
	auto held = std::make_unique<GameSave>(1, 1);
	GameSave* before = held.get();
	Model().SetClipboard(held.release());
	Particle(100, 48, PT_DMND, 1);
	Sim().wallMap[12][25] = WL_WALL;

	controller->CutRegion({100, 48}, {107, 51});
	EXPECT_EQ(ParticlesAt(100, 48).size(), 1u);
	EXPECT_EQ(Sim().wallMap[12][25], WL_WALL);
	EXPECT_EQ(Model().GetClipboard(), before);
	controller->CopyRegion({100, 48}, {107, 51});
	EXPECT_EQ(Model().GetClipboard(), before);
}

TEST_F(GameOperationsTest, AStampIsKeptListedAndPlacedWithTheKey)
{
	Particle(100, 48, PT_DMND, 1);
	controller->StampRegion({100, 48}, {103, 51});
	EXPECT_FALSE(ErrorShown());
	ASSERT_EQ(TheClient().GetStampsCount(), 1);
	EXPECT_EQ(StampFiles(), 1u);
	ASSERT_NE(Model().GetStamp(), nullptr);

	Key('l');
	ASSERT_NE(Model().GetPlaceSave(), nullptr);
	controller->PlaceSave({200, 100});
	EXPECT_EQ(ParticlesAt(200, 100).size(), 1u);
}

TEST_F(GameOperationsTest, AStampThatCannotBeWrittenIsNeitherKeptNorListed)
{
	// A particle outside its save: the writer refuses such a save.
	UseChosenSaves(
	    []
	    {
		    auto save = std::make_unique<GameSave>(1, 1);
		    ::Particle part{};
		    part.type = PT_DMND;
		    part.x = 100.0f;
		    part.y = 100.0f;
		    *save << part;
		    return save;
	    });
	Model().SetStamp(nullptr);
	testing::internal::CaptureStdout();
	controller->StampRegion({0, 0}, {3, 3});
	testing::internal::GetCapturedStdout();
	EXPECT_EQ(TopTexts(), (std::vector<std::string>{"Could not create stamp", "Error generating save file"}));
	EXPECT_EQ(TheClient().GetStampsCount(), 0);
	EXPECT_EQ(StampFiles(), 0u);
	EXPECT_EQ(Model().GetStamp(), nullptr);

	// No save at all: the same message.
	Key(ui::KEY_RETURN);
	UseChosenSaves([] { return nullptr; });
	controller->StampRegion({0, 0}, {3, 3});
	EXPECT_EQ(TopTexts(), (std::vector<std::string>{"Could not create stamp", "Error generating save file"}));
}

TEST_F(GameOperationsTest, PastingAnEmptyClipboardOffersNothingToPlace)
{
	controller->LoadClipboard();
	EXPECT_EQ(Model().GetPlaceSave(), nullptr);
	EXPECT_FALSE(View().IsSelecting());
	controller->PlaceSave({10, 10});
	controller->TransformSave(Mat2New(0, 1, -1, 0));
	EXPECT_EQ(LiveParticles(), 0);
}
