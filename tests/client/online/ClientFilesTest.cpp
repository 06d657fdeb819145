// The Client's file helpers: whole-file reads and writes, folders, and the folder listing by
// search text and extension.

#include "client/online/Client.h"
#include "common/TemporaryFolder.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace
{

TEST(ClientFiles, WriteFileAndReadFileKeepEveryByte)
{
	TemporaryFolder folder;
	// Zero bytes, 0xff and both line-end characters would be lost or changed by text handling.
	const std::vector<unsigned char> data = {0, 'Q', 'Z', 'S', 0xff, 0, '\n', '\r'};
	EXPECT_TRUE(Client::WriteFile(data, folder / "save.qzc"));
	EXPECT_EQ(Client::ReadFile(folder / "save.qzc"), data);
	// Writing no data still succeeds and empties the file that was there.
	EXPECT_TRUE(Client::WriteFile({}, folder / "save.qzc"));
	EXPECT_TRUE(Client::ReadFile(folder / "save.qzc").empty());

	std::vector<unsigned char> large(200000);
	// The values repeat after 256 bytes, so a piece shifted by less than that would show.
	for (size_t i = 0; i < large.size(); i++)
		large[i] = static_cast<unsigned char>(i * 7);
	EXPECT_TRUE(Client::WriteFile(large, folder / "large"));
	EXPECT_EQ(Client::ReadFile(folder / "large"), large);
}

TEST(ClientFiles, WhatCannotBeOpenedReadsEmptyAndWritesNothing)
{
	TemporaryFolder folder;
	testing::internal::CaptureStderr();
	EXPECT_TRUE(Client::ReadFile(folder / "missing").empty());
	// WriteFile does not create the missing parent folder, as the check below confirms.
	EXPECT_FALSE(Client::WriteFile({1, 2, 3}, folder / "missing/file"));
	EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
	EXPECT_FALSE(std::filesystem::exists(folder / "missing"));

	// A folder opens but does not read: the error is told, the result is empty.
	testing::internal::CaptureStderr();
	EXPECT_TRUE(Client::ReadFile(folder.Path()).empty());
	// rfind from position 0 matches at the start alone, so this tests the prefix and leaves the
	// system's error text open.
	EXPECT_EQ(testing::internal::GetCapturedStderr().rfind("Readfile: ", 0), 0u);
}

TEST(ClientFiles, ReadFileIntoDataTellsAFailedReadFromAnEmptyFile)
{
	TemporaryFolder folder;
	// The old content shows that a successful read replaces the vector instead of adding to it.
	std::vector<unsigned char> data = {9};
	EXPECT_TRUE(Client::WriteFile({}, folder / "empty"));
	EXPECT_TRUE(Client::ReadFile(folder / "empty", data));
	EXPECT_TRUE(data.empty());
	EXPECT_TRUE(Client::WriteFile({1, 2}, folder / "two"));
	EXPECT_TRUE(Client::ReadFile(folder / "two", data));
	EXPECT_EQ(data, (std::vector<unsigned char>{1, 2}));

	testing::internal::CaptureStderr();
	EXPECT_FALSE(Client::ReadFile(folder / "missing", data));
	EXPECT_TRUE(data.empty());
	// Filled again, so that the check below proves that a failed read clears the vector too.
	data = {9};
	EXPECT_FALSE(Client::ReadFile(folder.Path(), data)) << "a folder opens but does not read";
	EXPECT_TRUE(data.empty());
	EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "quietly";
}

TEST(ClientFiles, FileExistsAndMakeDirectory)
{
	TemporaryFolder folder;
	EXPECT_FALSE(Client::FileExists(folder / "autorun.lua"));
	WriteText(folder / "autorun.lua", "");
	EXPECT_TRUE(Client::FileExists(folder / "autorun.lua"));

	// Zero means that the folder was made. A folder that already exists and one whose parent is
	// missing both give a nonzero result.
	EXPECT_EQ(Client::MakeDirectory(folder / "Saves"), 0);
	EXPECT_TRUE(std::filesystem::is_directory(folder / "Saves"));
	EXPECT_NE(Client::MakeDirectory(folder / "Saves"), 0);
	EXPECT_NE(Client::MakeDirectory(folder / "a/b"), 0);
}

// Puts found paths in a fixed order, so that the tests do not depend on the order in which
// DirectorySearch returns them.
std::vector<std::string> Sorted(std::vector<std::string> paths)
{
	std::sort(paths.begin(), paths.end());
	return paths;
}

TEST(ClientFiles, DirectorySearchFiltersByExtensionAndSearchText)
{
	// The temporary folder is also the working folder, so the relative names below lie inside it.
	TemporaryWorkingFolder folder;
	std::filesystem::create_directory("Saves");
	// Names at the edges of the filter: the extension twice, the extension in the middle, and a
	// bare "qzc" without a dot. That last one is in none of the expected lists, not even when no
	// extension is given.
	for (const char* name : {"a.qzc", "bb.qzc", "notes.txt", "x.qzc.qzc", "qzc", "old.qzc.txt"})
		WriteText(std::string("Saves/") + name, "");
	// A folder with a matching name is listed like a file, so sub.qzc is expected among the
	// results.
	std::filesystem::create_directory("Saves/sub.qzc");

	struct Case
	{
		const char* directory;
		const char* search;
		std::vector<std::string> extensions;
		std::vector<std::string> paths;
	};
	// A slash at the end of the folder is not doubled in the results. The search text is
	// case-sensitive: "bb" finds bb.qzc and "BB" finds nothing. Several extensions widen the
	// result, and an empty list accepts both .txt and .qzc.
	const Case cases[] = {
	    {"Saves", "", {".qzc"}, {"Saves/a.qzc", "Saves/bb.qzc", "Saves/sub.qzc", "Saves/x.qzc.qzc"}},
	    {"Saves/", "", {".qzc"}, {"Saves/a.qzc", "Saves/bb.qzc", "Saves/sub.qzc", "Saves/x.qzc.qzc"}},
	    {"Saves", "bb", {".qzc"}, {"Saves/bb.qzc"}},
	    {"Saves", "BB", {".qzc"}, {}},
	    // A search text that matches only the folder accepts every file with the extension.
	    {"Saves", "ave", {".qzc"}, {"Saves/a.qzc", "Saves/bb.qzc", "Saves/sub.qzc", "Saves/x.qzc.qzc"}},
	    {"Saves",
	     "",
	     {".txt", ".qzc"},
	     {"Saves/a.qzc", "Saves/bb.qzc", "Saves/notes.txt", "Saves/old.qzc.txt", "Saves/sub.qzc", "Saves/x.qzc.qzc"}},
	    {"Saves",
	     "",
	     {},
	     {"Saves/a.qzc", "Saves/bb.qzc", "Saves/notes.txt", "Saves/old.qzc.txt", "Saves/sub.qzc", "Saves/x.qzc.qzc"}},
	    {"Saves", "o", {}, {"Saves/notes.txt", "Saves/old.qzc.txt"}},
	    {"Saves", "", {".stm"}, {}},
	};
	for (const Case& c : cases)
		EXPECT_EQ(Sorted(Client::DirectorySearch(c.directory, c.search, c.extensions)), c.paths)
		    << c.directory << " '" << c.search << "'";

	// A single extension can be passed as a plain string instead of a list.
	EXPECT_EQ(Sorted(Client::DirectorySearch("Saves", "", ".txt")),
	          (std::vector<std::string>{"Saves/notes.txt", "Saves/old.qzc.txt"}));
}

TEST(ClientFiles, DirectorySearchFindsFilesInAFolderNamedLikeTheExtension)
{
	TemporaryWorkingFolder folder;
	// The folder's own name holds the extension, so the first ".qzc" in old.qzc/first.qzc is at
	// index 3, inside the folder part. Looking for the extension from the front of the path would
	// stop there and miss the file.
	std::filesystem::create_directory("old.qzc");
	WriteText("old.qzc/first.qzc", "");
	EXPECT_EQ(Client::DirectorySearch("old.qzc", "", ".qzc"), (std::vector<std::string>{"old.qzc/first.qzc"}));
}

TEST(ClientFiles, DirectorySearchOfAMissingFolderSaysSoAndFindsNothing)
{
	TemporaryWorkingFolder folder;
	testing::internal::CaptureStdout();
	EXPECT_TRUE(Client::DirectorySearch("Missing", "", ".qzc").empty());
	// The message shows the folder with a slash at its end, which the argument did not have. It
	// goes to standard output, unlike the read error above.
	EXPECT_EQ(testing::internal::GetCapturedStdout(), "Unable to open directory: Missing/\n");
}

} // namespace
