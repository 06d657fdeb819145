// The stamps: ids within one second and across seconds and never one that exists already, the
// list file newest first, damaged list files, paging, moving to the front, deleting and
// rescanning, and stamp files that are missing or do not parse.

#include "ClientFixture.h"
#include "client/GameSave.h"
#include "client/SaveFile.h"
#include "simulation/ElementNumbers.h"

#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>

namespace
{

// Each test gets a client whose clock is the member below, so the ids of new stamps are known
// exactly.
class StampsTest : public ClientFolder
{
protected:
	StampsTest() : client(StartClient())
	{
		// The clock reads the member at every call, so a test moves time simply by assigning to
		// it.
		client->SetStampClock([this] { return now; });
	}

	// A small save with one particle of the element, so stamps can be told apart.
	static std::unique_ptr<GameSave> Save(int type)
	{
		auto save = std::make_unique<GameSave>(2, 2);
		Particle part{};
		part.type = type;
		part.x = 1;
		part.y = 1;
		part.temp = 295.15f;
		*save << part;
		return save;
	}
	// The save stays owned by the temporary pointer, which lives until AddStamp has returned. The
	// result is the new id, or an empty text if no stamp was made.
	std::string Stamp(int type = PT_DUST) { return client->AddStamp(Save(type).get()); }

	static void WriteList(const std::string& bytes)
	{
		// Does nothing if the folder is already there, so a test may write the list several times.
		std::filesystem::create_directory("stamps");
		WriteText("stamps/stamps.def", bytes);
	}
	static std::string ListFile() { return FileText("stamps/stamps.def"); }
	std::vector<std::string> All() const { return client->GetStamps(0, client->GetStampsCount()); }

	// In hexadecimal these are the first eight digits of an id; two more digits count the stamps
	// within that second, so the first id is 5f5e100000.
	int64_t now = 0x5f5e1000;
	std::unique_ptr<Client> client;
};

TEST_F(StampsTest, IdsCountTheStampsOfOneSecond)
{
	EXPECT_EQ(Stamp(), "5f5e100000");
	EXPECT_EQ(Stamp(), "5f5e100001");
	EXPECT_EQ(Stamp(), "5f5e100002");
	now++;
	// A new second starts again at 00.
	EXPECT_EQ(Stamp(), "5f5e100100");
	now = 0xa;
	// With the clock far behind, the id continues from the latest second used and becomes
	// 5f5e100101, so newer stamps never get smaller ids.
	EXPECT_EQ(client->AddStamp(Save(PT_DUST).get()).substr(0, 8), "5f5e1001") << "the clock went back";
	EXPECT_EQ(All(), (std::vector<std::string>{"5f5e100101", "5f5e100100", "5f5e100002", "5f5e100001", "5f5e100000"}));
	for (const std::string& stampID : All())
		EXPECT_TRUE(std::filesystem::exists("stamps/" + stampID + ".stm")) << stampID;
}

TEST_F(StampsTest, AnIdThatExistsIsNeverReused)
{
	// A stamp file from an earlier run in the same second, and one that only the list names.
	std::filesystem::create_directory("stamps");
	// 00 is taken only by a file and 01 only by the list, so the next free id, 02, is found only
	// if both are consulted.
	WriteText("stamps/5f5e100000.stm", "earlier");
	WriteList("5f5e100001");
	client->LoadStamps();
	EXPECT_EQ(Stamp(), "5f5e100002");
	// The file that was not listed must not have been overwritten.
	EXPECT_EQ(FileText("stamps/5f5e100000.stm"), "earlier");

	// Past 255 stamps in a second the ids move on to the next second, always 10 characters.
	std::string list;
	// Fills 00 to f9 of the second, which leaves six free ids, fa to ff.
	for (int count = 0; count < 250; count++)
	{
		// Ten characters and the terminating zero that snprintf writes.
		char stampID[11];
		std::snprintf(stampID, sizeof(stampID), "5f5e1000%02x", count);
		list += stampID;
	}
	WriteList(list);
	client->LoadStamps();
	std::vector<std::string> made;
	// The clock stands still during all eight: six use up the second, and the last two carry over
	// into 5f5e1001.
	for (int i = 0; i < 8; i++)
		made.push_back(Stamp());
	EXPECT_EQ(made, (std::vector<std::string>{"5f5e1000fa", "5f5e1000fb", "5f5e1000fc", "5f5e1000fd", "5f5e1000fe",
	                                          "5f5e1000ff", "5f5e100100", "5f5e100101"}));
	// 250 loaded and 8 made; the list read from the file replaced the one from the first half of
	// the test.
	EXPECT_EQ(client->GetStampsCount(), 258);
}

TEST_F(StampsTest, TheListFileHoldsTheIdsNewestFirstAndAZero)
{
	client->LoadStamps();
	Stamp();
	Stamp();
	// The length is given because the string would otherwise end before the zero: two ids of 10
	// characters and one byte make 21.
	EXPECT_EQ(ListFile(), std::string("5f5e1000015f5e100000\0", 21));
	client->DeleteStamp("5f5e100001");
	client->DeleteStamp("5f5e100000");
	// An emptied list is still written, as the closing zero alone.
	EXPECT_EQ(ListFile(), std::string(1, '\0'));
}

TEST_F(StampsTest, TheListIsReadAsFarAsItIsSound)
{
	struct Case
	{
		std::string file;
		std::vector<std::string> ids;
		bool damaged;
	};
	// Reading ends at a zero or at the first record that is no id. What came before is kept and
	// what follows is dropped, even if it is valid: the 5f5e100002 behind the upper-case record is
	// not listed.
	const Case cases[] = {
	    {std::string(1, '\0'), {}, false},
	    {"", {}, false},
	    {std::string("5f5e1000015f5e100000\0", 21), {"5f5e100001", "5f5e100000"}, false},
	    // No closing zero, and bytes after it.
	    {"5f5e1000015f5e100000", {"5f5e100001", "5f5e100000"}, false},
	    {std::string("5f5e100001\0garbage!!", 20), {"5f5e100001"}, false},
	    // A short last record, ids that are not 10 lower-case hexadecimal digits.
	    {"5f5e1000015f5e1", {"5f5e100001"}, true},
	    {"5f5e1000015F5E1000005f5e100002", {"5f5e100001"}, true},
	    {"../../etc/passwd\0", {}, true},
	    {std::string("5f5e10\0\0\0\0", 10), {}, true},
	};
	for (const Case& c : cases)
	{
		WriteList(c.file);
		testing::internal::CaptureStderr();
		client->LoadStamps();
		std::string diagnostics = testing::internal::GetCapturedStderr();
		EXPECT_EQ(All(), c.ids) << c.file;
		// A damaged list must be reported and a sound one must not; a missing closing zero or
		// bytes after it do not count as damage.
		EXPECT_EQ(!diagnostics.empty(), c.damaged) << c.file << ": " << diagnostics;
	}
	// Without the folder the list is empty, and the ids of the last case do not remain.
	std::filesystem::remove_all("stamps");
	client->LoadStamps();
	EXPECT_EQ(client->GetStampsCount(), 0);
}

TEST_F(StampsTest, PagesAreClippedToTheList)
{
	std::string list;
	// Builds the ids ending in 00 to 13, two hexadecimal digits each: 19 gives 1 and 3.
	for (int i = 0; i < 20; i++)
		list += "5f5e1000" + std::string(1, "0123456789abcdef"[i / 16]) + "0123456789abcdef"[i % 16];
	WriteList(list);
	client->LoadStamps();
	ASSERT_EQ(client->GetStampsCount(), 20);

	struct Case
	{
		int start, count;
		std::vector<std::string> ids;
	};
	// A page that runs past the end is shortened: from 15 only 5 of the 10 exist. A negative start
	// gives nothing rather than the part that would overlap. In the last case start plus count
	// does not fit an int, so the count has to be limited by the 2 entries that remain.
	const Case cases[] = {
	    {0, 2, {"5f5e100000", "5f5e100001"}},
	    {15, 10, {"5f5e10000f", "5f5e100010", "5f5e100011", "5f5e100012", "5f5e100013"}},
	    {19, 1, {"5f5e100013"}},
	    {20, 10, {}},
	    {25, 10, {}},
	    {0, 0, {}},
	    {-1, 5, {}},
	    {5, -1, {}},
	    {18, 2147483647, {"5f5e100012", "5f5e100013"}},
	};
	for (const Case& c : cases)
		EXPECT_EQ(client->GetStamps(c.start, c.count), c.ids) << c.start << ", " << c.count;
}

TEST_F(StampsTest, MovingToTheFrontAddsAnIdNotListed)
{
	WriteList("5f5e1000025f5e1000015f5e100000");
	client->LoadStamps();
	// The others keep their order among themselves.
	client->MoveStampToFront("5f5e100000");
	EXPECT_EQ(All(), (std::vector<std::string>{"5f5e100000", "5f5e100002", "5f5e100001"}));
	// The id is listed although no stamp file of that name exists.
	client->MoveStampToFront("5f5e100009");
	EXPECT_EQ(All(), (std::vector<std::string>{"5f5e100009", "5f5e100000", "5f5e100002", "5f5e100001"}));
	// Moving writes the file at once: four ids of 10 characters and the zero make 41 bytes.
	EXPECT_EQ(ListFile(), std::string("5f5e1000095f5e1000005f5e1000025f5e100001\0", 41));

	// Something that is no id is never listed, so never made a path later.
	client->MoveStampToFront("../../x.stm");
	client->MoveStampToFront("");
	EXPECT_EQ(client->GetStampsCount(), 4);
}

TEST_F(StampsTest, DeletingRemovesTheFileAndTheEntry)
{
	client->LoadStamps();
	const std::string first = Stamp(), second = Stamp();
	// Lies beside the stamps folder, exactly where "../keep" with the ending of a stamp file would
	// lead.
	WriteText("keep.stm", "not a stamp");
	EXPECT_TRUE(client->DeleteStamp(first));
	EXPECT_FALSE(std::filesystem::exists("stamps/" + first + ".stm"));
	EXPECT_TRUE(std::filesystem::exists("stamps/" + second + ".stm"));
	EXPECT_EQ(All(), (std::vector<std::string>{second}));

	// An id not in the list changes nothing but the list file is written again.
	WriteList("stale");
	EXPECT_TRUE(client->DeleteStamp(first)) << "nothing of it is left";
	client->DeleteStamp("../keep");
	EXPECT_TRUE(std::filesystem::exists("keep.stm"));
	// The client goes by its list in memory; the "stale" text on disk is not read but replaced.
	EXPECT_EQ(All(), (std::vector<std::string>{second}));
	EXPECT_EQ(ListFile(), second + std::string(1, '\0'));
}

TEST_F(StampsTest, AStampWhoseFileStaysStaysListed)
{
	client->LoadStamps();
	const std::string stuck = Stamp(), gone = Stamp();
	// A folder that is not empty in the stamp file's place cannot be removed.
	std::filesystem::remove("stamps/" + stuck + ".stm");
	// Makes the removal fail on purpose, since a folder with content cannot be removed like a
	// file.
	std::filesystem::create_directories("stamps/" + stuck + ".stm/inside");
	// As long as the file is there the entry stays too, at its old place, so the list does not
	// lose sight of it.
	EXPECT_FALSE(client->DeleteStamp(stuck));
	EXPECT_EQ(All(), (std::vector<std::string>{gone, stuck}));

	// A stamp file that went missing is as good as deleted.
	std::filesystem::remove("stamps/" + gone + ".stm");
	EXPECT_TRUE(client->DeleteStamp(gone));
	EXPECT_EQ(All(), (std::vector<std::string>{stuck}));
	EXPECT_EQ(ListFile(), stuck + std::string(1, '\0'));
}

TEST_F(StampsTest, RescanningListsTheStampFilesInReverseOrder)
{
	std::filesystem::create_directory("stamps");
	// Only the first and the fourth name are ten lower-case hexadecimal digits followed by .stm.
	// The others have a wrong length, case, place of the ending or ending.
	for (const char* name : {"5f5e100000.stm", "notes.stm", "5f5e1000000.stm", "5f5e100001.stm", "5F5E100002.stm",
	                         "5f5e10.stm0000", "5f5e100003.stx"})
		WriteText(std::string("stamps/") + name, "");
	// Only the name decides, so a folder with a fitting name is listed like a file.
	std::filesystem::create_directory("stamps/5f5e100004.stm");
	client->RescanStamps();

	std::vector<std::string> listing;
	// The order in which a folder is read is not specified, so the expected list is built from the
	// same iteration, each name put in front of the earlier ones.
	for (const auto& entry : std::filesystem::directory_iterator("stamps"))
	{
		std::string name = entry.path().filename();
		if (name == "5f5e100000.stm" || name == "5f5e100001.stm" || name == "5f5e100004.stm")
			listing.insert(listing.begin(), name.substr(0, 10));
	}
	EXPECT_EQ(All(), listing);
	// Three ids of 10 characters and the closing zero.
	EXPECT_EQ(ListFile().size(), 31u);

	std::filesystem::remove_all("stamps");
	// If the folder cannot be read, the rescan leaves the list as it was instead of emptying it.
	client->RescanStamps();
	EXPECT_EQ(All(), listing);
}

TEST_F(StampsTest, AStampReadsBackAsTheSaveItWasMadeFrom)
{
	client->LoadStamps();
	const std::string stampID = Stamp(PT_WATR);
	std::unique_ptr<SaveFile> stamp = client->GetStamp(stampID);
	ASSERT_NE(stamp, nullptr);
	EXPECT_EQ(stamp->GetFileName(), stampID);
	ASSERT_NE(stamp->GetGameSave(), nullptr);
	GameSave* save = stamp->GetGameSave();
	// A save may still be packed after reading; its particles can be looked at only once it is
	// expanded.
	if (save->Collapsed())
		save->Expand();
	ASSERT_EQ(save->particlesCount, 1);
	EXPECT_EQ(save->particles[0].type, PT_WATR);
	EXPECT_EQ(save->blockWidth, 2);
}

TEST_F(StampsTest, MissingAndUnreadableStampFiles)
{
	client->LoadStamps();
	EXPECT_EQ(client->GetStamp("5f5e100000"), nullptr);
	EXPECT_EQ(client->GetStamp("../quarzel.pref"), nullptr);

	const std::string stampID = Stamp();
	// Begins like a save but ends too soon, so the file can be opened and fails only when it is
	// parsed.
	WriteText("stamps/" + stampID + ".stm", "QZS1 but no more");
	testing::internal::CaptureStderr();
	testing::internal::CaptureStdout();
	std::unique_ptr<SaveFile> stamp = client->GetStamp(stampID);
	testing::internal::GetCapturedStdout();
	std::string diagnostics = testing::internal::GetCapturedStderr();
	// This is not the same as a missing file: the stamp object exists, so the entry can still be
	// shown, but it has no save in it.
	ASSERT_NE(stamp, nullptr);
	EXPECT_EQ(stamp->GetGameSave(), nullptr);
	// Finding the text at position 0 means that the message begins with it; the wording of the
	// cause after it is left open.
	EXPECT_EQ(diagnostics.rfind("Client: Invalid stamp file, " + stampID + " ", 0), 0u) << diagnostics;
}

TEST_F(StampsTest, ASaveThatCannotBeWrittenMakesNoStamp)
{
	client->LoadStamps();
	GameSave save(1, 1);
	Particle outside{};
	outside.type = PT_DUST;
	outside.x = 4; // beyond the one-cell save, which the writer refuses
	save << outside;
	testing::internal::CaptureStdout();
	testing::internal::CaptureStderr();
	// Both an unwritable save and a null one are answered with an empty id instead of an
	// exception.
	EXPECT_EQ(client->AddStamp(&save), "");
	EXPECT_EQ(client->AddStamp(nullptr), "");
	testing::internal::GetCapturedStdout();
	testing::internal::GetCapturedStderr();
	EXPECT_EQ(client->GetStampsCount(), 0);
	// This is the id the clock would have given, so neither an entry nor a half-written file
	// remains.
	EXPECT_FALSE(std::filesystem::exists("stamps/5f5e100000.stm"));
}

} // namespace
