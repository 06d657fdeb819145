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
int CreateTemporary(const std::string& path, std::string& temporary)
{
	static const char* const letters = "abcdefghijklmnopqrstuvwxyz0123456789";
	std::string stem = FolderOf(path) + "/." + NameOf(path) + ".tmp-" + std::to_string(getpid()) + "-";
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

// mode < 0: the old file's permissions, when there is an old file.
bool ReplaceFile(const std::string& path, const void* data, std::size_t size, int mode, std::string* error)
{
	std::string temporary;
	int fd = CreateTemporary(path, temporary);
	if (fd < 0)
		return Fail(error, "cannot create a file beside " + path, errno);

	struct stat old;
	if (mode >= 0)
		fchmod(fd, static_cast<mode_t>(mode));
	else if (stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode))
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
	if (rename(temporary.c_str(), path.c_str()) != 0)
	{
		code = errno;
		unlink(temporary.c_str());
		return Fail(error, "cannot replace " + path, code);
	}
	SyncFolder(FolderOf(path));
	return true;
}

} // namespace

bool WriteFileAtomically(const std::string& path, const void* data, std::size_t size, std::string* error)
{
	return ReplaceFile(path, data, size, -1, error);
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

std::optional<std::string> MoveFileAside(const std::string& path, const std::string& suffix)
{
	for (int number = 1; number < 1000; number++)
	{
		std::string target = path + suffix + (number == 1 ? "" : "-" + std::to_string(number));
		// RENAME_NOREPLACE refuses to overwrite in one step; where the file system does not
		// know it, test for the name first.
		if (renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
			return target;
		if (errno == EEXIST)
			continue;
		if (errno != EINVAL && errno != ENOSYS)
			return std::nullopt;
		struct stat existing;
		if (lstat(target.c_str(), &existing) == 0)
			continue;
		if (rename(path.c_str(), target.c_str()) == 0)
			return target;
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
