// The records of local and online saves: names, ownership of the save and the picture, and
// deep copies that outlive their source.

#include "client/GameSave.h"
#include "client/SaveFile.h"
#include "client/SaveRecord.h"
#include "graphics/Thumbnail.h"

#include "simulation/ElementNumbers.h"

#include <gtest/gtest.h>
#include <memory>

namespace
{

// A 2 by 2 cell save with one particle of the given type.
GameSave* SaveWith(int type)
{
	// The raw pointer passes ownership to the caller: the tests hand it to SetGameSave and Bytes
	// puts it in a unique_ptr. Two cells of four pixels make 8 by 8 pixels, so (3, 4) lies inside
	// the save.
	auto* save = new GameSave(2, 2);
	Particle part{};
	part.type = type;
	part.x = 3;
	part.y = 4;
	*save << part;
	// The single particle is at index 0, which is why the tests below identify a save by
	// particles[0].type.
	return save;
}

// The bytes of a save, to build collapsed ones.
std::vector<unsigned char> Bytes(int type)
{
	// The save is needed only while it is serialised, so the unique_ptr frees it once the bytes
	// are returned.
	std::unique_ptr<GameSave> save(SaveWith(type));
	return save->Serialise();
}

} // namespace

TEST(SaveFile, ShowsItsFileNameUntilGivenAnotherName)
{
	SaveFile file("Saves/tower.qzc");
	EXPECT_EQ(file.GetDisplayName(), "Saves/tower.qzc");
	EXPECT_EQ(file.GetFileName(), "Saves/tower.qzc");
	EXPECT_EQ(file.GetGameSave(), nullptr);
	EXPECT_EQ(file.GetThumbnail(), nullptr);
	// The two names are set to different values, so a setter that also touched the other name
	// would show up in the checks below.
	file.SetDisplayName("tower");
	file.SetFileName("Saves/tower2.qzc");
	EXPECT_EQ(file.GetDisplayName(), "tower");
	EXPECT_EQ(file.GetFileName(), "Saves/tower2.qzc");
}

TEST(SaveFile, CopiesOwnTheirOwnSaveAndPicture)
{
	// Held by pointer so that the test can destroy the source while the copy is still in use.
	auto original = std::make_unique<SaveFile>("a.stm");
	original->SetGameSave(SaveWith(PT_DUST));
	pixel pixels[2] = {0x112233, 0x445566};
	original->SetThumbnail(new Thumbnail(0, 0, pixels, 2, 1));

	SaveFile copy(*original);
	// Asserted rather than expected, because the lines below dereference both pointers.
	ASSERT_NE(copy.GetGameSave(), nullptr);
	ASSERT_NE(copy.GetThumbnail(), nullptr);
	// Equal pointers would mean a shallow copy, with two records releasing the same object.
	EXPECT_NE(copy.GetGameSave(), original->GetGameSave());
	EXPECT_NE(copy.GetThumbnail(), original->GetThumbnail());
	EXPECT_EQ(copy.GetDisplayName(), "a.stm");

	original.reset(); // the copy must not share anything that is now released
	EXPECT_EQ(copy.GetGameSave()->particlesCount, 1);
	EXPECT_EQ(copy.GetGameSave()->particles[0].type, PT_DUST);
	EXPECT_EQ(copy.GetThumbnail()->pixels[1], 0x445566u);
}

TEST(SaveFile, ACopyOfARecordWithoutASaveHasNone)
{
	SaveFile file("empty");
	SaveFile copy(file);
	EXPECT_EQ(copy.GetGameSave(), nullptr);
	EXPECT_EQ(copy.GetThumbnail(), nullptr);
}

TEST(SaveFile, SettingASaveReleasesTheOneHeldBefore)
{
	// The leak check of the sanitizer build catches a save that is dropped without release.
	SaveFile file("twice");
	// The record takes ownership here, so the test never deletes a save itself.
	file.SetGameSave(SaveWith(PT_DUST));
	GameSave* second = SaveWith(PT_WATR);
	file.SetGameSave(second);
	EXPECT_EQ(file.GetGameSave(), second);
	// The setter has to notice that it already holds this pointer. If it deleted first and stored
	// afterwards, the next line would read a freed save.
	file.SetGameSave(second); // the same save again is kept, not freed
	EXPECT_EQ(file.GetGameSave()->particles[0].type, PT_WATR);
	file.SetGameSave(nullptr);
	EXPECT_EQ(file.GetGameSave(), nullptr);
}

TEST(SaveFile, ACollapsedSaveGivesACollapsedCopyThatExpands)
{
	SaveFile file("stamp.stm");
	// Building a save from the byte vector alone only stores the bytes. It stays collapsed, with
	// no particles to look at, until Expand is called.
	file.SetGameSave(new GameSave(Bytes(PT_SAND)));
	ASSERT_TRUE(file.GetGameSave()->Collapsed());
	SaveFile copy(file);
	EXPECT_TRUE(copy.GetGameSave()->Collapsed());
	// Only the copy is expanded. The source must still be collapsed afterwards, which shows that
	// the two do not share their state.
	copy.GetGameSave()->Expand();
	EXPECT_EQ(copy.GetGameSave()->particles[0].type, PT_SAND);
	EXPECT_TRUE(file.GetGameSave()->Collapsed());
}

TEST(SaveRecord, TheTwoConstructors)
{
	// The numbers and strings all differ, so two swapped arguments would show: id, date, votes up,
	// votes down, own vote, user, name, description, published, tags.
	SaveRecord info(12, 345, 6, 7, -1, "author", "title", "text", false, {"a", "b"});
	EXPECT_EQ(info.GetID(), 12);
	EXPECT_EQ(info.GetDate(), 345);
	EXPECT_EQ(info.GetVotesUp(), 6);
	EXPECT_EQ(info.GetVotesDown(), 7);
	EXPECT_EQ(info.GetVote(), -1);
	EXPECT_EQ(info.GetUserName(), "author");
	EXPECT_EQ(info.GetName(), "title");
	EXPECT_EQ(info.GetDescription(), "text");
	EXPECT_FALSE(info.GetPublished());
	EXPECT_EQ(info.GetTags(), (std::vector<std::string>{"a", "b"}));
	// From here on the checks cover fields this constructor takes no argument for. They start at
	// false, zero or null.
	EXPECT_FALSE(info.GetFavourite());
	EXPECT_EQ(info.GetComments(), 0);
	EXPECT_EQ(info.GetViews(), 0);
	EXPECT_EQ(info.GetVersion(), 0);
	EXPECT_EQ(info.GetGameSave(), nullptr);

	// The short form has no published argument and starts as published, with no vote, no tags and
	// an empty description.
	SaveRecord found(1, 2, 3, 4, "someone", "name");
	EXPECT_EQ(found.GetDescription(), "");
	EXPECT_TRUE(found.GetTags().empty());
	EXPECT_EQ(found.GetVote(), 0);
	EXPECT_TRUE(found.GetPublished());
	EXPECT_FALSE(found.GetFavourite());
	EXPECT_EQ(found.GetGameSave(), nullptr);
}

TEST(SaveRecord, CopiesEveryFieldAndADifferentSave)
{
	auto original = std::make_unique<SaveRecord>(5, 6, 7, 8, 1, "u", "n", "d", true, std::vector<std::string>{"t"});
	// These four fields have no constructor argument. They get values other than their defaults,
	// so a copy that forgets one is noticed.
	original->favourite = true;
	original->comments = 3;
	original->views = 99;
	original->version = 86;
	original->SetGameSave(SaveWith(PT_STNE));

	SaveRecord copy(*original);
	EXPECT_TRUE(copy.GetFavourite());
	EXPECT_EQ(copy.GetComments(), 3);
	EXPECT_EQ(copy.GetViews(), 99);
	EXPECT_EQ(copy.GetVersion(), 86);
	EXPECT_EQ(copy.GetVote(), 1);
	EXPECT_EQ(copy.GetTags(), std::vector<std::string>{"t"});
	ASSERT_NE(copy.GetGameSave(), nullptr);
	EXPECT_NE(copy.GetGameSave(), original->GetGameSave());

	// Deleting the copy leaves the first record's save intact, and the other way round.
	{
		// This copy is destroyed at the closing brace and releases its save there. Had it shared
		// the original's, the next check would read freed memory.
		SaveRecord second(*original);
	}
	EXPECT_EQ(original->GetGameSave()->particles[0].type, PT_STNE);
	original.reset();
	EXPECT_EQ(copy.GetGameSave()->particles[0].type, PT_STNE);
}

TEST(SaveRecord, AssignmentCopiesDeeplyAndReleasesWhatItHeld)
{
	SaveRecord target(1, 1, 1, 1, "a", "b");
	// The target holds a save of its own before the assignment, which must release it as well as
	// copy the new one.
	target.SetGameSave(SaveWith(PT_DUST));
	SaveRecord source(2, 2, 2, 2, "c", "d");
	source.SetGameSave(SaveWith(PT_WATR));
	target = source;
	EXPECT_EQ(target.GetID(), 2);
	EXPECT_EQ(target.GetUserName(), "c");
	ASSERT_NE(target.GetGameSave(), nullptr);
	EXPECT_NE(target.GetGameSave(), source.GetGameSave());
	EXPECT_EQ(target.GetGameSave()->particles[0].type, PT_WATR);
	// Self-assignment must not release the save before copying from it, or the check below would
	// read freed memory.
	target = target;
	EXPECT_EQ(target.GetGameSave()->particles[0].type, PT_WATR);

	SaveRecord withoutSave(3, 3, 3, 3, "e", "f");
	// Assigning from a record without a save must clear the pointer, not keep the WATR save from
	// before.
	target = withoutSave;
	EXPECT_EQ(target.GetGameSave(), nullptr);
}

TEST(SaveRecord, SetGameSaveDeletesTheOldSaveFirst)
{
	SaveRecord record(1, 2, 3, 4, "u", "n");
	record.SetGameSave(SaveWith(PT_DUST));
	GameSave* downloaded = SaveWith(PT_SAND);
	record.SetGameSave(downloaded);
	EXPECT_EQ(record.GetGameSave(), downloaded);
	// Setting the held pointer again must leave the save alive, as for SaveFile.
	record.SetGameSave(downloaded);
	EXPECT_EQ(record.GetGameSave()->particles[0].type, PT_SAND);
}

TEST(SaveRecord, SettersReplaceTheirFields)
{
	// The short constructor leaves the record published, without tags or description, so each
	// setter below really changes a value.
	SaveRecord record(1, 2, 3, 4, "u", "n");
	record.SetName("new");
	record.SetDescription("about");
	record.SetTags({"x", "y"});
	record.SetPublished(false);
	record.SetID(77);
	EXPECT_EQ(record.GetName(), "new");
	EXPECT_EQ(record.GetDescription(), "about");
	EXPECT_EQ(record.GetTags().size(), 2u);
	EXPECT_FALSE(record.GetPublished());
	EXPECT_EQ(record.GetID(), 77);
}
