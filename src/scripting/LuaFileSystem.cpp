// The `fileSystem` table. Scripts are trusted with the file system: a path is used as given,
// relative to the working folder unless absolute. None of these functions raises an error;
// whatever goes wrong is the result false (nil for list).
#include "scripting/LuaFileSystem.h"

#include "client/online/Client.h"
#include "common/FileReplacement.h"

#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{

// Argument idx as a path. Anything but a string or a number is no path, and neither is a text
// holding a zero byte: the platform would read it only up to that byte, as another path.
std::optional<std::string> PathArgument(lua_State* L, int idx)
{
	int type = lua_type(L, idx);
	if (type != LUA_TSTRING && type != LUA_TNUMBER)
		return std::nullopt;
	size_t length = 0;
	const char* text = lua_tolstring(L, idx, &length);
	if (std::memchr(text, 0, length))
		return std::nullopt;
	return std::string(text, length);
}

int Result(lua_State* L, bool done)
{
	lua_pushboolean(L, done);
	return 1;
}

// The status of the path, or nothing when there is no such path or no path at all.
std::optional<struct stat> Status(lua_State* L, int idx)
{
	std::optional<std::string> path = PathArgument(L, idx);
	struct stat status;
	if (!path || stat(path->c_str(), &status) != 0)
		return std::nullopt;
	return status;
}

// One step on one path: the result is whether the step returned 0.
template <int (*step)(const char*)> int OnePath(lua_State* L)
{
	std::optional<std::string> path = PathArgument(L, 1);
	return Result(L, path && step(path->c_str()) == 0);
}

int MakeFolder(const char* path)
{
	return Client::MakeDirectory(path);
}

struct DirectoryCloser
{
	void operator()(DIR* directory) const { closedir(directory); }
};

// Whether the two paths name one file, however spelt and also through a link: a copy onto
// itself is refused.
bool SameFile(const std::string& first, const std::string& second)
{
	struct stat a, b;
	return stat(first.c_str(), &a) == 0 && stat(second.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
	       a.st_ino == b.st_ino;
}

// The file a link points to, so that copying onto a link writes that file and the link stays;
// any other path as it is.
std::string FileBehind(const std::string& path)
{
	struct stat status;
	if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
		return path;
	std::error_code error;
	std::filesystem::path resolved = std::filesystem::canonical(path, error);
	return error ? path : resolved.string();
}

// Every byte of from becomes the content of to, or nothing changes: the copy is read in full
// first and then replaces to in one step, so a source that cannot be read (missing, a folder)
// or a target that cannot be written leaves an existing target as it was.
bool CopyFile(const std::string& from, const std::string& to)
{
	if (SameFile(from, to))
		return false;
	std::vector<unsigned char> bytes;
	return Client::ReadFile(from, bytes) && WriteFileAtomically(FileBehind(to), bytes);
}

int List(lua_State* L)
{
	std::optional<std::string> folder = PathArgument(L, 1);
	std::unique_ptr<DIR, DirectoryCloser> listing(folder ? opendir(folder->c_str()) : nullptr);
	if (!listing)
	{
		lua_pushnil(L);
		return 1;
	}
	lua_newtable(L);
	int index = 0;
	while (dirent* entry = readdir(listing.get()))
	{
		if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
			continue;
		lua_pushstring(L, entry->d_name);
		lua_rawseti(L, -2, ++index);
	}
	return 1;
}

int Exists(lua_State* L)
{
	return Result(L, Status(L, 1).has_value());
}

int IsFile(lua_State* L)
{
	std::optional<struct stat> status = Status(L, 1);
	return Result(L, status && S_ISREG(status->st_mode));
}

int IsDirectory(lua_State* L)
{
	std::optional<struct stat> status = Status(L, 1);
	return Result(L, status && S_ISDIR(status->st_mode));
}

int Move(lua_State* L)
{
	std::optional<std::string> from = PathArgument(L, 1);
	std::optional<std::string> to = PathArgument(L, 2);
	return Result(L, from && to && std::rename(from->c_str(), to->c_str()) == 0);
}

int Copy(lua_State* L)
{
	std::optional<std::string> from = PathArgument(L, 1);
	std::optional<std::string> to = PathArgument(L, 2);
	bool copied = false;
	try
	{
		copied = from && to && CopyFile(*from, *to);
	}
	catch (const std::bad_alloc&)
	{
		// A source too large to hold is a copy that failed, like any other.
	}
	return Result(L, copied);
}

const luaL_Reg FUNCTIONS[] = {
    {"list", List},
    {"exists", Exists},
    {"isFile", IsFile},
    {"isDirectory", IsDirectory},
    {"makeDirectory", OnePath<MakeFolder>},
    {"removeDirectory", OnePath<rmdir>},
    {"removeFile", OnePath<unlink>},
    {"move", Move},
    {"copy", Copy},
    {nullptr, nullptr},
};

} // namespace

namespace scripting
{

void FillFileSystemTable(lua_State* L)
{
	luaL_register(L, nullptr, FUNCTIONS);
}

} // namespace scripting
