// Replacing files without losing them: the new content in full or the old file untouched, never
// a temporary file left behind; and moving a file aside without overwriting another.

#include "common/FileReplacement.h"
#include "common/TemporaryFolder.h"
#include "common/WriteLimit.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// Counts each entry directly inside the folder, hidden names and subfolders included, so a
// leftover temporary file shows whatever it is called.
int EntryCount(const std::string& folder)
{
	int count = 0;
	for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
		count++;
	return count;
}

} // namespace

TEST(WriteFileAtomically, CreatesAndReplacesWholeFiles)
{
	TemporaryFolder folder;
	const std::string path = folder / "data.bin";
	ASSERT_TRUE(WriteFileAtomically(path, std::vector<unsigned char>{'o', 'l', 'd', 0, 'x'}));
	// The length 5 is given because a string built from the literal alone would stop at the zero
	// byte after "old".
	EXPECT_EQ(FileText(path), std::string("old\0x", 5));
	ASSERT_TRUE(WriteFileAtomically(path, "new", 3));
	EXPECT_EQ(FileText(path), "new");
	ASSERT_TRUE(WriteFileAtomically(path, "", 0));
	EXPECT_EQ(FileText(path), "");
	EXPECT_EQ(EntryCount(folder.Path()), 1);
}

TEST(WriteFileAtomically, KeepsTheOldFilesPermissions)
{
	TemporaryFolder folder;
	const std::string path = folder / "prefs";
	WriteText(path, "old");
	// 0640 differs both from the 0644 that the usual umask gives a new file and from the 0600 of a
	// private temporary file, so the check below shows that the mode was carried over.
	ASSERT_EQ(chmod(path.c_str(), 0640), 0);
	ASSERT_TRUE(WriteFileAtomically(path, "new", 3));
	struct stat info;
	ASSERT_EQ(stat(path.c_str(), &info), 0);
	// Only the permission bits are compared; st_mode also holds the file type.
	EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST(WriteFileAtomically, AWriteFailingHalfWayLeavesTheOldFileWhole)
{
	TemporaryFolder folder;
	const std::string path = folder / "prefs";
	const std::string old(3000, 'o');
	WriteText(path, old);
	const std::string longer(10000, 'n');
	std::string error;
	{
		// The old 3000 bytes lie below this limit and the new 10000 above it, so only the
		// replacing write runs into it. The limit lives in its own block so that the checks
		// afterwards run without it.
		WriteLimit limit(4096);
		EXPECT_FALSE(WriteFileAtomically(path, longer.data(), longer.size(), &error));
	}
	EXPECT_NE(error.find(path), std::string::npos) << error;
	EXPECT_EQ(FileText(path), old);
	EXPECT_EQ(EntryCount(folder.Path()), 1);
}

TEST(WriteFileAtomically, FailsWithoutHarmWhereNoFileCanBeMade)
{
	TemporaryFolder folder;
	std::string error;
	EXPECT_FALSE(WriteFileAtomically(folder / "missing/prefs", "x", 1, &error));
	EXPECT_FALSE(error.empty());

	// A folder in the file's place stays as it was.
	const std::string busy = folder / "busy";
	std::filesystem::create_directory(busy);
	WriteText(busy + "/inside", "kept");
	// A plain file cannot be renamed over a directory, so this fails, and the count of 1 below
	// shows that no temporary file stays beside the folder.
	EXPECT_FALSE(WriteFileAtomically(busy, "x", 1));
	EXPECT_EQ(FileText(busy + "/inside"), "kept");
	EXPECT_EQ(EntryCount(folder.Path()), 1);
}

TEST(WriteFileAtomically, AReadOnlyFolderLeavesTheOldFileWhole)
{
	if (geteuid() == 0)
		GTEST_SKIP() << "permissions do not bind the superuser; the size-limit test covers the failure";
	TemporaryFolder folder;
	const std::string path = folder / "prefs";
	WriteText(path, "old");
	// Mode 0500 lets the folder be read and entered, but no name can be created in it. Writing
	// straight into the old file would still succeed here, and the check for failure would catch
	// that.
	ASSERT_EQ(chmod(folder.Path().c_str(), 0500), 0);
	EXPECT_FALSE(WriteFileAtomically(path, "new", 3));
	// Write permission comes back before the folder object goes out of scope, as entries cannot be
	// removed from a folder without it.
	chmod(folder.Path().c_str(), 0700);
	EXPECT_EQ(FileText(path), "old");
}

TEST(WriteFileAtomically, WritesRelativeToTheWorkingFolder)
{
	TemporaryWorkingFolder folder;
	// A path without a slash has no folder part, so the current folder has to serve.
	ASSERT_TRUE(WriteFileAtomically("plain", "abc", 3));
	EXPECT_EQ(FileText(folder / "plain"), "abc");
}

TEST(MoveFileAside, TakesTheFirstFreeNameAndNeverOverwrites)
{
	TemporaryFolder folder;
	const std::string path = folder / "quarzel.pref";
	const char* const contents[] = {"first", "second", "third"};
	// Each round makes the file anew and moves it away, so the second and third rounds find the
	// earlier names taken.
	for (const char* content : contents)
	{
		WriteText(path, content);
		EXPECT_TRUE(MoveFileAside(path, ".broken").has_value());
	}
	EXPECT_FALSE(std::filesystem::exists(path));
	EXPECT_EQ(FileText(path + ".broken"), "first");
	EXPECT_EQ(FileText(path + ".broken-2"), "second");
	EXPECT_EQ(FileText(path + ".broken-3"), "third");

	WriteText(path, "fourth");
	// The returned path is the name the file was given; a source that does not exist gives nullopt
	// instead.
	EXPECT_EQ(MoveFileAside(path, ".broken"), path + ".broken-4");
	EXPECT_EQ(MoveFileAside(folder / "missing", ".broken"), std::nullopt);
}

TEST(WriteNewFileAtomically, WritesOnlyWhereNoFileIs)
{
	TemporaryFolder folder;
	const std::string path = folder / "save.qzc";
	// Three outcomes are kept apart: Written, Exists when the name is taken, and Failed for other
	// trouble such as a missing folder.
	ASSERT_EQ(WriteNewFileAtomically(path, {'n', 'e', 'w'}), NewFileResult::Written);
	EXPECT_EQ(FileText(path), "new");

	// A file that is there, however it came, is never replaced, and nothing else is left.
	EXPECT_EQ(WriteNewFileAtomically(path, {'x'}), NewFileResult::Exists);
	EXPECT_EQ(FileText(path), "new");
	const std::string busy = folder / "busy";
	std::filesystem::create_directory(busy);
	// A directory takes the name just as a file does.
	EXPECT_EQ(WriteNewFileAtomically(busy, {'x'}), NewFileResult::Exists);
	EXPECT_TRUE(std::filesystem::is_directory(busy));
	EXPECT_EQ(EntryCount(folder.Path()), 2);
}

TEST(WriteNewFileAtomically, FailsWithTheReasonAndLeavesNothing)
{
	TemporaryFolder folder;
	std::string error;
	EXPECT_EQ(WriteNewFileAtomically(folder / "missing/save.qzc", {'x'}, &error), NewFileResult::Failed);
	EXPECT_NE(error.find("missing/save.qzc"), std::string::npos) << error;

	// A plain file where the folder belongs.
	WriteText(folder / "Saves", "not a folder");
	error.clear();
	// Something exists under the name Saves, but it is the folder part that is wrong, so the
	// result must be Failed and not Exists.
	EXPECT_EQ(WriteNewFileAtomically(folder / "Saves/save.qzc", {'x'}, &error), NewFileResult::Failed);
	EXPECT_FALSE(error.empty());
	EXPECT_EQ(FileText(folder / "Saves"), "not a folder");

	const std::vector<unsigned char> longer(10000, 'n');
	{
		WriteLimit limit(4096);
		EXPECT_EQ(WriteNewFileAtomically(folder / "big", longer), NewFileResult::Failed);
	}
	// Only Saves is left: neither "big" nor a temporary file remains from the write that hit the
	// limit.
	EXPECT_EQ(EntryCount(folder.Path()), 1);
}

TEST(WriteNewFileAtomically, TakesNamesAsLongAsTheFileSystemAllows)
{
	TemporaryFolder folder;
	// 251 letters and the four characters of ".qzc" make 255 bytes, the usual longest name on
	// Linux file systems. A temporary name made by adding a suffix to this one would be too long.
	const std::string path = folder / (std::string(251, 'n') + ".qzc");
	ASSERT_EQ(WriteNewFileAtomically(path, {'x'}), NewFileResult::Written);
	EXPECT_EQ(FileText(path), "x");
	ASSERT_TRUE(WriteFileAtomically(path, "y", 1));
	EXPECT_EQ(FileText(path), "y");
	EXPECT_EQ(EntryCount(folder.Path()), 1);
}

TEST(RenameWithoutReplacing, MovesOnlyToAFreeName)
{
	TemporaryFolder folder;
	const std::string from = folder / "a.qzc";
	const std::string to = folder / "b.qzc";
	WriteText(from, "a");
	WriteText(to, "b");
	// A plain rename() would silently replace the target here, so both files are read back
	// afterwards.
	EXPECT_EQ(RenameWithoutReplacing(from, to), NewFileResult::Exists);
	EXPECT_EQ(FileText(from), "a");
	EXPECT_EQ(FileText(to), "b");

	const std::string free = folder / "c.qzc";
	EXPECT_EQ(RenameWithoutReplacing(from, free), NewFileResult::Written);
	EXPECT_FALSE(std::filesystem::exists(from));
	EXPECT_EQ(FileText(free), "a");

	std::string error;
	// The source has already moved to c.qzc, and the target name is free, so this is Failed rather
	// than Exists.
	EXPECT_EQ(RenameWithoutReplacing(from, folder / "d.qzc", &error), NewFileResult::Failed);
	EXPECT_FALSE(error.empty());
}

TEST(WriteNewFile, WritesOnlyWhereNoFileIs)
{
	TemporaryFolder folder;
	const std::string path = folder / "screenshot.png";
	ASSERT_EQ(WriteNewFile(path, {'o', 'n', 'e'}), NewFileResult::Written);
	EXPECT_EQ(FileText(path), "one");
	EXPECT_EQ(WriteNewFile(path, {'t', 'w', 'o'}), NewFileResult::Exists);
	EXPECT_EQ(FileText(path), "one");
}

TEST(WriteNewFile, AWriteFailingHalfWayLeavesNoFile)
{
	TemporaryFolder folder;
	const std::string path = folder / "frame.ppm";
	std::string error;
	{
		WriteLimit limit(4096);
		EXPECT_EQ(WriteNewFile(path, std::vector<unsigned char>(10000, 'x'), &error), NewFileResult::Failed);
	}
	EXPECT_NE(error.find(path), std::string::npos) << error;
	// An empty folder shows that the half-written file itself was removed; if it stayed, a second
	// try would report Exists.
	EXPECT_EQ(EntryCount(folder.Path()), 0);
	EXPECT_EQ(WriteNewFile(folder / "missing/frame.ppm", {'x'}, &error), NewFileResult::Failed);
	EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
}
