// The swap of the program file in a temporary folder, with small shell scripts for programs:
// the new one leaves a marker when it starts. Every case checks what both paths hold afterwards.
#include "client/online/ExecutableSwap.h"

#include "common/TemporaryFolder.h"
#include "common/WriteLimit.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace
{

TEST(OldExecutablePath, ReplacesAnExeEndingInAnyCaseOrAppends)
{
	EXPECT_EQ(OldExecutablePath("/p/Prog.EXE"), "/p/Prog_update.exe");
	EXPECT_EQ(OldExecutablePath("/p/Prog.exe"), "/p/Prog_update.exe");
	EXPECT_EQ(OldExecutablePath("/p/Prog.eXe"), "/p/Prog_update.exe");
	EXPECT_EQ(OldExecutablePath("/p/prog"), "/p/prog_update.exe");
	EXPECT_EQ(OldExecutablePath("/p/prog.exe.bak"), "/p/prog.exe.bak_update.exe");
	EXPECT_EQ(OldExecutablePath(".exe"), "_update.exe");
	EXPECT_EQ(OldExecutablePath("exe"), "exe_update.exe");
}

class ExecutableSwap : public ::testing::Test
{
protected:
	ExecutableSwap()
	{
		WriteProgram(executable, oldProgram);
		newProgram = "#!/bin/sh\necho started > '" + marker + "'\n";
	}

	static void WriteProgram(const std::string& path, const std::string& text)
	{
		WriteText(path, text);
		chmod(path.c_str(), 0755);
	}

	bool Exists(const std::string& path) const
	{
		struct stat info;
		return lstat(path.c_str(), &info) == 0;
	}

	// Waits a while for the new program's marker.
	bool MarkerAppears() const
	{
		for (int i = 0; i < 500; ++i)
		{
			if (FileText(marker) == "started\n")
				return true;
			std::this_thread::sleep_for(std::chrono::milliseconds(10));
		}
		return false;
	}

	// Nothing but these names may be in the folder: no temporary file is left behind.
	std::vector<std::string> FolderNames() const
	{
		std::vector<std::string> names;
		for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
			names.push_back(entry.path().filename().string());
		std::sort(names.begin(), names.end());
		return names;
	}

	int Swap(const std::string& program)
	{
		return ReplaceExecutableAt(executable, reinterpret_cast<const unsigned char*>(program.data()), program.size());
	}

	int DeleteOld(const std::string& running)
	{
		return DeleteOldExecutableAt(executable, running, [this] { ++waits; });
	}

	TemporaryFolder folder;
	std::string executable = folder / "Quarzel.exe";
	std::string old = folder / "Quarzel_update.exe";
	std::string marker = folder / "marker";
	std::string oldProgram = "#!/bin/sh\nexit 0\n";
	std::string newProgram;
	int waits = 0;
};

TEST_F(ExecutableSwap, PutsTheNewProgramInPlaceKeepsTheOldOneAndStartsTheNewOne)
{
	ASSERT_EQ(Swap(newProgram), 0);
	EXPECT_EQ(FileText(executable), newProgram);
	EXPECT_EQ(FileText(old), oldProgram);
	struct stat info;
	ASSERT_EQ(stat(executable.c_str(), &info), 0);
	EXPECT_EQ(info.st_mode & 07777, 0755u);
	EXPECT_TRUE(MarkerAppears());
	EXPECT_EQ(FolderNames(), (std::vector<std::string>{"Quarzel.exe", "Quarzel_update.exe", "marker"}));

	// The next start, as the new program, removes the old one and keeps itself.
	EXPECT_EQ(DeleteOld(executable), 0);
	EXPECT_FALSE(Exists(old));
	EXPECT_EQ(FileText(executable), newProgram);
	EXPECT_EQ(waits, 0);
}

TEST_F(ExecutableSwap, FailsWithNothingChangedWhenAnOldFileIsLeftOver)
{
	WriteText(old, "left over");
	EXPECT_EQ(Swap(newProgram), 1);
	EXPECT_EQ(FileText(executable), oldProgram);
	EXPECT_EQ(FileText(old), "left over");
	EXPECT_FALSE(Exists(marker));
	EXPECT_EQ(FolderNames(), (std::vector<std::string>{"Quarzel.exe", "Quarzel_update.exe"}));
}

TEST_F(ExecutableSwap, PutsTheOldProgramBackWhenTheNewOneDoesNotStart)
{
	const std::string noProgram = "\x7f"
	                              "ELF but nothing after it";
	EXPECT_EQ(Swap(noProgram), 1);
	EXPECT_EQ(FileText(executable), oldProgram);
	EXPECT_FALSE(Exists(old));
	EXPECT_EQ(FolderNames(), (std::vector<std::string>{"Quarzel.exe"}));
	// The update screen's clean-up after the failure finds nothing to delete.
	EXPECT_EQ(DeleteOld("/proc/self/exe"), 0);
	EXPECT_EQ(FileText(executable), oldProgram);
}

TEST_F(ExecutableSwap, LeavesTheOldProgramInPlaceWhenTheNewOneCannotBeWrittenWhole)
{
	std::string large = newProgram + std::string(64 * 1024, '#');
	{
		WriteLimit limit(4096);
		EXPECT_EQ(Swap(large), 1);
	}
	EXPECT_EQ(FileText(executable), oldProgram);
	EXPECT_FALSE(Exists(old));
	EXPECT_FALSE(Exists(marker));
	EXPECT_EQ(FolderNames(), (std::vector<std::string>{"Quarzel.exe"}));
}

TEST_F(ExecutableSwap, CleanupWithoutAnOldFileReturnsAtOnce)
{
	EXPECT_EQ(DeleteOld("/proc/self/exe"), 0);
	EXPECT_EQ(waits, 0);
	EXPECT_EQ(FileText(executable), oldProgram);
}

TEST_F(ExecutableSwap, CleanupNeverDeletesTheOnlyCopyOfAProgram)
{
	// The running program is the old file, and another file is at the executable path: the
	// old file is the running program's only name.
	WriteProgram(old, "#!/bin/sh\necho running\n");
	EXPECT_EQ(DeleteOld(old), 1);
	EXPECT_TRUE(Exists(old));

	// No program at the executable path: the old file is the only program left.
	unlink(executable.c_str());
	EXPECT_EQ(DeleteOld("/proc/self/exe"), 1);
	EXPECT_TRUE(Exists(old));
	WriteText(executable, "");
	EXPECT_EQ(DeleteOld("/proc/self/exe"), 1);
	EXPECT_TRUE(Exists(old));
	WriteText(executable, oldProgram);
	chmod(executable.c_str(), 0644);
	EXPECT_EQ(DeleteOld("/proc/self/exe"), 1);
	EXPECT_TRUE(Exists(old));
	EXPECT_EQ(waits, 0);
}

TEST_F(ExecutableSwap, CleanupDeletesASecondNameOfTheRunningProgram)
{
	// The old path is a second name of the file at the executable path: deleting it leaves the
	// running program its name.
	ASSERT_EQ(link(executable.c_str(), old.c_str()), 0);
	EXPECT_EQ(DeleteOld(old), 0);
	EXPECT_FALSE(Exists(old));
	EXPECT_EQ(FileText(executable), oldProgram);
}

TEST_F(ExecutableSwap, CleanupGivesUpAtOnceOnARefusalThatWaitingCannotEnd)
{
	std::filesystem::create_directory(old);
	EXPECT_EQ(DeleteOld("/proc/self/exe"), 1);
	EXPECT_TRUE(std::filesystem::is_directory(old));
	EXPECT_EQ(waits, 0);
}

} // namespace
