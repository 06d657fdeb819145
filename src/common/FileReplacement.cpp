#include "common/FileReplacement.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

std::string FolderOf(const std::string& path)
{
	size_t slash = path.find_last_of('/');
	if (slash == std::string::npos)
		return ".";
	if (slash == 0)
		return "/";
	return path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
	size_t slash = path.find_last_of('/');
	return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool Fail(std::string* error, const std::string& what, int code)
{
	if (error)
		*error = what + ": " + std::strerror(code);
	return false;
}

bool WriteAll(int fd, const unsigned char* data, size_t size)
{
	while (size > 0)
	{
		ssize_t written = write(fd, data, size);
		if (written < 0)
		{
			if (errno == EINTR)
				continue;
			return false;
		}
		data += written;
		size -= static_cast<size_t>(written);
	}
	return true;
}

// A new temporary file beside the target, opened for writing; -1 when the folder refuses one.
// Only the start of a long name goes into the temporary one, which must stay a legal name.
int CreateTemporary(const std::string& path, std::string& temporary)
{
	static const char* const letters = "abcdefghijklmnopqrstuvwxyz0123456789";
	std::string stem = FolderOf(path) + "/." + NameOf(path).substr(0, 64) + ".tmp-" + std::to_string(getpid()) + "-";
	for (int attempt = 0; attempt < 100; attempt++)
	{
		temporary = stem;
		unsigned mix = static_cast<unsigned>(attempt) * 2654435761u ^ static_cast<unsigned>(getpid());
		for (int i = 0; i < 6; i++, mix /= 36)
			temporary += letters[mix % 36];
		int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
		if (fd >= 0 || errno != EEXIST)
			return fd;
	}
	errno = EEXIST;
	return -1;
}

// Makes the rename itself durable; a folder that cannot be synced only loses that guarantee.
void SyncFolder(const std::string& folder)
{
	int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
	if (fd < 0)
		return;
	fsync(fd);
	close(fd);
}

// The permissions of a temporary file: those of the file it replaces, or as the folder makes
// new files; a value of 0 or more is itself the permissions.
constexpr int OLD_FILES_MODE = -1;
constexpr int NEW_FILES_MODE = -2;

// The content in full in a new temporary file beside path, on the disk, with the permissions
// the mode says. False, with nothing left behind, when that fails.
bool WriteTemporary(const std::string& path, const void* data, std::size_t size, int mode, std::string& temporary,
                    std::string* error)
{
	int fd = CreateTemporary(path, temporary);
	if (fd < 0)
		return Fail(error, "cannot create a file beside " + path, errno);

	struct stat old;
	if (mode >= 0)
		fchmod(fd, static_cast<mode_t>(mode));
	else if (mode == OLD_FILES_MODE && stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode))
		fchmod(fd, old.st_mode & 07777);

	// The content must be on the disk before the rename makes it the file: a crash in between
	// would otherwise leave an empty file where the old one was.
	bool written = WriteAll(fd, static_cast<const unsigned char*>(data), size) && fsync(fd) == 0;
	int code = errno;
	if (close(fd) != 0 && written)
	{
		written = false;
		code = errno;
	}
	if (!written)
	{
		unlink(temporary.c_str());
		return Fail(error, "cannot write " + path, code);
	}
	return true;
}

// Renames without replacing: RENAME_NOREPLACE refuses in one step; where the file system does
// not know it, a hard link under the new name does the same (it fails with EEXIST just as
// well), and the old name is removed after it. False with errno set otherwise.
bool RenameNoReplace(const std::string& from, const std::string& to)
{
	if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
		return true;
	if (errno != EINVAL && errno != ENOSYS)
		return false;
	if (link(from.c_str(), to.c_str()) != 0)
		return false;
	unlink(from.c_str());
	return true;
}

// Writes the content beside path and renames it over whatever is there.
bool ReplaceFile(const std::string& path, const void* data, std::size_t size, int mode, std::string* error)
{
	std::string temporary;
	if (!WriteTemporary(path, data, size, mode, temporary, error))
		return false;
	if (rename(temporary.c_str(), path.c_str()) != 0)
	{
		int code = errno;
		unlink(temporary.c_str());
		return Fail(error, "cannot replace " + path, code);
	}
	SyncFolder(FolderOf(path));
	return true;
}

} // namespace

bool WriteFileAtomically(const std::string& path, const void* data, std::size_t size, std::string* error)
{
	return ReplaceFile(path, data, size, OLD_FILES_MODE, error);
}

bool WriteFileAtomicallyWithMode(const std::string& path, const void* data, std::size_t size, unsigned mode,
                                 std::string* error)
{
	return ReplaceFile(path, data, size, static_cast<int>(mode & 07777), error);
}

bool WriteFileAtomically(const std::string& path, const std::vector<unsigned char>& data, std::string* error)
{
	return WriteFileAtomically(path, data.data(), data.size(), error);
}

NewFileResult WriteNewFileAtomically(const std::string& path, const std::vector<unsigned char>& data,
                                     std::string* error)
{
	std::string temporary;
	if (!WriteTemporary(path, data.data(), data.size(), NEW_FILES_MODE, temporary, error))
		return NewFileResult::Failed;
	if (!RenameNoReplace(temporary, path))
	{
		int code = errno;
		unlink(temporary.c_str());
		if (code == EEXIST)
			return NewFileResult::Exists;
		Fail(error, "cannot create " + path, code);
		return NewFileResult::Failed;
	}
	SyncFolder(FolderOf(path));
	return NewFileResult::Written;
}

NewFileResult RenameWithoutReplacing(const std::string& from, const std::string& to, std::string* error)
{
	if (RenameNoReplace(from, to))
		return NewFileResult::Written;
	if (errno == EEXIST)
		return NewFileResult::Exists;
	Fail(error, "cannot rename " + from + " to " + to, errno);
	return NewFileResult::Failed;
}

std::optional<std::string> MoveFileAside(const std::string& path, const std::string& suffix)
{
	for (int number = 1; number < 1000; number++)
	{
		std::string target = path + suffix + (number == 1 ? "" : "-" + std::to_string(number));
		if (RenameNoReplace(path, target))
			return target;
		if (errno != EEXIST)
			return std::nullopt;
	}
	return std::nullopt;
}

NewFileResult WriteNewFile(const std::string& path, const std::vector<unsigned char>& data, std::string* error)
{
	int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
	if (fd < 0)
	{
		if (errno == EEXIST)
			return NewFileResult::Exists;
		Fail(error, "cannot create " + path, errno);
		return NewFileResult::Failed;
	}
	bool written = WriteAll(fd, data.data(), data.size());
	int code = errno;
	if (close(fd) != 0 && written)
	{
		written = false;
		code = errno;
	}
	if (!written)
	{
		unlink(path.c_str());
		Fail(error, "cannot write " + path, code);
		return NewFileResult::Failed;
	}
	return NewFileResult::Written;
}
