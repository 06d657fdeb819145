// The `fileSystem` table over a small tree in the test's working folder: what each function
// reports, the paths it refuses, and copies that fail without touching the target.
#include "LuaHostFixture.h"

#include "common/TemporaryFolder.h"
#include "common/WriteLimit.h"

#include <filesystem>
#include <string>

namespace
{

// A Lua expression list and its values as one text, joined by ", ".
struct QueryCase
{
	const char* expression;
	const char* result;
};

// Gives each test the same small tree: a file, a folder with a file and a folder in it, and an
// empty folder.
class LuaFileSystemTest : public LuaHostTest
{
protected:
	void SetUp() override
	{
		// The fixture goes first, since the relative paths below belong in the working folder it
		// provides.
		LuaHostTest::SetUp();
		WriteText("a.txt", "alpha");
		std::filesystem::create_directories("full/inner");
		std::filesystem::create_directory("empty");
		WriteText("full/b.txt", "beta");
	}

	// The names in the working folder, sorted, as one text; a copy leaves no stray file behind.
	std::string Names()
	{
		// The order of a folder listing is not fixed, so it is sorted before it is compared. The
		// function wrapper turns these statements into the single expression that Value needs.
		return Value("(function() local t = fs.list('.') table.sort(t) return table.concat(t, ' ') end)()");
	}
};

} // namespace

TEST_F(LuaFileSystemTest, ListGivesTheEntriesOrNil)
{
	// nil stands for a path that cannot be listed, be it missing, a file or no path at all. An
	// empty folder gives an empty table, so scripts can tell the two apart.
	EXPECT_EQ(Value("fs.list('missing') == nil, fs.list('a.txt') == nil, fs.list() == nil, fs.list({}) == nil"),
	          "true, true, true, true");
	EXPECT_EQ(Value("type(fs.list('empty')), next(fs.list('empty')) == nil"), "table, true");
	// The entries are bare names without the folder in front.
	EXPECT_EQ(Value("(function() local t = fs.list('full') table.sort(t) return #t, t[1], t[2] end)()"),
	          "2, b.txt, inner");
	EXPECT_EQ(Value("fs == fileSystem"), "true");
}

TEST_F(LuaFileSystemTest, QueriesReportWhatThePathIs)
{
	// A number given as a path counts as its text, so 5 finds this file.
	WriteText("5", "a file named by a number");
	const QueryCase cases[] = {
	    {"fs.exists('a.txt'), fs.isFile('a.txt'), fs.isDirectory('a.txt')", "true, true, false"},
	    {"fs.exists('full'), fs.isFile('full'), fs.isDirectory('full')", "true, false, true"},
	    {"fs.exists('missing'), fs.isFile('missing'), fs.isDirectory('missing')", "false, false, false"},
	    {"fs.exists('full/inner/'), fs.isDirectory('./full/../full/inner')", "true, true"},
	    // A path holding a zero byte is no path at all, never the part before the zero.
	    {"fs.exists('a.txt\\0x'), fs.isFile('a.txt\\0'), fs.isDirectory('full\\0')", "false, false, false"},
	    {"fs.exists(5), fs.isFile(5)", "true, true"},
	    {"fs.exists(), fs.exists(nil), fs.exists(true), fs.exists({}), fs.exists(print)",
	     "false, false, false, false, false"},
	    {"fs.exists(''), fs.isFile(''), fs.isDirectory('')", "false, false, false"},
	};
	for (const QueryCase& c : cases)
		EXPECT_EQ(Value(c.expression), c.result) << c.expression;
}

TEST_F(LuaFileSystemTest, ChangesReportWhetherTheyHappened)
{
	// The steps build on each other and must keep their order: a.txt becomes moved.txt and full
	// becomes renamed on the way. A folder that still has entries is not removed, and removeFile
	// leaves folders alone.
	const QueryCase steps[] = {
	    {"fs.makeDirectory('made'), fs.isDirectory('made')", "true, true"},
	    {"fs.makeDirectory('made'), fs.makeDirectory('a.txt'), fs.makeDirectory('no/such/parent')",
	     "false, false, false"},
	    {"fs.removeDirectory('full'), fs.removeDirectory('a.txt'), fs.removeDirectory('missing')",
	     "false, false, false"},
	    {"fs.removeDirectory('made'), fs.exists('made')", "true, false"},
	    {"fs.removeFile('full'), fs.removeFile('missing'), fs.isDirectory('full')", "false, false, true"},
	    {"fs.move('a.txt', 'moved.txt'), fs.exists('a.txt'), fs.isFile('moved.txt')", "true, false, true"},
	    {"fs.move('missing', 'x'), fs.exists('x')", "false, false"},
	    {"fs.move('moved.txt', 'full\\0x'), fs.move('moved.txt\\0', 'y'), fs.isFile('moved.txt')",
	     "false, false, true"},
	    {"fs.move('full', 'renamed'), fs.isFile('renamed/b.txt')", "true, true"},
	    {"fs.removeFile('renamed/b.txt'), fs.exists('renamed/b.txt')", "true, false"},
	    {"fs.makeDirectory('a\\0b'), fs.removeFile('moved.txt\\0'), fs.removeDirectory('empty\\0')",
	     "false, false, false"},
	    {"fs.makeDirectory({}), fs.removeFile(), fs.removeDirectory(1), fs.move('moved.txt'), fs.copy('moved.txt')",
	     "false, false, false, false, false"},
	};
	// Lua evaluates the list from left to right, so the later calls in a step see what the first
	// one did.
	for (const QueryCase& c : steps)
		EXPECT_EQ(Value(c.expression), c.result) << c.expression;
	// The content came along with the move, and none of the refused calls after it harmed the
	// file.
	EXPECT_EQ(FileText("moved.txt"), "alpha");
}

TEST_F(LuaFileSystemTest, AnyFolderCanBeReached)
{
	TemporaryFolder elsewhere;
	std::string target = elsewhere / "copy.txt";
	EXPECT_EQ(Value("fs.copy('a.txt', '" + target + "'), fs.isFile('" + target + "')"), "true, true");
	EXPECT_EQ(FileText(target), "alpha");
	// Leaves the working folder through '..' and comes back in by its name.
	EXPECT_EQ(Value("fs.isDirectory('/'), fs.exists('../" + std::filesystem::path(folder.Path()).filename().string() +
	                "/a.txt')"),
	          "true, true");
}

TEST_F(LuaFileSystemTest, CopyWritesEveryByteUntranslated)
{
	// The length is given because the text holds a zero byte, at which it would otherwise end.
	const std::string bytes("one\r\ntwo\0three\n\xff", 15);
	WriteText("binary", bytes);
	// Longer than what replaces it, so that any old bytes left at the end would show.
	WriteText("old.txt", "an older and longer content");
	// The last source is a folder, so that copy fails, and 'fresh' must not turn up in the listing
	// below.
	EXPECT_EQ(Value("fs.copy('binary', 'new'), fs.copy('binary', 'old.txt'), fs.copy('empty', 'fresh')"),
	          "true, true, false");
	EXPECT_EQ(FileText("new"), bytes);
	EXPECT_EQ(FileText("old.txt"), bytes) << "the old content is replaced, not written over in part";

	std::filesystem::create_symlink("old.txt", "link");
	// The target is a link here, and the copy goes through it to old.txt.
	EXPECT_EQ(Value("fs.copy('a.txt', 'link')"), "true");
	EXPECT_TRUE(std::filesystem::is_symlink("link")) << "a link stays a link";
	EXPECT_EQ(FileText("old.txt"), "alpha") << "the file behind it gets the bytes";
	std::filesystem::remove("link");
	EXPECT_EQ(Names(), "a.txt binary empty full new old.txt") << "no temporary file is left behind";
}

TEST_F(LuaFileSystemTest, FailedCopiesLeaveTheTargetAsItWas)
{
	// Two other ways to name the same file. A hard link has a path of its own that resolves to no
	// other, so comparing paths alone would not notice it.
	std::filesystem::create_symlink("a.txt", "link");
	std::filesystem::create_hard_link("a.txt", "hard");
	// Each case must report false, and where the target did not exist before, it must not exist
	// afterwards.
	const QueryCase cases[] = {
	    {"fs.copy('missing', 'created'), fs.exists('created')", "false, false"},
	    {"fs.copy('missing', 'a.txt')", "false"},
	    // Onto itself, by the same name, another spelling of it, or a link to it.
	    {"fs.copy('a.txt', 'a.txt'), fs.copy('a.txt', './a.txt'), fs.copy('link', 'a.txt'), fs.copy('a.txt', 'hard')",
	     "false, false, false, false"},
	    // A folder has no bytes to copy; a folder or a missing one cannot be the target.
	    {"fs.copy('full', 'a.txt'), fs.copy('full', 'new.txt'), fs.exists('new.txt')", "false, false, false"},
	    {"fs.copy('a.txt', 'full'), fs.copy('a.txt', 'no/such/folder.txt'), fs.isDirectory('full')",
	     "false, false, true"},
	    {"fs.copy('a.txt\\0', 'b'), fs.copy('a.txt', 'b\\0'), fs.exists('b')", "false, false, false"},
	};
	for (const QueryCase& c : cases)
		EXPECT_EQ(Value(c.expression), c.result) << c.expression;
	// A copy onto itself that emptied the target before reading the source would have lost these
	// bytes.
	EXPECT_EQ(FileText("a.txt"), "alpha");
	EXPECT_EQ(Names(), "a.txt empty full hard link") << "no temporary file is left behind";
}

TEST_F(LuaFileSystemTest, ACopyCutShortByTheDiskLeavesTheTargetAsItWas)
{
	// Far more than the 4096 bytes allowed below, so the copy can begin but not finish.
	WriteText("large", std::string(100000, 'x'));
	{
		// The limit lives only as long as this block, so the checks after it run without it.
		WriteLimit limit(4096);
		EXPECT_EQ(Value("fs.copy('large', 'a.txt')"), "false");
	}
	// The target may change only once all the bytes are written, so a copy that stops midway
	// leaves the old content.
	EXPECT_EQ(FileText("a.txt"), "alpha");
	EXPECT_EQ(Names(), "a.txt empty full large") << "no temporary file is left behind";
}
