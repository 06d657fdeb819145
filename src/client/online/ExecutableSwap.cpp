// The swap of the program file on a POSIX file system. The running program keeps its file by a
// second name (a hard link), which, unlike a rename, fails when that name is taken; the new
// program replaces the executable path in one rename; a program that does not start is moved
// back over it.
#include "client/online/ExecutableSwap.h"

#include "common/Desktop.h"
#include "common/FileReplacement.h"

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace
{

constexpr const char* RunningProgram = "/proc/self/exe";
constexpr const char* OldSuffix = "_update.exe";

// The program's path as it was started. Once the swap has renamed a new file over it, the
// system names the running program's file "<path> (deleted)", so the path is taken once, on
// first use, before any swap.
std::optional<std::string> ProgramPath()
{
	static std::once_flag once;
	static std::optional<std::string> path;
	std::call_once(once, [] { path = ExecutablePath(); });
	return path;
}

bool SameFile(const struct stat& a, const struct stat& b)
{
	return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A regular, non-empty file its owner may run: what the swap leaves at the executable path.
bool HoldsProgram(const std::string& path, struct stat& info)
{
	return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0 && (info.st_mode & S_IXUSR);
}

// Removes the second name of the program, but only while it still is the file at the
// executable path, so that the running program is never left without a name.
void RemoveSecondName(const std::string& executablePath, const std::string& oldPath)
{
	struct stat current, old;
	if (stat(executablePath.c_str(), &current) == 0 && stat(oldPath.c_str(), &old) == 0 && SameFile(current, old))
		unlink(oldPath.c_str());
}

} // namespace

std::string OldExecutablePath(const std::string& executablePath)
{
	size_t length = executablePath.size();
	if (length >= 4)
	{
		std::string ending = executablePath.substr(length - 4);
		for (char& c : ending)
			c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
		if (ending == ".exe")
			return executablePath.substr(0, length - 4) + OldSuffix;
	}
	return executablePath + OldSuffix;
}

int ReplaceExecutableAt(const std::string& executablePath, const unsigned char* data, size_t length)
{
	std::string oldPath = OldExecutablePath(executablePath);
	// A file left at the old path by an earlier update makes this fail with nothing changed.
	if (link(executablePath.c_str(), oldPath.c_str()) != 0)
	{
		std::fprintf(stderr, "Update: cannot keep the running program as %s: %s\n", oldPath.c_str(),
		             std::strerror(errno));
		return 1;
	}
	std::string error;
	if (!WriteFileAtomicallyWithMode(executablePath, data, length, 0755, &error))
	{
		std::fprintf(stderr, "Update: %s\n", error.c_str());
		RemoveSecondName(executablePath, oldPath);
		return 1;
	}
	if (!StartProgram(executablePath, {executablePath}))
	{
		std::fprintf(stderr, "Update: the new program at %s does not start: %s\n", executablePath.c_str(),
		             std::strerror(errno));
		// The old program goes back to its place in one step; should even that fail, the new
		// one stays there whole and the old one under its old name, and neither is deleted.
		if (rename(oldPath.c_str(), executablePath.c_str()) != 0)
			std::fprintf(stderr, "Update: cannot move %s back: %s\n", oldPath.c_str(), std::strerror(errno));
		return 1;
	}
	return 0;
}

int DeleteOldExecutableAt(const std::string& executablePath, const std::string& runningProgram,
                          const std::function<void()>& waitBeforeRetry)
{
	std::string oldPath = OldExecutablePath(executablePath);
	for (int attempt = 1;; ++attempt)
	{
		struct stat old;
		if (lstat(oldPath.c_str(), &old) != 0)
		{
			if (errno == ENOENT)
				return 0;
			std::fprintf(stderr, "Update: cannot look at %s: %s\n", oldPath.c_str(), std::strerror(errno));
			return 1;
		}
		struct stat program, running;
		if (!HoldsProgram(executablePath, program))
		{
			std::fprintf(stderr, "Update: keeping %s, as no program is at %s\n", oldPath.c_str(),
			             executablePath.c_str());
			return 1;
		}
		// The running program may be the old file only while the executable path names it too.
		if (stat(runningProgram.c_str(), &running) == 0 && SameFile(running, old) && !SameFile(program, old))
		{
			std::fprintf(stderr, "Update: keeping %s, which is the running program\n", oldPath.c_str());
			return 1;
		}
		if (unlink(oldPath.c_str()) == 0 || errno == ENOENT)
			return 0;
		// Only a file the system holds for a moment is worth waiting for; any other refusal
		// (no right, a folder in the way, a read-only disk) stays as it is.
		bool passing = errno == EBUSY || errno == ETXTBSY || errno == EINTR;
		if (!passing || attempt >= OldExecutableDeleteTries)
		{
			std::fprintf(stderr, "Update: cannot delete %s: %s\n", oldPath.c_str(), std::strerror(errno));
			return 1;
		}
		waitBeforeRetry();
	}
}

int ReplaceExecutable(const unsigned char* data, size_t length)
{
	std::optional<std::string> path = ProgramPath();
	if (!path)
		return 1;
	return ReplaceExecutableAt(*path, data, length);
}

int DeleteOldExecutable()
{
	std::optional<std::string> path = ProgramPath();
	if (!path)
		return 1;
	return DeleteOldExecutableAt(
	    *path, RunningProgram,
	    [] { std::this_thread::sleep_for(std::chrono::milliseconds(OldExecutableRetryMilliseconds)); });
}

int EndUpdate()
{
	return DeleteOldExecutable();
}
